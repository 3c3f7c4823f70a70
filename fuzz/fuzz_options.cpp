// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The command-line options: any argument list parses or fails with a message, and the
// options a list gives are given again by the same options written out in each form
// (long with "=", long and short with the value as the next word, short with the value
// attached, flags bundled), with the folder after "--".
//
// Input: the arguments, one text each.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/options.h"
#include "fuzz/fuzz_input.h"

namespace krevona::fuzz {
namespace {

using cli::Options;

auto Fields(const Options& o) {
  return std::tie(o.folder, o.name, o.exclude, o.min_size, o.max_size, o.subdirs, o.content, o.hex,
                  o.unicode, o.ignore_case, o.codepage, o.sort, o.output, o.threads, o.table,
                  o.print0, o.quiet, o.help, o.version);
}

std::string Describe(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += " " + Quoted(a);
  return out;
}

// How an option with a value is written out.
enum class Form { kLongEquals, kLongNextWord, kShortNextWord, kShortAttached };

struct ValueOption {
  const char* long_name;
  char short_name;  // 0: none
  std::optional<std::string> value;
};

std::vector<std::string> WrittenOut(const Options& o, Form form) {
  const ValueOption values[] = {
      {"name", 'n', o.name},       {"exclude", 'x', o.exclude}, {"min-size", 0, o.min_size},
      {"max-size", 0, o.max_size}, {"content", 'c', o.content}, {"codepage", 0, o.codepage},
      {"sort", 0, o.sort},         {"output", 'o', o.output},   {"threads", 'j', o.threads},
  };
  std::vector<std::string> args;
  for (const ValueOption& v : values) {
    if (!v.value) continue;
    const std::string long_form = std::string("--") + v.long_name;
    if (form == Form::kLongEquals) {
      args.push_back(long_form + "=" + *v.value);
    } else if (v.short_name && form == Form::kShortAttached && !v.value->empty()) {
      args.push_back(std::string("-") + v.short_name + *v.value);
    } else {
      args.push_back(v.short_name && form != Form::kLongNextWord ? std::string("-") + v.short_name
                                                                 : long_form);
      args.push_back(*v.value);
    }
  }
  // The flags, bundled where they have a short form.
  std::string bundle = "-";
  const auto flag = [&](bool on, const char* long_name, char short_name) {
    if (!on) return;
    if (short_name && form != Form::kLongEquals) bundle += short_name;
    else args.push_back(std::string("--") + long_name);
  };
  flag(!o.subdirs, "no-subdirs", 0);
  flag(o.hex, "hex", 0);
  flag(o.unicode, "unicode", 0);
  flag(o.ignore_case, "ignore-case", 'i');
  flag(o.table, "table", 0);
  flag(o.print0, "print0", '0');
  flag(o.quiet, "quiet", 'q');
  flag(o.help, "help", 0);
  flag(o.version, "version", 0);
  if (bundle.size() > 1) args.push_back(bundle);
  args.emplace_back("--");
  args.push_back(o.folder);
  return args;
}

}  // namespace
}  // namespace krevona::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace krevona::fuzz;
  FuzzInput in(data, size);
  std::vector<std::string> args;
  while (!in.empty() && args.size() < 24) args.push_back(in.Text());
  const krevona::Result<Options> parsed = krevona::cli::ParseOptions(args);
  if (!parsed.ok()) {
    Check(!parsed.message().empty(), "a failure without a message:" + Describe(args));
    return 0;
  }
  for (const Form form :
       {Form::kLongEquals, Form::kLongNextWord, Form::kShortNextWord, Form::kShortAttached}) {
    const std::vector<std::string> again = WrittenOut(*parsed, form);
    const krevona::Result<Options> reparsed = krevona::cli::ParseOptions(again);
    Check(reparsed.ok(), "written out, refused: " + reparsed.message() + ":" + Describe(again));
    Check(Fields(*reparsed) == Fields(*parsed),
          "written out, other options:" + Describe(again) + " from" + Describe(args));
  }
  return 0;
}
