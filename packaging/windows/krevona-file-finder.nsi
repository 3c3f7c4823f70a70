# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The Windows setup program: a per-user install (no administrator) of both programs, the
# licence and the readme, with a Start menu shortcut, an uninstall entry and, as an
# option, the Explorer verb for folders that the Options window's "Add" writes.
# tools/package_windows.py compiles it with makensis and these defines:
#   VERSION     the full version (1.3.0.0+git...), shown and written as DisplayVersion
#   VI_VERSION  the four numbers of the version information (1.3.0.0)
#   STAGE       the folder with the files to install (programs stripped, texts with CRLF)
#   ICON        the application icon (.ico)
#   OUTFILE     the setup program to write
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define APP_NAME "Krevona File Finder"
!define PUBLISHER "Krevona"
!define WINDOW_EXE "krevona-file-finder.exe"
!define FIND_EXE "krevona-find.exe"
!define UNINSTALL_EXE "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${APP_NAME}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KrevonaFileFinder"
# The same key, values and command as the Options window's "Add"
# (platform/win32_desktop/folder_verb_win32.cpp).
!define VERB_KEY "Software\Classes\Directory\shell\KrevonaFileFinder"
!define VERB_COMMAND_KEY "${VERB_KEY}\Command"
!define SHCNE_ASSOCCHANGED 0x08000000
# What stops a running program from being replaced: setup and uninstaller exit with it.
!define EXIT_IN_USE 2

Name "${APP_NAME}"
Caption "${APP_NAME} ${VERSION} Setup"
UninstallCaption "${APP_NAME} ${VERSION} Uninstall"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP_NAME}"
# An update goes where the installed copy is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${WINDOW_EXE}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VI_VERSION}"
VIFileVersion "${VI_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VI_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP_NAME} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" \
  "Copyright 2026 Krevona File Finder developers, MIT licence"

# Waits until neither program of the copy in the folder on the stack runs. A running
# program's file cannot be opened for writing (its image is mapped), so that is the test;
# a file that is not there is not in use. The user closes the programs and retries, or
# cancels; silent, the answer is Cancel. Replaces the folder on the stack with "1" when
# the programs are free, else "0".
!macro DEFINE_WAIT_FOR_PROGRAMS PREFIX
Function ${PREFIX}WaitForPrograms
  Exch $3
  Push $0
  Push $1
  Push $2
  Push $R0
  ${Do}
    StrCpy $1 ""
    ${ForEach} $0 1 2 + 1
      ${If} $0 == 1
        StrCpy $2 "$3\${WINDOW_EXE}"
      ${Else}
        StrCpy $2 "$3\${FIND_EXE}"
      ${EndIf}
      ${If} ${FileExists} $2
        ClearErrors
        FileOpen $R0 $2 a
        ${If} ${Errors}
          StrCpy $1 $2
        ${Else}
          FileClose $R0
        ${EndIf}
      ${EndIf}
    ${Next}
    ${If} $1 == ""
      StrCpy $0 1
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${APP_NAME} is running: $1$\r$\n$\r$\nClose the window and any krevona-find \
      run, then choose Retry." /SD IDCANCEL IDRETRY retry
    StrCpy $0 0
    ${Break}
    retry:
  ${Loop}
  StrCpy $3 $0
  Pop $R0
  Pop $2
  Pop $1
  Pop $0
  Exch $3
FunctionEnd
!macroend
!insertmacro DEFINE_WAIT_FOR_PROGRAMS ""
!insertmacro DEFINE_WAIT_FOR_PROGRAMS "un."

Section "-${APP_NAME}" SecPrograms
  Push $INSTDIR
  Call WaitForPrograms
  Pop $0
  ${If} $0 != 1
    SetErrorLevel ${EXIT_IN_USE}
    Abort "${APP_NAME} is running: nothing was changed."
  ${EndIf}
  # A copy installed into another folder is uninstalled first (silently, by its own
  # uninstaller), so that the uninstall entry, the shortcut and the verb name one copy.
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} $1 != $INSTDIR
  ${AndIf} ${FileExists} "$1\${UNINSTALL_EXE}"
    Push $1
    Call WaitForPrograms
    Pop $0
    ${If} $0 != 1
      SetErrorLevel ${EXIT_IN_USE}
      Abort "${APP_NAME} is running from $1: nothing was changed."
    ${EndIf}
    DetailPrint "Uninstalling the copy in $1"
    ClearErrors
    ExecWait '"$1\${UNINSTALL_EXE}" /S _?=$1' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
      SetErrorLevel ${EXIT_IN_USE}
      Abort "The copy in $1 could not be uninstalled: nothing was changed."
    ${EndIf}
    # Run in place, the uninstaller leaves itself.
    Delete "$1\${UNINSTALL_EXE}"
    RMDir "$1"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "${STAGE}\${WINDOW_EXE}"
  File "${STAGE}\${FIND_EXE}"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALL_EXE}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${WINDOW_EXE}" "" "$INSTDIR\${WINDOW_EXE}" 0 \
    SW_SHOWNORMAL "" "Find files by name and content"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${WINDOW_EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALL_EXE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALL_EXE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  # Kilobytes, as the Apps list wants them: what this section puts in place.
  SectionGetSize ${SecPrograms} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Explorer context menu: $\"${APP_NAME}$\" on folders" SecVerb
  WriteRegStr HKCU "${VERB_KEY}" "" "${APP_NAME}"
  WriteRegStr HKCU "${VERB_COMMAND_KEY}" "" '"$INSTDIR\${WINDOW_EXE}" "%1"'
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Function un.onInit
  Push $INSTDIR
  Call un.WaitForPrograms
  Pop $0
  ${If} $0 != 1
    SetErrorLevel ${EXIT_IN_USE}
    Quit
  ${EndIf}
FunctionEnd

# Our files by name, then the folder only if that left it empty: what the user put there
# stays.
Section "Uninstall"
  Delete "$INSTDIR\${WINDOW_EXE}"
  Delete "$INSTDIR\${FIND_EXE}"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\${UNINSTALL_EXE}"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  # The verb goes only while it starts this copy, whether the setup or the Options window
  # wrote it; one naming another copy is left to that copy. (StrCmp ignores case, as
  # Windows paths do.)
  ReadRegStr $0 HKCU "${VERB_COMMAND_KEY}" ""
  ${If} $0 == '"$INSTDIR\${WINDOW_EXE}" "%1"'
    DeleteRegKey HKCU "${VERB_KEY}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
  ${EndIf}
  # Last, so that a script waiting for the uninstaller can wait for the entry to go.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
