// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's keys, the same in every window: what each key does, where it
// counts, the letters the captions show underlined, and the toolbar tooltips that name
// the keys.
//
// A window builds its accelerators from kKeyBindings and its mnemonics from
// kMnemonics; the captions and the accessible names stay the design's, a mnemonic
// only marks one of their letters (WithMnemonic). The window's keys run whatever the
// button they stand for runs, and only while that button is shown: F5 starts nothing
// during a run, Shift+F5 stops nothing between runs. The grid's keys count only while
// the grid has the keyboard focus. No key of the window is bound to Enter or Escape
// outside the grid.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace krevona::form {

// What a key does.
enum class KeyCommand {
  // Toolbar buttons: the button's click.
  kSelectDir,    // SpeedButton2
  kSave,         // SpeedButton3
  kCopyResults,  // SpeedButton5
  kOptions,      // SpeedButton6
  kAbout,        // SpeedButton4
  kFind,         // SpeedButton7
  kStop,         // SpeedButton8
  // The keyboard focus to a field of the search form.
  kFocusName,     // Edit1
  kFocusContent,  // Edit2
  kFocusPath,     // Edit3
  kFocusMinSize,  // Edit7
  kFocusExclude,  // Edit6
  // A check box turned over.
  kToggleHex,         // CheckBox1
  kToggleUnicode,     // CheckBox2
  kToggleIgnoreCase,  // CheckBox3
  kToggleSubdirs,     // CheckBox4
  // The result grid, while it has the focus.
  kOpenFile,        // MenuItem1
  kOpenFolder,      // MenuItem2
  kCopySelected,    // MenuItem3
  kDeleteSelected,  // MenuItem5
  kSelectAll,       // every row
  kRowMenu,         // PopupMenu1 at the top selected row, its first item active
};

// Where a key counts.
enum class KeyScope {
  kWindow,  // anywhere in the main window
  kGrid,    // in the result grid
};

// The keys that are not letters.
enum class NamedKey {
  kNone,  // the key is `letter`
  kF1,
  kF5,
  kF10,
  kEnter,  // Enter and the keypad's Enter alike
  kDelete,
  kMenu,  // the context-menu key
};

// Modifier bits of a Key.
inline constexpr unsigned kCtrl = 1;
inline constexpr unsigned kShift = 2;
inline constexpr unsigned kAlt = 4;

struct Key {
  unsigned modifiers = 0;  // kCtrl | kShift | kAlt
  NamedKey named = NamedKey::kNone;
  char letter = 0;  // 'A' to 'Z' when named is kNone
};

struct KeyBinding {
  KeyCommand command;
  KeyScope scope;
  Key key;
};

// Every key of the window but the mnemonics, which kMnemonics lists.
inline constexpr std::array<KeyBinding, 13> kKeyBindings = {{
    {KeyCommand::kFind, KeyScope::kWindow, {0, NamedKey::kF5, 0}},
    {KeyCommand::kStop, KeyScope::kWindow, {kShift, NamedKey::kF5, 0}},
    {KeyCommand::kSave, KeyScope::kWindow, {kCtrl, NamedKey::kNone, 'S'}},
    {KeyCommand::kCopyResults, KeyScope::kWindow, {kCtrl | kShift, NamedKey::kNone, 'C'}},
    {KeyCommand::kSelectDir, KeyScope::kWindow, {kCtrl, NamedKey::kNone, 'O'}},
    {KeyCommand::kAbout, KeyScope::kWindow, {0, NamedKey::kF1, 0}},
    {KeyCommand::kOpenFile, KeyScope::kGrid, {0, NamedKey::kEnter, 0}},
    {KeyCommand::kOpenFolder, KeyScope::kGrid, {kCtrl, NamedKey::kEnter, 0}},
    {KeyCommand::kCopySelected, KeyScope::kGrid, {kCtrl, NamedKey::kNone, 'C'}},
    {KeyCommand::kDeleteSelected, KeyScope::kGrid, {0, NamedKey::kDelete, 0}},
    {KeyCommand::kSelectAll, KeyScope::kGrid, {kCtrl, NamedKey::kNone, 'A'}},
    {KeyCommand::kRowMenu, KeyScope::kGrid, {kShift, NamedKey::kF10, 0}},
    {KeyCommand::kRowMenu, KeyScope::kGrid, {0, NamedKey::kMenu, 0}},
}};

// A mnemonic: Alt with `letter` runs `command`; the caption of `control` (a design
// name: the button, the check box, or the label of the field) shows the letter
// underlined.
struct Mnemonic {
  KeyCommand command;
  std::string_view control;
  char letter;  // lower case, as it stands in the caption
};

inline constexpr std::array<Mnemonic, 15> kMnemonics = {{
    {KeyCommand::kSelectDir, "SpeedButton2", 'd'},
    {KeyCommand::kSave, "SpeedButton3", 's'},
    {KeyCommand::kCopyResults, "SpeedButton5", 'c'},
    {KeyCommand::kOptions, "SpeedButton6", 'o'},
    {KeyCommand::kAbout, "SpeedButton4", 'a'},
    {KeyCommand::kFind, "SpeedButton7", 'f'},
    {KeyCommand::kFocusName, "Label1", 'n'},
    {KeyCommand::kFocusContent, "Label2", 't'},
    {KeyCommand::kFocusPath, "Label3", 'p'},
    {KeyCommand::kFocusMinSize, "Label4", 'z'},
    {KeyCommand::kFocusExclude, "Label5", 'e'},
    {KeyCommand::kToggleHex, "CheckBox1", 'h'},
    {KeyCommand::kToggleUnicode, "CheckBox2", 'u'},
    {KeyCommand::kToggleIgnoreCase, "CheckBox3", 'g'},
    {KeyCommand::kToggleSubdirs, "CheckBox4", 'b'},
}};

// The key as menus and tooltips write it: "F5", "Shift+F5", "Ctrl+Shift+C", "Alt+O".
std::string KeyText(const Key& key);

// The caption with an "&" before the first letter that equals `letter` in either case,
// as both toolkits mark a mnemonic; an "&" of the caption itself is doubled. The
// caption unchanged (but for doubled "&") when the letter is not in it.
std::string WithMnemonic(std::string_view caption, char letter);

// The mnemonic whose caption is the design control's, if it has one.
std::optional<Mnemonic> MnemonicOf(std::string_view control);

// The toolbar button's tooltip: its caption and its key, "Find! (F5)". The key is the
// button's window-wide key, or its mnemonic when it has no other ("Options (Alt+O)").
// The caption alone for a command without a key.
std::string ToolTip(KeyCommand button, std::string_view caption);

}  // namespace krevona::form
