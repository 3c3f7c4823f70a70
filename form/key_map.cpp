// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/key_map.h"

namespace krevona::form {

namespace {

// Only ASCII letters change, whatever the locale; the bytes of other UTF-8 characters pass through
// as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view NamedKeyText(NamedKey key) {
  switch (key) {
    case NamedKey::kNone: return "";
    case NamedKey::kF1: return "F1";
    case NamedKey::kF5: return "F5";
    case NamedKey::kF10: return "F10";
    case NamedKey::kEnter: return "Enter";
    case NamedKey::kDelete: return "Delete";
    case NamedKey::kMenu: return "Menu";
  }
  return "";
}

}  // namespace

std::string KeyText(const Key& key) {
  std::string text;
  // The modifiers are written in this fixed order, which is not that of their bit values: Shift is
  // a lower bit than Alt but comes after it.
  if (key.modifiers & kCtrl) text += "Ctrl+";
  if (key.modifiers & kAlt) text += "Alt+";
  if (key.modifiers & kShift) text += "Shift+";
  if (key.named == NamedKey::kNone) {
    text += key.letter;
  } else {
    text += NamedKeyText(key.named);
  }
  return text;
}

// "Find & go" with 'g' gives "Find && &go". Only the first match is marked, and a letter of 0
// marks nothing.
std::string WithMnemonic(std::string_view caption, char letter) {
  std::string text;
  text.reserve(caption.size() + 2);
  bool marked = false;
  for (const char c : caption) {
    if (c == '&') {
      text += "&&";
      continue;
    }
    if (!marked && letter != 0 && Lower(c) == Lower(letter)) {
      text += '&';
      marked = true;
    }
    text += c;
  }
  return text;
}

std::optional<Mnemonic> MnemonicOf(std::string_view control) {
  for (const Mnemonic& m : kMnemonics) {
    if (m.control == control) return m;
  }
  return std::nullopt;
}

std::string ToolTip(KeyCommand button, std::string_view caption) {
  std::string text(caption);
  for (const KeyBinding& binding : kKeyBindings) {
    // Keys of the grid are passed over, so a command with just a grid key and no mnemonic, such as
    // kOpenFile, gets the bare caption. This loop comes first so that a window key wins over the
    // mnemonic: kFind gives F5, not Alt+F.
    if (binding.command == button && binding.scope == KeyScope::kWindow)
      return text + " (" + KeyText(binding.key) + ")";
  }
  for (const Mnemonic& m : kMnemonics) {
    if (m.command == button)
      return text + " (" + KeyText({kAlt, NamedKey::kNone, Upper(m.letter)}) + ")";
  }
  return text;
}

}  // namespace krevona::form
