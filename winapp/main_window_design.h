// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's design: places and sizes in pixels at 96 dpi, the same as the Linux
// window's. Places in the search form are relative to Panel2, which starts below the
// toolbar.
#pragma once

namespace krevona::winapp::design {

inline constexpr int kLeft = 690;  // on the screen
inline constexpr int kTop = 309;
inline constexpr int kClientWidth = 529;
inline constexpr int kClientHeight = 589;
inline constexpr int kToolbarHeight = 64;  // Panel1
inline constexpr int kStatusHeight = 23;   // StatusBar1
inline constexpr int kTimePanelWidth = 300;
inline constexpr int kButtonWidth = 70;
inline constexpr int kButtonHeight = 62;
inline constexpr int kBevel = 1;  // the toolbar's raised edge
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

// Labels are sized to their text: only their left and top count.
inline constexpr Place kNameLabel{16, 16, 0, 0};         // Label1
inline constexpr Place kNameEdit{16, 32, 500, 23};       // Edit1
inline constexpr Place kContentLabel{16, 72, 0, 0};      // Label2
inline constexpr Place kIgnoreCaseBox{288, 64, 80, 19};  // CheckBox3
inline constexpr Place kHexBox{389, 64, 41, 19};         // CheckBox1
inline constexpr Place kUnicodeBox{452, 64, 64, 19};     // CheckBox2
inline constexpr Place kContentEdit{16, 88, 500, 23};    // Edit2
inline constexpr Place kPathLabel{16, 128, 0, 0};        // Label3
inline constexpr Place kSubdirsBox{452, 124, 59, 19};    // CheckBox4
inline constexpr Place kPathEdit{16, 144, 500, 23};      // Edit3
inline constexpr Place kSizeLabel{16, 184, 0, 0};        // Label4
inline constexpr Place kMinSizeEdit{16, 200, 100, 23};   // Edit7
inline constexpr Place kSizeDashLabel{124, 204, 0, 0};   // Label6
inline constexpr Place kMaxSizeEdit{136, 200, 100, 23};  // Edit5
inline constexpr Place kExcludeLabel{256, 184, 0, 0};    // Label5
inline constexpr Place kExcludeEdit{256, 200, 260, 23};  // Edit6
inline constexpr Place kGrid{16, 240, 500, 136};         // SG

}  // namespace krevona::winapp::design
