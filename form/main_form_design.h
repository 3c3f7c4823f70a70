// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's design, the same for every window that shows it: places and sizes
// in pixels at 96 dots per inch, the controls' design names and captions, the toolbar's
// buttons with their pictures, and the grid's popup menu. Places in the search form are
// relative to Panel2, which starts below the toolbar; labels are sized to their text,
// so only their left and top count.
#pragma once

#include <array>

namespace krevona::form::design {

// The window.
inline constexpr int kLeft = 690;  // on the screen
inline constexpr int kTop = 309;
inline constexpr int kClientWidth = 529;
inline constexpr int kClientHeight = 589;
inline constexpr int kToolbarHeight = 64;  // Panel1
inline constexpr int kStatusHeight = 23;   // StatusBar1
inline constexpr int kTimePanelWidth = 300;
inline constexpr int kButtonWidth = 70;
inline constexpr int kButtonHeight = 62;
inline constexpr int kButtonPicture = 30;  // the pictures' side
inline constexpr int kBevel = 1;           // the toolbar's raised edge
inline constexpr int kDefaultColumnWidth = 64;
// Free room right of the search form's rightmost fixed control.
inline constexpr int kEdgeGap = 3;
// The narrowest the Exclude names field gets.
inline constexpr int kMinExcludeWidth = 60;
// Result rows the grid shows at the least.
inline constexpr int kMinGridRows = 3;

struct Place {
  int left, top, width, height;
};

// A control of the search form.
struct Control {
  const char* name;     // the design name
  const char* caption;  // empty for edits
  Place place;
};

inline constexpr Control kNameLabel{"Label1", "File name", {16, 16, 0, 0}};
inline constexpr Control kNameEdit{"Edit1", "", {16, 32, 500, 23}};
inline constexpr Control kContentLabel{"Label2", "Find content", {16, 72, 0, 0}};
inline constexpr Control kIgnoreCaseBox{"CheckBox3", "Ignore case", {288, 64, 80, 19}};
inline constexpr Control kHexBox{"CheckBox1", "Hex", {389, 64, 41, 19}};
inline constexpr Control kUnicodeBox{"CheckBox2", "Unicode", {452, 64, 64, 19}};
inline constexpr Control kContentEdit{"Edit2", "", {16, 88, 500, 23}};
inline constexpr Control kPathLabel{"Label3", "Path", {16, 128, 0, 0}};
inline constexpr Control kSubdirsBox{"CheckBox4", "Subdirs", {452, 124, 59, 19}};
inline constexpr Control kPathEdit{"Edit3", "", {16, 144, 500, 23}};
inline constexpr Control kSizeLabel{"Label4", "Size", {16, 184, 0, 0}};
inline constexpr Control kMinSizeEdit{"Edit7", "", {16, 200, 100, 23}};
inline constexpr Control kSizeDashLabel{"Label6", "-", {124, 204, 0, 0}};
inline constexpr Control kMaxSizeEdit{"Edit5", "", {136, 200, 100, 23}};
inline constexpr Control kExcludeLabel{"Label5", "Exclude names", {256, 184, 0, 0}};
inline constexpr Control kExcludeEdit{"Edit6", "", {256, 200, 260, 23}};
inline constexpr Control kGrid{"SG", "", {16, 240, 500, 136}};
// The names screen readers give the two size fields, which share one label.
inline constexpr const char* kMinSizeAccessibleName = "Size from";
inline constexpr const char* kMaxSizeAccessibleName = "Size to";

// A toolbar button; `picture` names its picture (app/pictures/<picture>.svg).
struct ToolButton {
  const char* name;
  const char* caption;
  const char* picture;
};

// The toolbar's buttons in their order: the first five from the left edge, then
// "Find!" and "Stop" (whichever is on show) at the right edge.
enum ToolButtonIndex : int {
  kSelectDirButton,
  kSaveButton,
  kCopyResultsButton,
  kOptionsButton,
  kAboutButton,
  kFindButton,
  kStopButton,
  kToolButtonCount,
};
inline constexpr int kLeftToolButtons = kFindButton;
inline constexpr std::array<ToolButton, kToolButtonCount> kToolButtons = {{
    {"SpeedButton2", "Select dir", "folder"},
    {"SpeedButton3", "Save results", "floppy"},
    {"SpeedButton5", "Copy results", "clipboard"},
    {"SpeedButton6", "Options", "gears"},
    {"SpeedButton4", "About", "info"},
    {"SpeedButton7", "Find!", "magnifier"},
    {"SpeedButton8", "Stop", "stop"},
}};

// The grid's popup menu (PopupMenu1) in its order; a separator has no caption.
struct MenuItem {
  const char* name;
  const char* caption;
};
enum MenuItemIndex : int {
  kOpenFileItem,
  kOpenFolderItem,
  kSeparator1,
  kCopySelectedItem,
  kSeparator2,
  kDeleteSelectedItem,
  kMenuItemCount,
};
inline constexpr std::array<MenuItem, kMenuItemCount> kRowMenu = {{
    {"MenuItem1", "Open file"},
    {"MenuItem2", "Open directory"},
    {"Separator1", nullptr},
    {"MenuItem3", "Copy selected"},
    {"Separator2", nullptr},
    {"MenuItem5", "Delete selected"},
}};

// The About window (AboutDlg): its place and client size on the screen, and its texts.
inline constexpr const char* kAboutTitle = "About";
inline constexpr Place kAboutWindow{408, 275, 544, 442};
inline constexpr Control kAboutName{"Label1", "Krevona File Finder 1.3", {176, 16, 368, 35}};
inline constexpr Control kAboutWeb{"Label4", "https://krevona.example/finder", {200, 56, 320, 25}};
inline constexpr Control kAboutCopyright{
    "Label5", "Copyright 2026 Krevona File Finder developers, MIT licence", {232, 96, 0, 0}};
inline constexpr Control kAboutThirdParty{"Label2", "Third party:", {200, 152, 322, 192}};
inline constexpr Control kAboutCredit{
    "Memo1",
    "Icons: drawn for this program, MIT licence\nhttps://krevona.example/icons",
    {200, 344, 326, 66}};
// Its picture panel down the left edge, the panel's colour, the picture on the panel
// (placed in the panel), and the character heights of the name's and the address's fonts.
struct Rgb {
  int red, green, blue;
};
inline constexpr Control kAboutPanel{"Panel1", "", {0, 0, 178, 442}};
inline constexpr Rgb kAboutPanelColour{83, 169, 255};
inline constexpr Control kAboutImage{"Image1", "", {24, 40, 128, 128}};
inline constexpr int kAboutNameFontHeight = 21;
inline constexpr int kAboutWebFontHeight = 19;

// The Options window (ConfigDlg).
inline constexpr const char* kOptionsTitle = "Config";
inline constexpr Place kOptionsWindow{708, 413, 264, 149};
inline constexpr Control kOptionsCaption{
    "Label1", "Add option to Explorer's context menu", {26, 17, 0, 0}};
inline constexpr Control kOptionsNote{
    "Label2",
    "You might need to run this program as Administrator for this option to work",
    {26, 56, 208, 39}};
inline constexpr Control kOptionsAdd{"Button1", "Add", {26, 104, 75, 25}};

}  // namespace krevona::form::design
