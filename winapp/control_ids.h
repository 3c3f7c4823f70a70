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

// Commands of the window's keys (they act like the button on show).
enum KeyCommand : int {
  kFindKey = 1001,  // F5
  kStopKey = 1002,  // Shift+F5
};

}  // namespace krevona::winapp
