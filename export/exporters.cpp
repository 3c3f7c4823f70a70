// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "export/exporters.h"

#include "base/text_escape.h"
#include "platform/file_writer.h"
#include "platform/path_delimiter.h"
#include "results/result_table.h"

namespace krevona {
namespace {

// Builds the file line by line; every line ends in CR LF.
class Lines {
 public:
  explicit Lines(const ResultTable& table) {
    // A rough guess that saves most reallocations for large tables.
    text_.reserve(static_cast<std::size_t>(table.RowCount()) * 96);
  }
  // Appends parts of one line, then its end.
  template <typename... Parts>
  void Line(const Parts&... parts) {
    (text_.append(parts), ...);
    text_ += "\r\n";
  }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// The raw byte count of a row, never its Size cell.
std::string SizeOf(const ResultTable& table, int row) {
  return std::to_string(table.Row(row).size);
}

}  // namespace

// On Linux only "/" separates folders; a backslash and ":" are name characters there,
// so they end the scan for an extension only on Windows.
#ifdef _WIN32
constexpr std::string_view kScanStops = "\\/:.";
constexpr std::string_view kNameStarts = "\\/";
#else
constexpr std::string_view kScanStops = "/.";
constexpr std::string_view kNameStarts = "/";
#endif

std::string_view ExportExtension(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && kScanStops.find(path[i - 1]) == std::string_view::npos) --i;
  if (i == 0 || path[i - 1] != '.') return {};
  // A dot that starts the file name (".csv", "dir/.csv") begins no extension.
  const std::size_t dot = i - 1;
  if (dot == 0 || kNameStarts.find(path[dot - 1]) != std::string_view::npos) return {};
  return path.substr(dot);
}

ExportFormat FormatForPath(std::string_view path) {
  std::string ext(ExportExtension(path));
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  if (ext == ".csv") return ExportFormat::kCsv;
  if (ext == ".json") return ExportFormat::kJson;
  if (ext == ".xml") return ExportFormat::kXml;
  if (ext == ".htm") return ExportFormat::kHtml;
  if (ext == ".ini") return ExportFormat::kIni;
  return ExportFormat::kText;
}

std::string CsvText(const ResultTable& t) {
  Lines out(t);
  for (int r = 0; r < t.RowCount(); ++r) {
    const ResultRow row = t.Row(r);
    out.Line(row.name, ";", row.folder, ";", SizeOf(t, r), ";", t.Text(r, kDate));
  }
  return std::move(out.text());
}

std::string IniText(const ResultTable& t) {
  Lines out(t);
  for (int r = 0; r < t.RowCount(); ++r) {
    out.Line("[File", std::to_string(r + 1), "]");  // sections count from 1
    out.Line("Name=", t.Row(r).name);
    out.Line("Path=", t.Row(r).folder);
    out.Line("Size=", SizeOf(t, r));
    out.Line("Date=", t.Text(r, kDate));
    out.Line("");
  }
  return std::move(out.text());
}

std::string HtmlText(const ResultTable& t) {
  Lines out(t);
  out.Line("<!DOCTYPE html><html><head><title>List</title></head><body>");
  out.Line("<table>");
  out.Line("<tr><th>Name<th>Path<th>Size<th>Modif.date");
  for (int r = 0; r < t.RowCount(); ++r) {
    out.Line("<tr>");
    out.Line("  <td>", HtmlEscape(t.Row(r).name));
    out.Line("  <td>", HtmlEscape(t.Row(r).folder));
    out.Line("  <td>", SizeOf(t, r));
    out.Line("  <td>", HtmlEscape(t.Text(r, kDate)));
  }
  out.Line("</table></body></html>");
  return std::move(out.text());
}

std::string XmlText(const ResultTable& t) {
  Lines out(t);
  out.Line("<files>");
  for (int r = 0; r < t.RowCount(); ++r) {
    out.Line("<file>");
    out.Line("<name>", XmlEscape(t.Row(r).name), "</name>");
    out.Line("<path>", XmlEscape(t.Row(r).folder), "</path>");
    out.Line("<size>", SizeOf(t, r), "</size>");
    out.Line("<date>", XmlEscape(t.Text(r, kDate)), "</date>");
    out.Line("</file>");
  }
  out.Line("</files>");
  return std::move(out.text());
}

std::string JsonText(const ResultTable& t) {
  Lines out(t);
  out.Line("{\"files\":[");
  for (int r = 0; r < t.RowCount(); ++r) {
    out.Line("{");
    out.Line("\"name\":", JsonQuote(t.Row(r).name), ",");
    out.Line("\"path\":", JsonQuote(t.Row(r).folder), ",");
    out.Line("\"size\":", JsonQuote(SizeOf(t, r)), ",");
    out.Line("\"date\":", JsonQuote(t.Text(r, kDate)));
    // The last entry closes without a comma.
    out.Line(r + 1 < t.RowCount() ? "}," : "}");
  }
  out.Line("]}");
  return std::move(out.text());
}

std::string PathListText(const ResultTable& t) {
  Lines out(t);
  for (int r = 0; r < t.RowCount(); ++r) {
    const ResultRow row = t.Row(r);
    out.Line(row.folder, kPathDelimiterText, row.name);
  }
  return std::move(out.text());
}

std::string ExportText(const ResultTable& table, ExportFormat format) {
  switch (format) {
    case ExportFormat::kCsv: return CsvText(table);
    case ExportFormat::kJson: return JsonText(table);
    case ExportFormat::kXml: return XmlText(table);
    case ExportFormat::kHtml: return HtmlText(table);
    case ExportFormat::kIni: return IniText(table);
    case ExportFormat::kText: break;
  }
  return PathListText(table);
}

Status SaveResults(const ResultTable& table, const std::string& path, FileWriter& writer) {
  return writer.ReplaceFile(path, ExportText(table, FormatForPath(path)));
}

}  // namespace krevona
