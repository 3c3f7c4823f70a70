// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The content setup of every mode and code page, and the content test over random file
// bytes read in random pieces, against a naive search of the same bytes.
//
// The needles are checked against reference encodings (UTF-16 both ways, UTF-8, the hex
// bytes); a code page's bytes are checked to be its bytes for each character in turn,
// one byte per character in the single-byte pages. Needles a mode does not set must keep
// what they held. The file is head + a run of one filler byte + tail, so it can span
// several 40960-byte blocks, and one of the mode's needles may be planted into it, each
// byte in either case form. The matcher, the one-needle scans and the in-memory searches
// must all agree with the naive search, with the vector filters the input chooses.
//
// Input: a byte of check boxes and options, the code page, the content text and how often
// it repeats, the read sizes, the vector filters, the filler, where to plant, the head,
// and the tail (the rest).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/reference_utf8.h"
#include "platform/code_page.h"
#include "search/byte_search.h"
#include "search/case_map.h"
#include "search/content_matcher.h"
#include "search/file_scan.h"
#include "search/needles.h"
#include "search/run_hooks.h"
#include "search/stop_flag.h"

namespace krevona::fuzz {
namespace {

struct KnownPage {
  int number;
  bool single_byte;
};
constexpr KnownPage kPages[] = {
    {874, true},  {932, false}, {936, false}, {949, false}, {950, false},
    {1250, true}, {1251, true}, {1252, true}, {1253, true}, {1254, true},
    {1255, true}, {1256, true}, {1257, true}, {1258, true}, {65001, false},
};
constexpr std::size_t kPageCount = sizeof kPages / sizeof kPages[0];

// Opened once: a code page holds two iconv descriptors and a locale.
const CodePage& Page(std::size_t index) {
  static std::array<std::unique_ptr<CodePage>, kPageCount> pages;
  if (!pages[index]) {
    Result<std::unique_ptr<CodePage>> opened = OpenCodePage(std::to_string(kPages[index].number));
    Check(opened.ok(),
          "code page " + std::to_string(kPages[index].number) + ": " + opened.message());
    pages[index] = std::move(*opened);
  }
  return *pages[index];
}

// ---- Reference encodings -----------------------------------------------------------

// UTF-16 code units of text, U+FFFD for each ill-formed byte, high or low byte first.
std::string RefUtf16(std::string_view text, bool big_endian) {
  std::string out;
  const auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += big_endian ? hi : lo;
    out += big_endian ? lo : hi;
  };
  for (const RefChar& c : RefChars(text)) {
    const char32_t cp = c.valid ? c.cp : 0xFFFD;
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string RefHexDigits(std::string_view text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsHexDigit);
  return digits;
}

std::string RefHexPairs(std::string_view digits) {
  std::string out;
  for (std::size_t k = 0; k + 1 < digits.size(); k += 2) {
    if (!out.empty()) out += ' ';
    out += digits.substr(k, 2);
  }
  return out;
}

std::string RefHexBytes(std::string_view text) {
  const std::string digits = RefHexDigits(text);
  std::string out;
  for (std::size_t k = 0; k + 1 < digits.size(); k += 2) {
    out += static_cast<char>(std::stoi(digits.substr(k, 2), nullptr, 16));
  }
  return out;
}

// A code page's bytes for text must be its bytes for each character in turn, at least
// one byte each, exactly one in a single-byte page; ASCII stays itself, an ill-formed
// byte becomes "?", and the UTF-8 page gives every well-formed character back unchanged.
// Each distinct character is converted and checked once.
void CheckCodePageText(std::size_t page, std::string_view text, const std::string& bytes) {
  const CodePage& cp = Page(page);
  const auto what = [&] {
    return "code page " + std::to_string(kPages[page].number) + " for " + Quoted(text);
  };
  std::map<std::string, std::string, std::less<>> pieces;
  std::string joined;
  for (std::size_t pos = 0; pos < text.size();) {
    const RefChar c = RefCharAt(text, pos);
    const std::string_view one = text.substr(pos, c.len);
    pos += c.len;
    if (const auto known = pieces.find(one); known != pieces.end()) {
      joined += known->second;
      continue;
    }
    const std::string piece = cp.FromUtf8(one);
    const bool ascii = c.valid && c.cp >= 0x20 && c.cp < 0x7F;
    if (piece.empty() || piece.size() > (kPages[page].single_byte ? 1U : 4U) ||
        (!c.valid && piece != "?") || (ascii && piece != one) ||
        (c.valid && kPages[page].number == 65001 && piece != one)) {
      Fail(what() + ": character " + Quoted(one) + " gave " + Quoted(piece));
    }
    pieces.emplace(one, piece);
    joined += piece;
  }
  if (bytes != joined) Fail(what() + ": " + Quoted(bytes) + ", by character " + Quoted(joined));
}

// ---- The needles ---------------------------------------------------------------------

// A needle the mode must leave alone holds this.
const std::string kKept = "\x01kept\x02";

struct Pattern {
  std::string lower, upper;  // upper == lower for an exact needle
};

// The needles a mode sets, checked against the references; the patterns its content
// test scans for, in order.
std::vector<Pattern> CheckNeedles(const ContentSearch& s, std::string_view text, std::size_t page) {
  const std::string what = "mode " + std::to_string(s.mode) + " text " + Quoted(text);
  bool sets[6] = {};  // code page, its upper, UTF-16LE, its upper, UTF-8, its upper
  std::vector<Pattern> patterns;
  switch (s.mode) {
    case smUnicode:
      Check(s.code_page_needle == RefUtf16(text, true), what + ": UTF-16BE");
      Check(s.utf16le_needle == RefUtf16(text, false), what + ": UTF-16LE");
      Check(s.utf8_needle == text, what + ": UTF-8");
      sets[0] = sets[2] = sets[4] = true;
      patterns = {{s.code_page_needle, s.code_page_needle},
                  {s.utf16le_needle, s.utf16le_needle},
                  {s.utf8_needle, s.utf8_needle}};
      break;
    case smUnicodeIgnoreCase: {
      const std::string lower = LowerText(text);
      const std::string upper = UpperText(text);
      Check(s.code_page_needle == RefUtf16(lower, true), what + ": lower UTF-16BE");
      Check(s.code_page_needle_upper == RefUtf16(upper, true), what + ": upper UTF-16BE");
      Check(s.utf16le_needle == RefUtf16(lower, false), what + ": lower UTF-16LE");
      Check(s.utf16le_needle_upper == RefUtf16(upper, false), what + ": upper UTF-16LE");
      Check(s.utf8_needle == lower, what + ": lower UTF-8");
      Check(s.utf8_needle_upper == upper, what + ": upper UTF-8");
      std::fill(std::begin(sets), std::end(sets), true);
      patterns = {{s.code_page_needle, s.code_page_needle_upper},
                  {s.utf16le_needle, s.utf16le_needle_upper},
                  {s.utf8_needle, s.utf8_needle_upper}};
      break;
    }
    case smIgnoreCase:
      CheckCodePageText(page, LowerText(text), s.code_page_needle);
      CheckCodePageText(page, UpperText(text), s.code_page_needle_upper);
      sets[0] = sets[1] = true;
      patterns = {{s.code_page_needle, s.code_page_needle_upper}};
      break;
    case smPlain:
      CheckCodePageText(page, text, s.code_page_needle);
      sets[0] = true;
      patterns = {{s.code_page_needle, s.code_page_needle}};
      break;
    case smHex:
      Check(s.code_page_needle == RefHexBytes(text), what + ": hex bytes");
      sets[0] = true;
      patterns = {{s.code_page_needle, s.code_page_needle}};
      break;
    case smNameOnly: break;
  }
  const std::string* needles[] = {&s.code_page_needle, &s.code_page_needle_upper,
                                  &s.utf16le_needle,   &s.utf16le_needle_upper,
                                  &s.utf8_needle,      &s.utf8_needle_upper};
  for (std::size_t k = 0; k < 6; ++k) {
    if (!sets[k]) Check(*needles[k] == kKept, what + ": needle " + std::to_string(k) + " changed");
  }
  for (const Pattern& p : patterns) Check(!p.lower.empty(), what + ": empty needle");
  return patterns;
}

// ---- The file ------------------------------------------------------------------------

// Gives the file in pieces of the chosen sizes, in turn.
class PieceReader final : public FileReader {
 public:
  PieceReader(const std::string& content, const std::vector<std::size_t>& pieces)
      : content_(content), pieces_(pieces) {}
  std::ptrdiff_t Read(void* buf, std::size_t n) override {
    n = std::min({n, pieces_[reads_++ % pieces_.size()], content_.size() - pos_});
    std::copy_n(content_.data() + pos_, n, static_cast<char*>(buf));
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  int64_t Size() override { return static_cast<int64_t>(content_.size()); }

 private:
  const std::string& content_;
  const std::vector<std::size_t>& pieces_;
  std::size_t pos_ = 0;
  std::size_t reads_ = 0;
};

class OneFileFolder final : public Folder {
 public:
  OneFileFolder(const std::string& content, const std::vector<std::size_t>& pieces)
      : content_(content), pieces_(pieces) {}
  bool Next(DirEntry& /*entry*/) override { return false; }
  bool Stat(std::string_view /*name*/, FileInfo& /*info*/) override { return false; }
  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    return Status::Failure("Not a directory", std::string(name));
  }
  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view /*name*/) override {
    return std::unique_ptr<FileReader>(std::make_unique<PieceReader>(content_, pieces_));
  }
  FolderId Id() const override { return {}; }

 private:
  const std::string& content_;
  const std::vector<std::size_t>& pieces_;
};

// Whether the pattern matches at i: each byte equals the lower or, where the upper
// needle reaches, the upper needle's byte. The naive searches are left out of the
// fuzzer's coverage: their comparisons would only slow it down.
__attribute__((no_sanitize("coverage"))) bool RefMatchAt(const Pattern& p, std::string_view bytes,
                                                         std::size_t i) {
  if (i + p.lower.size() > bytes.size()) return false;
  for (std::size_t j = 0; j < p.lower.size(); ++j) {
    const char b = bytes[i + j];
    if (b != p.lower[j] && (j >= p.upper.size() || b != p.upper[j])) return false;
  }
  return true;
}

__attribute__((no_sanitize("coverage"))) std::ptrdiff_t RefFind(const Pattern& p,
                                                                std::string_view bytes) {
  for (std::size_t i = 0; i + p.lower.size() <= bytes.size(); ++i) {
    if (RefMatchAt(p, bytes, i)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// ---- One case --------------------------------------------------------------------

struct Case {
  ContentFields fields;
  bool size_known = false;  // the file's size is handed in, or the reader is asked
  std::size_t page = 0;
  std::vector<std::size_t> pieces;  // the sizes reads give, in turn
  int vector_filters = 2;
  std::size_t filler_size = 0;
  char filler = 0;
  bool plant = false;
  std::size_t plant_at = 0, plant_which = 0;
  std::string case_bits;  // per planted byte: the upper needle's byte instead
  std::string head, tail;
};

Case ReadCase(FuzzInput& in) {
  Case c;
  const uint8_t boxes = in.Byte();
  c.fields.hex = (boxes & 1) != 0;
  c.fields.unicode = (boxes & 2) != 0;
  c.fields.ignore_case = (boxes & 4) != 0;
  c.size_known = (boxes & 8) != 0;
  c.page = in.Number(kPageCount - 1);
  c.fields.text = in.Text();
  // A needle of up to 60000 bytes, for patterns longer than a block.
  const std::size_t repeats = 1 + in.Number(255) * in.Number(255);
  if (!c.fields.text.empty() && c.fields.text.size() * repeats <= 60000) {
    std::string repeated;
    for (std::size_t k = 0; k < repeats; ++k) repeated += c.fields.text;
    c.fields.text = repeated;
  }
  // Sizes of four scales, so that small files and reads are as common as large ones.
  const auto scaled = [&in] {
    static constexpr std::size_t kScales[] = {16, 512, 2 * kScanBlock, 100000};
    return in.Number(kScales[in.Byte() % 4]);
  };
  for (std::size_t n = 1 + in.Number(3); n > 0; --n) c.pieces.push_back(1 + scaled());
  c.vector_filters = static_cast<int>(in.Number(2));
  c.filler_size = scaled();
  c.filler = static_cast<char>(in.Byte());
  c.plant = in.Flag();
  c.plant_at = in.Number(UINT32_MAX);
  c.plant_which = in.Byte();
  c.case_bits = in.Text();
  c.head = in.Text();
  c.tail = in.Rest();
  return c;
}

// The content setup of the case, checked; the patterns of its mode.
std::vector<Pattern> CheckSetup(const Case& c, ContentSearch& search) {
  search.code_page_needle = search.code_page_needle_upper = kKept;
  search.utf16le_needle = search.utf16le_needle_upper = kKept;
  search.utf8_needle = search.utf8_needle_upper = kKept;
  const ContentFields& f = c.fields;
  const std::string shown = PrepareContentSearch(search, f, Page(c.page));
  const std::string what = "text " + Quoted(f.text);
  const std::string want_shown = f.hex ? RefHexPairs(RefHexDigits(f.text)) : f.text;
  Check(shown == want_shown, what + ": field becomes " + Quoted(shown));
  SearchMode want_mode = smPlain;
  if (f.hex) want_mode = smHex;
  else if (f.unicode) want_mode = f.ignore_case ? smUnicodeIgnoreCase : smUnicode;
  else if (f.ignore_case) want_mode = smIgnoreCase;
  if (shown.empty()) want_mode = smNameOnly;
  Check(search.mode == want_mode, what + ": mode " + std::to_string(search.mode));
  return CheckNeedles(search, shown, c.page);
}

// head + filler + tail, with one of the patterns planted when the case asks for it.
std::string MakeFile(const Case& c, const std::vector<Pattern>& patterns) {
  std::string file = c.head + std::string(c.filler_size, c.filler) + c.tail;
  if (!c.plant || patterns.empty()) return file;
  const Pattern& p = patterns[c.plant_which % patterns.size()];
  std::string planted = p.lower;
  const std::size_t bits = 8 * c.case_bits.size();
  for (std::size_t j = 0; bits > 0 && j < planted.size() && j < p.upper.size(); ++j) {
    const std::size_t bit = j % bits;
    if ((c.case_bits[bit / 8] >> (bit % 8)) & 1) planted[j] = p.upper[j];
  }
  file.insert(c.plant_at % (file.size() + 1), planted);
  return file;
}

// The content test, the one-pattern scans and the in-memory searches against the naive
// search.
void CheckScans(const Case& c, const ContentSearch& search, const std::vector<Pattern>& patterns,
                const std::string& file) {
  std::vector<std::ptrdiff_t> first_at;  // per pattern
  bool want = patterns.empty();
  for (const Pattern& p : patterns) {
    first_at.push_back(RefFind(p, file));
    want = want || first_at.back() >= 0;
  }
  StopFlag stop;
  WalkProgress progress;
  const ScanContext context(stop, nullptr, progress);
  OneFileFolder folder(file, c.pieces);
  FileInfo info;
  info.is_regular = true;
  info.size = c.size_known ? static_cast<int64_t>(file.size()) : 0;
  LimitVectorFilters(c.vector_filters);
  const std::string where = "text " + Quoted(c.fields.text) + " in " + std::to_string(file.size()) +
                            " bytes, vector filters " + std::to_string(c.vector_filters);
  ContentMatcher matcher(search);
  Check(matcher.FileMatchesContent(folder, "f", "/f", info, context) == want,
        where + ": content test");
  for (std::size_t k = 0; k < patterns.size(); ++k) {
    const Pattern& p = patterns[k];
    const std::ptrdiff_t at = first_at[k];
    const bool exact = p.lower == p.upper;
    const bool scanned = exact ? FindInFile(folder, "f", "/f", p.lower, context)
                               : FindInFileNoCase(folder, "f", "/f", p.lower, p.upper, context);
    Check(scanned == (at >= 0), where + ": scan for " + Quoted(p.lower) + "/" + Quoted(p.upper));
    const std::ptrdiff_t found =
        exact ? FindBytes(p.lower, file) : FindBytesNoCase(p.lower, p.upper, file);
    Check(found == at,
          where + ": FindBytes gave " + std::to_string(found) + ", want " + std::to_string(at));
  }
  LimitVectorFilters(2);
}

}  // namespace
}  // namespace krevona::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace krevona::fuzz;
  FuzzInput in(data, size);
  const Case c = ReadCase(in);
  krevona::ContentSearch search;
  const std::vector<Pattern> patterns = CheckSetup(c, search);
  const std::string file = MakeFile(c, patterns);
  // The naive search costs bytes x needle length; past this it adds time, not cases.
  for (const Pattern& p : patterns) {
    if (p.lower.size() * file.size() > (std::size_t{1} << 23)) return 0;
  }
  CheckScans(c, search, patterns, file);
  return 0;
}
