// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window keys as data: the key texts, the mnemonic marks in the captions, the
// tooltips, and that no two keys of one place collide.
#include "form/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace krevona::form {
namespace {

TEST(KeyMap, KeyText) {
  struct Case {
    Key key;
    const char* text;
  };
  const Case cases[] = {
      {{0, NamedKey::kF5, 0}, "F5"},
      {{kShift, NamedKey::kF5, 0}, "Shift+F5"},
      {{kCtrl | kShift, NamedKey::kNone, 'C'}, "Ctrl+Shift+C"},
      {{kCtrl, NamedKey::kEnter, 0}, "Ctrl+Enter"},
      {{kAlt, NamedKey::kNone, 'O'}, "Alt+O"},
      {{kShift, NamedKey::kF10, 0}, "Shift+F10"},
      {{0, NamedKey::kMenu, 0}, "Menu"},
      {{0, NamedKey::kDelete, 0}, "Delete"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyText(c.key), c.text);
}

TEST(KeyMap, WithMnemonic) {
  struct Case {
    const char* caption;
    char letter;
    const char* marked;
  };
  const Case cases[] = {
      {"Select dir", 'd', "Select &dir"},
      {"Save results", 's', "&Save results"},  // the first s, the capital one
      {"Find!", 'f', "&Find!"},
      {"Ignore case", 'g', "I&gnore case"},
      {"Find content", 't', "Find con&tent"},
      {"Size", 'z', "Si&ze"},
      {"Subdirs", 'b', "Su&bdirs"},
      {"Exclude names", 'e', "&Exclude names"},
      {"Salt & pepper", 'p', "Salt && &pepper"},  // the caption's own & is doubled
      {"Stop", 'x', "Stop"},                      // not in the caption: nothing marked
      {"", 'a', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithMnemonic(c.caption, c.letter), c.marked);
}

TEST(KeyMap, ToolTipsNameTheKeys) {
  struct Case {
    KeyCommand button;
    const char* caption;
    const char* tip;
  };
  const Case cases[] = {
      {KeyCommand::kSelectDir, "Select dir", "Select dir (Ctrl+O)"},
      {KeyCommand::kSave, "Save results", "Save results (Ctrl+S)"},
      {KeyCommand::kCopyResults, "Copy results", "Copy results (Ctrl+Shift+C)"},
      {KeyCommand::kOptions, "Options", "Options (Alt+O)"},
      {KeyCommand::kAbout, "About", "About (F1)"},
      {KeyCommand::kFind, "Find!", "Find! (F5)"},
      {KeyCommand::kStop, "Stop", "Stop (Shift+F5)"},
      {KeyCommand::kSelectAll, "Select all", "Select all"},  // a grid key is no toolbar key
  };
  for (const Case& c : cases) EXPECT_EQ(ToolTip(c.button, c.caption), c.tip);
}

TEST(KeyMap, EveryCaptionHoldsItsLetterAndNoKeyIsTwice) {
  const struct {
    const char* control;
    const char* caption;
  } captions[] = {
      {"SpeedButton2", "Select dir"},
      {"SpeedButton3", "Save results"},
      {"SpeedButton5", "Copy results"},
      {"SpeedButton6", "Options"},
      {"SpeedButton4", "About"},
      {"SpeedButton7", "Find!"},
      {"Label1", "File name"},
      {"Label2", "Find content"},
      {"Label3", "Path"},
      {"Label4", "Size"},
      {"Label5", "Exclude names"},
      {"CheckBox1", "Hex"},
      {"CheckBox2", "Unicode"},
      {"CheckBox3", "Ignore case"},
      {"CheckBox4", "Subdirs"},
  };
  std::set<char> letters;
  for (const auto& c : captions) {
    SCOPED_TRACE(c.control);
    const std::optional<Mnemonic> m = MnemonicOf(c.control);
    ASSERT_TRUE(m.has_value());
    EXPECT_NE(WithMnemonic(c.caption, m->letter).find('&'), std::string::npos);
    EXPECT_TRUE(letters.insert(m->letter).second) << "Alt+" << m->letter << " twice";
  }
  EXPECT_EQ(letters.size(), kMnemonics.size());
  EXPECT_FALSE(MnemonicOf("SpeedButton8").has_value());  // Stop: Shift+F5 only

  std::set<std::pair<KeyScope, std::string>> keys;
  for (const KeyBinding& b : kKeyBindings) {
    EXPECT_TRUE(keys.insert({b.scope, KeyText(b.key)}).second) << KeyText(b.key) << " twice";
    // Enter and Escape belong to the grid alone.
    if (b.scope == KeyScope::kWindow) {
      EXPECT_NE(b.key.named, NamedKey::kEnter);
    }
  }
}

}  // namespace
}  // namespace krevona::form
