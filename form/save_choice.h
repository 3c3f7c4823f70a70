// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The save dialog's file types and the name a save writes to.
//
// The format of a saved file follows its name's extension (export/exporters.h). The
// file type chosen in the dialog only supplies the extension of a name typed without
// one: "report" saved as "JSON File" becomes report.json, in JSON; a name that has an
// extension keeps it and the format that extension gives ("report.htm" stays HTML
// whatever type was chosen, "report.log" is a path list).
#pragma once

#include <array>
#include <string>

#include "form/main_view.h"

namespace krevona::form {

// `SaveDialog1`'s file types in the dialog's order; the first is chosen when it opens.
inline constexpr std::array<SaveFilter, 6> kSaveFilters = {{
    {"Comma Separated Value CSV", "*.csv"},
    {"HTML Table", "*.htm"},
    {"INI File", "*.ini"},
    {"XML File", "*.xml"},
    {"JSON File", "*.json"},
    {"Text", "*.txt"},
}};
inline constexpr int kDefaultSaveFilter = 0;

// The extension of file type `filter` with its dot (".csv"); empty for kNoFilter or
// a filter that is not one of kSaveFilters.
std::string_view FilterExtension(int filter);

// The path to write: the dialog's answer, with the chosen type's extension added when
// the name has none.
std::string SavePath(const SaveAnswer& answer);

}  // namespace krevona::form
