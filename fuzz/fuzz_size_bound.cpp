// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The size fields: the parser against a reference reading of the rules, the integers of
// every base written in the forms a pasted text may take, and the two bounds as the file
// filter applies them.
//
// Input: a byte choosing how the first text is made, then the minimum and maximum texts
// and a file size. Choice 0 takes the first text as it is; otherwise the text is written
// from a 32-bit value with blanks, a sign and a base prefix, and must read back as it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "search/file_filter.h"
#include "search/size_bound.h"

namespace krevona::fuzz {
namespace {

int DigitIn(char c, int base) {
  int d = 99;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// Blanks and tabs, a sign, a base prefix, at least one digit of the base and nothing
// after the digits; the value from -2^31 to 2^31 - 1.
std::optional<int32_t> RefParse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  const std::string_view rest = text.substr(i);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    i += 2;
  } else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
    base = 16;
    ++i;
  } else if (rest.starts_with("%")) {
    base = 2;
    ++i;
  } else if (rest.starts_with("&")) {
    base = 8;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitIn(text[i], base);
    if (d < 0) return std::nullopt;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (magnitude > (uint64_t{1} << 32)) magnitude = uint64_t{1} << 32;  // out of range anyway
  }
  const int64_t value =
      negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// The digits of magnitude in base, with `zeros` leading zeros and letters in either case.
std::string Digits(uint64_t magnitude, int base, std::size_t zeros, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string reversed;
  do {
    reversed += digits[magnitude % static_cast<unsigned>(base)];
    magnitude /= static_cast<unsigned>(base);
  } while (magnitude != 0);
  return std::string(zeros, '0') + std::string(reversed.rbegin(), reversed.rend());
}

// A text that must read as value: blanks, a sign, a prefix and leading zeros chosen by the
// input.
std::string WrittenForm(FuzzInput& in, int32_t value) {
  std::string text;
  for (std::size_t n = in.Number(3); n > 0; --n) text += in.Flag() ? '\t' : ' ';
  const bool negative = value < 0;
  if (negative) {
    text += '-';
  } else if (in.Flag()) {
    text += '+';
  }
  static constexpr struct {
    const char* prefix;
    int base;
  } kForms[] = {{"", 10},   {"$", 16},  {"x", 16}, {"X", 16},
                {"0x", 16}, {"0X", 16}, {"%", 2},  {"&", 8}};
  const auto& form = kForms[in.Number(7)];
  text += form.prefix;
  const uint64_t magnitude = negative
                                 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(value))
                                 : static_cast<uint64_t>(value);
  return text + Digits(magnitude, form.base, in.Number(3), in.Flag());
}

std::string Describe(std::string_view text) { return "size text " + Quoted(text); }

// The parser's two forms against the reference.
void CheckParse(std::string_view text) {
  const std::optional<int32_t> want = RefParse(text);
  const std::optional<int32_t> got = TryParseSizeBound(text);
  Check(got == want, Describe(text) + " gave " + (got ? std::to_string(*got) : "nothing") +
                         ", want " + (want ? std::to_string(*want) : "nothing"));
  try {
    Check(ParseSizeBound(text) == want, Describe(text) + ": ParseSizeBound");
  } catch (const InvalidIntegerError& e) {
    Check(!want, Describe(text) + " raised");
    std::string message = "\"" + std::string(text) + "\" is an invalid integer";
    message.resize(std::min(message.size(), message.find('\0')));
    Check(e.what() == message, Describe(text) + ": message " + Quoted(e.what()));
  }
}

// Both bounds as the file filter tests them: the minimum first (a file it drops never
// reaches the maximum), a bound equal to the size passes, an empty field is no bound, and
// a field that does not parse raises its error when a file reaches it.
void CheckBounds(const std::string& min_text, const std::string& max_text, int64_t size) {
  // The answer, or nothing and the text of the field whose error comes.
  std::optional<bool> want = true;
  std::string bad;
  for (const std::string* field : {&min_text, &max_text}) {
    if (field->empty()) continue;
    const std::optional<int32_t> bound = RefParse(*field);
    if (!bound) {
      want.reset();
      bad = *field;
      break;
    }
    if (field == &min_text ? *bound > size : *bound < size) {
      want = false;
      break;
    }
  }
  FixedCriteria criteria;
  criteria.min_size = min_text;
  criteria.max_size = max_text;
  FileFilter filter;
  const std::string what =
      "bounds " + Quoted(min_text) + " to " + Quoted(max_text) + " for " + std::to_string(size);
  std::optional<bool> got;
  try {
    got = filter.PassesBeforeContent(criteria, "name", size);
  } catch (const InvalidIntegerError& e) {
    std::string message = "\"" + bad + "\" is an invalid integer";
    message.resize(std::min(message.size(), message.find('\0')));
    Check(e.what() == message, what + ": message " + Quoted(e.what()));
  }
  Check(got == want, what);
  Check(filter.TryPassesBeforeContent(criteria, "name", size) == want, what + " (try)");
}

}  // namespace
}  // namespace krevona::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace krevona::fuzz;
  FuzzInput in(data, size);
  const uint8_t choice = in.Byte();
  std::string min_text;
  if (choice % 4 == 0) {
    min_text = in.Text();
  } else {
    const auto value = static_cast<int32_t>(static_cast<uint32_t>(in.Number(UINT32_MAX)));
    min_text = WrittenForm(in, value);
    Check(krevona::TryParseSizeBound(min_text) == value,
          "written form " + Quoted(min_text) + " of " + std::to_string(value));
  }
  const std::string max_text = in.Text();
  const auto file_size = static_cast<int64_t>(in.Number(UINT64_MAX) >> (in.Byte() % 64));
  CheckParse(min_text);
  CheckParse(max_text);
  CheckBounds(min_text, max_text, file_size);
  return 0;
}
