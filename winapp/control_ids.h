// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's class name and its child controls' ids, each named after the
// control's design name, so that automation (and the window test) can find every
// control with GetDlgItem.
#pragma once

namespace krevona::winapp {

inline constexpr const wchar_t* kMainWindowClass = L"KrevonaFileFinder.Form1";

enum ControlId : int {
  // Toolbar (Panel1): 100 + the SpeedButton's number.
  kSelectDirButton = 102,    // SpeedButton2 "Select dir"
  kSaveButton = 103,         // SpeedButton3 "Save results"
  kAboutButton = 104,        // SpeedButton4 "About"
  kCopyResultsButton = 105,  // SpeedButton5 "Copy results"
  kOptionsButton = 106,      // SpeedButton6 "Options"
  kFindButton = 107,         // SpeedButton7 "Find!"
  kStopButton = 108,         // SpeedButton8 "Stop"
  // Edits: 200 + the Edit's number.
  kNameEdit = 201,     // Edit1 "File name"
  kContentEdit = 202,  // Edit2 "Find content"
  kPathEdit = 203,     // Edit3 "Path"
  kMaxSizeEdit = 205,  // Edit5, largest size
  kExcludeEdit = 206,  // Edit6 "Exclude names"
  kMinSizeEdit = 207,  // Edit7, smallest size
  // Check boxes: 300 + the CheckBox's number.
  kHexBox = 301,         // CheckBox1 "Hex"
  kUnicodeBox = 302,     // CheckBox2 "Unicode"
  kIgnoreCaseBox = 303,  // CheckBox3 "Ignore case"
  kSubdirsBox = 304,     // CheckBox4 "Subdirs"
  // Labels: 400 + the Label's number.
  kNameLabel = 401,      // Label1 "File name"
  kContentLabel = 402,   // Label2 "Find content"
  kPathLabel = 403,      // Label3 "Path"
  kSizeLabel = 404,      // Label4 "Size"
  kExcludeLabel = 405,   // Label5 "Exclude names"
  kSizeDashLabel = 406,  // Label6 "-"
  kGrid = 500,           // SG, the result grid
  kStatusBar = 600,      // StatusBar1
};

// Commands of the window's keys (each acts as its button, field or check box).
enum KeyCommand : int {
  kFindKey = 1001,         // F5, Alt+F: only while "Find!" is on show
  kStopKey = 1002,         // Shift+F5: only while "Stop" is on show
  kSaveKey = 1003,         // Ctrl+S, Alt+S
  kCopyResultsKey = 1004,  // Ctrl+Shift+C, Alt+C
  kSelectDirKey = 1005,    // Ctrl+O, Alt+D
  kOptionsKey = 1006,      // Alt+O
  kAboutKey = 1007,        // F1, Alt+A
};
// + an edit's id: Alt+N, Alt+T, Alt+P, Alt+Z, Alt+E focus it.
inline constexpr int kFocusKeyBase = 2000;
// + a check box's id: Alt+H, Alt+U, Alt+G, Alt+B toggle it.
inline constexpr int kToggleKeyBase = 3000;

}  // namespace krevona::winapp
