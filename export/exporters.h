// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Saving the result table as CSV, JSON, XML, HTML, INI or a list of full paths.
//
// Every format is UTF-8 without a byte-order mark, with CR LF after every line, the
// last one included. Rows are written in the table's current order, each with the raw
// byte count of its file, never the Size cell's text. A table without rows (no search
// yet, one that found nothing, or every row removed) gives each format's empty form.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace krevona {

class FileWriter;
class ResultTable;

enum class ExportFormat { kCsv, kJson, kXml, kHtml, kIni, kText };

// The extension of a file name as the format is chosen by it, with its dot and as
// written: the text from the name's last "." on, unless that dot starts the name (".csv"
// has none); empty when there is none. "out." has the extension ".".
std::string_view ExportExtension(std::string_view path);

// The format a file name asks for by its extension, compared after folding A-Z only:
// ".csv", ".json", ".xml", ".htm", ".ini"; anything else (".txt", ".html", none) is the
// path list. A leading dot of the file name (".csv") starts no extension.
ExportFormat FormatForPath(std::string_view path);

// The complete file content of each format.
std::string CsvText(const ResultTable& table);
std::string JsonText(const ResultTable& table);
std::string XmlText(const ResultTable& table);
std::string HtmlText(const ResultTable& table);
std::string IniText(const ResultTable& table);
std::string PathListText(const ResultTable& table);
std::string ExportText(const ResultTable& table, ExportFormat format);

// Writes the format the path's extension selects to path through writer; an existing
// file is replaced only when the new content is complete. A failure's message is the
// one shown to the user: `Unable to create file "<path>": <reason>` or
// "Stream write error".
Status SaveResults(const ResultTable& table, const std::string& path, FileWriter& writer);

}  // namespace krevona
