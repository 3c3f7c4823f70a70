// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/options.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krevona::cli {

// Two fixed blocks of text surround the arguments: default_code_page lands inside the --codepage
// entry, right after "(default ", and system_notes follows the exit status lines. The list is
// written by hand apart from kOptions, so an option added to that table appears in the help only
// when it is added here too.
std::string UsageText(std::string_view default_code_page, std::string_view system_notes) {
  std::string text =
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
      "      --codepage N       code page of plain text searches (default ";
  text += default_code_page;
  text +=
      ",\n"
      "                         or KREVONA_CODEPAGE)\n"
      "      --sort COLUMN      sort by name, path, size or date after the search\n"
      "  -o, --output FILE      save the results to FILE (format by extension:\n"
      "                         .csv .json .xml .htm .ini, else a path list)\n"
      "                         once the search has ended normally: an error,\n"
      "                         Ctrl-C or SIGTERM leaves FILE as it was\n"
      "      --keep-going       report a file whose content cannot be read and\n"
      "                         go on; the exit status is then 2\n"
      "  -j, --threads N        search with N threads (default: the online cores);\n"
      "                         1 walks the folders one at a time\n"
      "      --table            print Name, Path, Size and date separated by tabs\n"
      "  -0, --print0           end each printed path with a NUL byte\n"
      "  -q, --quiet            no status lines on standard error\n"
      "      --help             show this help\n"
      "      --version          show the version\n"
      "\n"
      "Exit status: 0 when files were found, 1 when none, 2 on an error or\n"
      "when --keep-going skipped a file, 130 when interrupted.\n";
  text += system_notes;
  return text;
}

namespace {

// One accepted option. long_name has no dashes and is also the key that Apply compares, so the two
// spellings must match exactly.
struct OptionInfo {
  const char* long_name;
  // 0 when the option has a long form only.
  char short_name;
  bool takes_value;
};

// The '0' of print0 is the digit character, not the 0 that marks a missing short form. A row
// without a branch in Apply would be accepted and then do nothing.
constexpr OptionInfo kOptions[] = {
    {"name", 'n', true},      {"exclude", 'x', true},   {"min-size", 0, true},
    {"max-size", 0, true},    {"no-subdirs", 0, false}, {"content", 'c', true},
    {"hex", 0, false},        {"unicode", 0, false},    {"ignore-case", 'i', false},
    {"codepage", 0, true},    {"sort", 0, true},        {"output", 'o', true},
    {"table", 0, false},      {"print0", '0', false},   {"quiet", 'q', false},
    {"help", 0, false},       {"version", 0, false},    {"threads", 'j', true},
    {"keep-going", 0, false},
};

// Short options arrive here under their long name, so -n and --name share one branch. Values are
// stored as text without a check, and a repeated option overwrites the earlier one: "--name a
// --name b" leaves "b".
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
  else if (name == "keep-going") o.keep_going = true;
  else if (name == "help") o.help = true;
  else if (name == "version") o.version = true;
}

// An option word read: the option still to apply, and its value when the word holds it.
struct OptionWord {
  const OptionInfo* option = nullptr;  // none: the word's options are all applied
  // Unset differs from empty: "--name=" carries an empty value, while "--name" carries none and
  // takes the next word.
  std::optional<std::string> value;
};

// Only the whole name matches, so an abbreviation such as "quie" finds nothing. The pointer leads
// into the static table and stays valid.
const OptionInfo* LongOption(const std::string& name) {
  for (const OptionInfo& s : kOptions) {
    if (name == s.long_name) return &s;
  }
  return nullptr;
}

const OptionInfo* ShortOption(char c) {
  for (const OptionInfo& s : kOptions) {
    if (s.short_name && s.short_name == c) return &s;
  }
  return nullptr;
}

// "--name" or "--name=value".
Result<OptionWord> ReadLongOption(const std::string& a) {
  OptionWord word;
  std::string name = a.substr(2);
  // Only the first '=' divides the word: "--name=a=b" gives the name "name" and the value "a=b".
  // The value is copied out before the resize cuts it off.
  if (auto eq = name.find('='); eq != std::string::npos) {
    word.value = name.substr(eq + 1);
    name.resize(eq);
  }
  word.option = LongOption(name);
  if (!word.option) return Status::Failure("unknown option '" + a + "'");
  // Even an empty value counts, so "--hex=" is refused like "--hex=1".
  if (word.value && !word.option->takes_value) {
    return Status::Failure("option '--" + name + "' takes no value");
  }
  return word;
}

// Short options may be bundled (-q0); a value takes the rest or the next word. The options
// that take no value are applied here, up to the first one that takes a value.
Result<OptionWord> ReadShortOptions(const std::string& a, Options& options) {
  for (std::size_t j = 1; j < a.size(); ++j) {
    const OptionInfo* option = ShortOption(a[j]);
    if (!option) return Status::Failure(std::string("unknown option '-") + a[j] + "'");
    if (option->takes_value) {
      OptionWord word{option, std::nullopt};
      // The rest is taken as it stands: "-qnfoo" applies quiet and yields "foo" for name, and
      // "-n=foo" yields "=foo". After "-qn" the value stays unset.
      if (j + 1 < a.size()) word.value = a.substr(j + 1);
      return word;
    }
    Apply(options, option->long_name, {});
  }
  return OptionWord{};
}

}  // namespace

// Reads the words from left to right and stops at the first failure, so options applied before it
// are never returned.
Result<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::vector<std::string> positional;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty word count as the folder. The length test also ensures that a[1]
    // exists further down.
    if (options_done || a.size() < 2 || a[0] != '-') {
      positional.push_back(a);
      continue;
    }
    // Must come before ReadLongOption, which would reject the empty name. A second "--" is already
    // a positional word.
    if (a == "--") {
      options_done = true;
      continue;
    }
    Result<OptionWord> word = a[1] == '-' ? ReadLongOption(a) : ReadShortOptions(a, options);
    if (!word.ok()) return word.status();
    if (!word->option) continue;
    if (word->option->takes_value && !word->value) {
      if (i + 1 >= args.size()) {
        return Status::Failure(std::string("option '") + a + "' needs a value");
      }
      // The next word is consumed whatever it looks like: "--name --hex" looks for names with
      // "--hex" and leaves hex off.
      word->value = args[++i];
    }
    Apply(options, word->option->long_name, word->value.value_or(std::string()));
  }
  // Counted after the loop, so a bad option anywhere is reported ahead of a surplus folder.
  if (positional.size() > 1) return Status::Failure("only one FOLDER may be given");
  if (!positional.empty()) options.folder = positional[0];
  return options;
}

}  // namespace krevona::cli
