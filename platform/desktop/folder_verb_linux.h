// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The file formats of the folder entry on Linux, one per file manager, each quoting the
// program path by its own rules, so a path with spaces, quotes, '$', '%' or '\' works:
//   Dolphin  KIO service menu   $XDG_DATA_HOME/kio/servicemenus/KrevonaFileFinder.desktop
//   Nautilus script             $XDG_DATA_HOME/nautilus/scripts/Krevona File Finder
//   Nemo     action             $XDG_DATA_HOME/nemo/actions/KrevonaFileFinder.nemo_action
//   Caja     script             $XDG_CONFIG_HOME/caja/scripts/Krevona File Finder
//   Thunar   custom action      merged into $XDG_CONFIG_HOME/Thunar/uca.xml
// Scripts are named by their label, since the file name is what those menus show.
// No application entry is written: one that declared folders as its type would make
// the finder the program that opens every folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krevona::folder_verb {

struct EntryFile {
  std::string path;     // absolute
  std::string content;  // the whole file, or for uca.xml our <action> element alone
  unsigned mode = 0644;
  bool merge_uca = false;  // merged into the existing uca.xml instead of replacing it
};

// The five files for `program`, placed under the given XDG folders.
std::vector<EntryFile> EntryFiles(const std::string& program, const std::string& data_home,
                                  const std::string& config_home);

// The user's XDG data and config folders ($XDG_*_HOME when absolute, else under $HOME).
std::string DataHome();
std::string ConfigHome();

// Exec value of a desktop entry (before key-file escaping): the program in double
// quotes with " ` $ \ escaped, '%' doubled, then " %f".
std::string DesktopExec(std::string_view program);
// A value escaped for a key file line (\\ \n \t \r, a leading blank as \s).
std::string KeyFileEscape(std::string_view value);
// The argument in single quotes for sh, each ' written as '\''.
std::string ShellQuote(std::string_view arg);

// uca.xml with our action: the existing text with any earlier action of ours taken out
// and `action` added as the last one. Everything else stays byte for byte. nullopt when
// `existing` is not a well-formed list of actions (it is then left alone).
std::optional<std::string> MergeUcaActions(const std::string& existing, const std::string& action);

}  // namespace krevona::folder_verb
