// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/options.h"

#include <cstring>

namespace krevona::cli {

const char kUsage[] =
    "Usage: krevona-find [OPTION]... [FOLDER]\n"
    "Find files below FOLDER (default '.'; an empty FOLDER is the root) whose names\n"
    "contain the --name fragment and that pass the other tests.\n"
    "\n"
    "  -n, --name TEXT        file-name fragment; * ? and [set] are wildcards\n"
    "  -x, --exclude TEXT     skip names containing this fragment\n"
    "      --min-size N       smallest size in bytes\n"
    "      --max-size N       largest size in bytes\n"
    "      --no-subdirs       do not descend into subfolders\n"
    "  -c, --content TEXT     keep files containing TEXT\n"
    "      --hex              TEXT is hexadecimal bytes\n"
    "      --unicode          look for TEXT as UTF-16BE, UTF-16LE and UTF-8\n"
    "  -i, --ignore-case      ignore case in TEXT\n"
    "      --codepage N       code page of plain text searches (default 1252,\n"
    "                         or KREVONA_CODEPAGE)\n"
    "      --sort COLUMN      sort by name, path, size or date after the search\n"
    "  -o, --output FILE      save the results to FILE (format by extension:\n"
    "                         .csv .json .xml .htm .ini, else a path list);\n"
    "                         not written when the run ends in an error\n"
    "  -j, --threads N        search with N threads (default: the online cores);\n"
    "                         1 walks the folders one at a time\n"
    "      --table            print Name, Path, Size and date separated by tabs\n"
    "  -0, --print0           end each printed path with a NUL byte\n"
    "  -q, --quiet            no status lines on standard error\n"
    "      --help             show this help\n"
    "      --version          show the version\n"
    "\n"
    "Exit status: 0 when files were found, 1 when none, 2 on an error,\n"
    "130 when interrupted.\n";

namespace {

struct OptionInfo {
  const char* long_name;
  char short_name;
  bool takes_value;
};

constexpr OptionInfo kOptions[] = {
    {"name", 'n', true},   {"exclude", 'x', true},   {"min-size", 0, true},
    {"max-size", 0, true}, {"no-subdirs", 0, false}, {"content", 'c', true},
    {"hex", 0, false},     {"unicode", 0, false},    {"ignore-case", 'i', false},
    {"codepage", 0, true}, {"sort", 0, true},        {"output", 'o', true},
    {"table", 0, false},   {"print0", '0', false},   {"quiet", 'q', false},
    {"help", 0, false},    {"version", 0, false},    {"threads", 'j', true},
};

void Apply(Options& o, const std::string& name, const std::string& value) {
  if (name == "name") o.name = value;
  else if (name == "exclude") o.exclude = value;
  else if (name == "min-size") o.min_size = value;
  else if (name == "max-size") o.max_size = value;
  else if (name == "no-subdirs") o.subdirs = false;
  else if (name == "content") o.content = value;
  else if (name == "hex") o.hex = true;
  else if (name == "unicode") o.unicode = true;
  else if (name == "ignore-case") o.ignore_case = true;
  else if (name == "codepage") o.codepage = value;
  else if (name == "sort") o.sort = value;
  else if (name == "output") o.output = value;
  else if (name == "table") o.table = true;
  else if (name == "print0") o.print0 = true;
  else if (name == "quiet") o.quiet = true;
  else if (name == "threads") o.threads = value;
  else if (name == "help") o.help = true;
  else if (name == "version") o.version = true;
}

}  // namespace

Result<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::vector<std::string> positional;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a.size() < 2 || a[0] != '-') {
      positional.push_back(a);
      continue;
    }
    if (a == "--") {
      options_done = true;
      continue;
    }
    const OptionInfo* option = nullptr;
    std::string value;
    bool inline_value = false;
    if (a[1] == '-') {
      std::string name = a.substr(2);
      if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        inline_value = true;
      }
      for (const OptionInfo& s : kOptions) {
        if (name == s.long_name) option = &s;
      }
      if (!option) return Status::Failure("unknown option '" + a + "'");
      if (inline_value && !option->takes_value) {
        return Status::Failure("option '--" + name + "' takes no value");
      }
    } else {
      // Short options may be bundled (-q0); a value takes the rest or the next word.
      for (std::size_t j = 1; j < a.size(); ++j) {
        option = nullptr;
        for (const OptionInfo& s : kOptions) {
          if (s.short_name && s.short_name == a[j]) option = &s;
        }
        if (!option) return Status::Failure(std::string("unknown option '-") + a[j] + "'");
        if (option->takes_value) {
          if (j + 1 < a.size()) {
            value = a.substr(j + 1);
            inline_value = true;
          }
          break;
        }
        Apply(options, option->long_name, {});
        option = nullptr;
      }
      if (!option) continue;
    }
    if (option->takes_value && !inline_value) {
      if (i + 1 >= args.size()) {
        return Status::Failure(std::string("option '") + a + "' needs a value");
      }
      value = args[++i];
    }
    Apply(options, option->long_name, value);
  }
  if (positional.size() > 1) return Status::Failure("only one FOLDER may be given");
  if (!positional.empty()) options.folder = positional[0];
  return options;
}

}  // namespace krevona::cli
