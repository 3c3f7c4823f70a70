// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Every export format of a random result table.
//
// JSON and XML are read back with Qt's readers and HTML with libxml2's HTML parser; each
// must give the table's cells again, with the replacements the escapes document (ill-formed
// UTF-8 becomes U+FFFD, and characters the format cannot carry become U+FFFD too). CSV,
// INI and the path list keep the raw bytes and are compared with small writers of their
// layout. The format chosen by a file name's extension is checked on the side.
//
// Input: the two separators, then rows (name, folder, size, date), then a file name.
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/exporters.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/reference_utf8.h"
#include "results/result_table.h"

namespace krevona::fuzz {
namespace {

// The four exported cells of a row: name, folder, raw size, date.
struct Cells {
  std::string name, folder, size, date;
};

std::vector<Cells> CellsOf(const ResultTable& table) {
  std::vector<Cells> rows;
  for (int r = 0; r < table.RowCount(); ++r) {
    const ResultRow row = table.Row(r);
    rows.push_back({std::string(row.name), std::string(row.folder), std::to_string(row.size),
                    table.Text(r, kDate)});
  }
  return rows;
}

std::string Utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// text with ill-formed UTF-8 repaired and each character for which `refused` holds
// replaced by U+FFFD as well.
template <typename Refused>
std::string Replaced(std::string_view text, Refused refused) {
  const std::string repaired = RefRepaired(text);
  std::string out;
  for (std::size_t pos = 0; pos < repaired.size();) {
    const RefChar c = RefCharAt(repaired, pos);
    if (refused(c.cp)) out += "\xEF\xBF\xBD";
    else out.append(repaired, pos, c.len);
    pos += c.len;
  }
  return out;
}

// XML 1.0 has no C0 controls but tab, line feed and carriage return, and no U+FFFE or
// U+FFFF.
bool OutsideXml(char32_t cp) {
  return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF;
}

// HTML text has no controls but tab, line feed and carriage return, and no noncharacters.
bool OutsideHtml(char32_t cp) {
  return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || (cp >= 0x7F && cp <= 0x9F) ||
         (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

// ---- The formats with raw bytes ------------------------------------------------------

void CheckRawFormats(const ResultTable& table, const std::vector<Cells>& rows) {
  std::string csv;
  std::string ini;
  std::string paths;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Cells& c = rows[r];
    csv += c.name + ";" + c.folder + ";" + c.size + ";" + c.date + "\r\n";
    ini += "[File" + std::to_string(r + 1) + "]\r\nName=" + c.name + "\r\nPath=" + c.folder +
           "\r\nSize=" + c.size + "\r\nDate=" + c.date + "\r\n\r\n";
    paths += c.folder + "/" + c.name + "\r\n";
  }
  Check(CsvText(table) == csv, "CSV " + Quoted(CsvText(table)));
  Check(IniText(table) == ini, "INI " + Quoted(IniText(table)));
  Check(PathListText(table) == paths, "path list " + Quoted(PathListText(table)));
}

// ---- JSON ----------------------------------------------------------------------------

void CheckJson(const ResultTable& table, const std::vector<Cells>& rows) {
  const std::string text = JsonText(table);
  // Every line ends in CR LF and holds no other line break: the escapes keep them out.
  std::size_t lines = 0;
  for (std::size_t pos = 0; pos < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", pos);
    Check(end != std::string::npos, "JSON without a last CR LF");
    Check(text.substr(pos, end - pos).find_first_of("\r\n") == std::string::npos,
          "JSON line with a raw line break: " + Quoted(text));
    pos = end + 2;
  }
  Check(lines == 2 + 6 * rows.size(), "JSON line count " + Quoted(text));

  QJsonParseError error{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  Check(error.error == QJsonParseError::NoError,
        "JSON does not parse: " + Utf8(error.errorString()) + " at " +
            std::to_string(error.offset) + " in " + Quoted(text));
  Check(doc.isObject() && doc.object().size() == 1 && doc.object().value("files").isArray(),
        "JSON shape " + Quoted(text));
  const QJsonArray files = doc.object().value("files").toArray();
  Check(static_cast<std::size_t>(files.size()) == rows.size(), "JSON row count");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QJsonObject file = files.at(static_cast<qsizetype>(r)).toObject();
    Check(file.size() == 4, "JSON members of row " + std::to_string(r));
    const std::pair<const char*, const std::string*> members[] = {{"name", &rows[r].name},
                                                                  {"path", &rows[r].folder},
                                                                  {"size", &rows[r].size},
                                                                  {"date", &rows[r].date}};
    for (const auto& [key, cell] : members) {
      const QJsonValue value = file.value(QLatin1String(key));
      Check(value.isString(), std::string("JSON ") + key + " is not a string");
      Check(Utf8(value.toString()) == RefRepaired(*cell), std::string("JSON ") + key + " " +
                                                              Quoted(Utf8(value.toString())) +
                                                              " for " + Quoted(*cell));
    }
  }
}

// ---- XML -----------------------------------------------------------------------------

// The next element start, skipping the white space between elements.
bool NextStart(QXmlStreamReader& xml, const char* name) {
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters() && xml.isWhitespace()) continue;
    return xml.isStartElement() && xml.name() == QLatin1String(name);
  }
  return false;
}

bool NextEnd(QXmlStreamReader& xml, const char* name) {
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters() && xml.isWhitespace()) continue;
    return xml.isEndElement() && xml.name() == QLatin1String(name);
  }
  return false;
}

void CheckXml(const ResultTable& table, const std::vector<Cells>& rows) {
  const std::string text = XmlText(table);
  QXmlStreamReader xml(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  const std::string where = " in " + Quoted(text);
  Check(xml.readNext() == QXmlStreamReader::StartDocument, "XML start" + where);
  Check(NextStart(xml, "files"), "XML <files>" + where);
  for (const Cells& row : rows) {
    Check(NextStart(xml, "file"), "XML <file>: " + Utf8(xml.errorString()) + where);
    const std::pair<const char*, const std::string*> elements[] = {
        {"name", &row.name}, {"path", &row.folder}, {"size", &row.size}, {"date", &row.date}};
    for (const auto& [name, cell] : elements) {
      Check(NextStart(xml, name),
            std::string("XML <") + name + ">: " + Utf8(xml.errorString()) + where);
      const std::string got = Utf8(xml.readElementText());
      Check(!xml.hasError(), "XML error " + Utf8(xml.errorString()) + where);
      Check(got == Replaced(*cell, OutsideXml),
            std::string("XML ") + name + " " + Quoted(got) + " for " + Quoted(*cell));
    }
    Check(NextEnd(xml, "file"), "XML </file>" + where);
  }
  Check(NextEnd(xml, "files"), "XML </files>" + where);
  while (!xml.atEnd()) {
    xml.readNext();
    Check(xml.isEndDocument() || (xml.isCharacters() && xml.isWhitespace()),
          "XML after </files>: " + Utf8(xml.errorString()) + where);
  }
  Check(!xml.hasError(), "XML error " + Utf8(xml.errorString()) + where);
}

// ---- HTML ----------------------------------------------------------------------------

std::vector<xmlNode*> Elements(xmlNode* parent, const char* name) {
  std::vector<xmlNode*> out;
  for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0) out.push_back(n);
  }
  return out;
}

std::string Content(xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string out = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return out;
}

void CheckHtml(const ResultTable& table, const std::vector<Cells>& rows) {
  const std::string text = HtmlText(table);
  const std::string where = " in " + Quoted(text);
  htmlDocPtr doc = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  Check(doc != nullptr, "HTML does not parse" + where);
  xmlNode* html = xmlDocGetRootElement(doc);
  const std::vector<xmlNode*> bodies = Elements(html, "body");
  Check(bodies.size() == 1, "HTML <body>" + where);
  const std::vector<xmlNode*> tables = Elements(bodies[0], "table");
  Check(tables.size() == 1, "HTML <table>" + where);
  std::vector<xmlNode*> trs = Elements(tables[0], "tr");
  for (xmlNode* tbody : Elements(tables[0], "tbody")) {
    for (xmlNode* tr : Elements(tbody, "tr")) trs.push_back(tr);
  }
  Check(trs.size() == rows.size() + 1, "HTML row count" + where);
  const std::vector<xmlNode*> heads = Elements(trs[0], "th");
  const char* const titles[] = {"Name", "Path", "Size", "Modif.date\r\n"};
  Check(heads.size() == 4, "HTML header cells" + where);
  for (std::size_t k = 0; k < 4; ++k) {
    Check(Content(heads[k]) == titles[k], "HTML header " + Quoted(Content(heads[k])));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<xmlNode*> cells = Elements(trs[r + 1], "td");
    Check(cells.size() == 4, "HTML cells of row " + std::to_string(r) + where);
    const std::string* texts[] = {&rows[r].name, &rows[r].folder, &rows[r].size, &rows[r].date};
    for (std::size_t k = 0; k < 4; ++k) {
      // A cell runs to the next tag: its line's CR LF, and the next cell line's indent.
      const std::string want = Replaced(*texts[k], OutsideHtml) + (k < 3 ? "\r\n  " : "\r\n");
      const std::string got = Content(cells[k]);
      Check(got == want, "HTML cell " + Quoted(got) + " for " + Quoted(*texts[k]));
    }
  }
  xmlFreeDoc(doc);
}

// ---- The format by extension ---------------------------------------------------------

// The text after the last "." of the file name, "." included; none when the name starts
// with its only dot or has none.
ExportFormat RefFormat(std::string_view path) {
  const std::size_t name_start =
      path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1;
  const std::string_view name = path.substr(name_start);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return ExportFormat::kText;
  std::string ext(name.substr(dot));
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == ".csv") return ExportFormat::kCsv;
  if (ext == ".json") return ExportFormat::kJson;
  if (ext == ".xml") return ExportFormat::kXml;
  if (ext == ".htm") return ExportFormat::kHtml;
  if (ext == ".ini") return ExportFormat::kIni;
  return ExportFormat::kText;
}

}  // namespace
}  // namespace krevona::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace krevona::fuzz;
  using krevona::LocalDateTime;
  FuzzInput in(data, size);
  krevona::Separators seps;
  seps.decimal = static_cast<char>(in.Byte());
  seps.time = static_cast<char>(in.Byte());
  krevona::ResultTable table(seps);
  const std::size_t row_count = in.Number(12);
  for (std::size_t r = 0; r < row_count && !in.empty(); ++r) {
    std::string name = in.Text();
    std::string folder = in.Text();
    // File names hold neither NUL nor "/", folders no NUL; a name is never empty.
    std::erase(name, '\0');
    std::erase(name, '/');
    std::erase(folder, '\0');
    if (name.empty()) name = "x";
    krevona::FoundFile file;
    file.name = name;
    file.folder = folder;
    file.size = static_cast<int64_t>(in.Number(UINT64_MAX) >> (1 + in.Byte() % 63));
    LocalDateTime& t = file.modified;
    t.year = static_cast<int>(in.Number(9999));
    t.month = 1 + static_cast<int>(in.Number(11));
    t.day = 1 + static_cast<int>(in.Number(30));
    t.hour = static_cast<int>(in.Number(23));
    t.minute = static_cast<int>(in.Number(59));
    t.second = static_cast<int>(in.Number(59));
    table.Append(file);
  }
  const std::string path = in.Text();

  const std::vector<Cells> rows = CellsOf(table);
  CheckRawFormats(table, rows);
  CheckJson(table, rows);
  CheckXml(table, rows);
  CheckHtml(table, rows);
  Check(krevona::FormatForPath(path) == RefFormat(path), "format of " + Quoted(path));
  return 0;
}
