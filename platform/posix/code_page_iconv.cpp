// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Code pages through glibc iconv with transliteration.
//
// iconv's look-alikes come from the LC_CTYPE locale of the calling thread, and the
// program's own locale may be anything (C gives few or none), so every conversion runs
// under a fixed UTF-8 locale set for the thread only. Text is converted one character
// at a time: a look-alike of several characters ("OE" for a missing ligature, "->" for
// an arrow) is replaced by '?', so each character keeps one character of the page.
#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/utf8.h"
#include "platform/code_page.h"

namespace krevona {

namespace {

struct KnownPage {
  int number;
  const char* iconv_name;  // nullptr: "CP" + number
  std::size_t max_bytes;   // the most bytes one character of the page takes
};

// The pages a Windows system can report as its ANSI code page.
constexpr KnownPage kKnownPages[] = {
    {874, nullptr, 1},  {932, nullptr, 2},  {936, "GBK", 2},     {949, "UHC", 2},
    {950, "BIG5", 2},   {1250, nullptr, 1}, {1251, nullptr, 1},  {1252, nullptr, 1},
    {1253, nullptr, 1}, {1254, nullptr, 1}, {1255, nullptr, 1},  {1256, nullptr, 1},
    {1257, nullptr, 1}, {1258, nullptr, 1}, {65001, "UTF-8", 4},
};

// Runs a piece of code under the fixed UTF-8 locale and puts the thread's back after.
class ScopedLocale {
 public:
  explicit ScopedLocale(locale_t loc) : old_(loc ? uselocale(loc) : nullptr) {}
  ~ScopedLocale() {
    if (old_) uselocale(old_);
  }

 private:
  locale_t old_;
};

locale_t OpenUtf8Locale() {
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (locale_t loc = newlocale(LC_CTYPE_MASK, name, nullptr)) return loc;
  }
  return nullptr;
}

// True for iconv_open's failure value.
bool IsIconvFailure(iconv_t cd) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure as (iconv_t)-1
  return cd == reinterpret_cast<iconv_t>(-1);
}

// One pass of iconv over the whole input, then the flush: 0, or the errno of the part
// that did not convert. The flush always runs: the pages that compose (1255, 1258) hold
// the last letter back in case a combining mark follows, and give it out only there, so
// a pass that wrote nothing is not the end.
int Convert(iconv_t cd, std::string_view in, std::string& out) {
  out.clear();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  char buffer[64];
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  bool flushing = false;
  for (;;) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t r = flushing ? iconv(cd, nullptr, nullptr, &dst, &dst_left)
                                   : iconv(cd, &src, &src_left, &dst, &dst_left);
    const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
    out.append(buffer, dst - buffer);
    if (error == E2BIG) continue;  // the buffer is full: go on from where it stopped
    if (error != 0) return error;
    if (flushing) return 0;
    flushing = true;  // iconv succeeds only once the whole input is taken
  }
}

// Where glibc's tables and the system's own conversion on Windows part ways for a
// character the page has, the bytes Windows gives, so a text is the same bytes on both.
struct Override {
  int page;
  char32_t code_point;
  const char* bytes;
};
constexpr Override kOverrides[] = {
    // Big5 has these box-drawing characters twice; Windows writes the second form.
    {950, 0x2550, "\xF9\xF9"}, {950, 0x255E, "\xF9\xE9"}, {950, 0x2561, "\xF9\xEB"},
    {950, 0x256A, "\xF9\xEA"}, {1255, 0x05BA, "\xCA"},  // Hebrew point holam haser for vav, later
                                                        // added to the page
};

class IconvCodePage final : public CodePage {
 public:
  IconvCodePage(const KnownPage& page, iconv_t to_page, iconv_t from_page, locale_t loc)
      : number_(page.number),
        max_bytes_(page.max_bytes),
        to_page_(to_page),
        from_page_(from_page),
        locale_(loc) {}
  ~IconvCodePage() override {
    iconv_close(to_page_);
    iconv_close(from_page_);
    if (locale_) freelocale(locale_);
  }

  int Number() const override { return number_; }

  std::string FromUtf8(std::string_view text) const override {
    const ScopedLocale scoped(locale_);
    std::string out;
    std::string one;
    std::string converted;
    std::string back;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t start = pos;
      const char32_t cp = DecodeUtf8(text, pos);
      if (IsEscapedByte(cp)) {
        out.push_back('?');
        continue;
      }
      if (const char* bytes = OverrideOf(cp)) {
        out += bytes;
        continue;
      }
      one.assign(text.substr(start, pos - start));
      // A look-alike counts only when it reads back as exactly one character, and it
      // must be one character of the page: CP1258 would write a Vietnamese letter as its
      // base letter and a combining mark, which reads back as the letter.
      const bool converts = Convert(to_page_, one, converted) == 0 && !converted.empty() &&
                            converted.size() <= max_bytes_ &&
                            Convert(from_page_, converted, back) == 0 && CountCodePoints(back) == 1;
      if (cp >= 0x80 && cp <= 0x9F && !(converts && back == one) &&
          ByteUnused(static_cast<char>(cp), back)) {
        // A C1 control that the page lacks, where it leaves the byte of the same number
        // unused: Windows maps that byte and the control to each other. (Not in Big5
        // beyond 0x80: Windows reads 0x81 to 0xA0 as first bytes of user-defined
        // characters, which glibc leaves out.)
        out.push_back(static_cast<char>(cp));
      } else {
        out += converts ? converted : "?";
      }
    }
    return out;
  }

 private:
  const char* OverrideOf(char32_t cp) const {
    for (const Override& o : kOverrides) {
      if (o.page == number_ && o.code_point == cp) return o.bytes;
    }
    return nullptr;
  }

  // Whether the byte means nothing in the page: neither a character nor the first byte
  // of one.
  bool ByteUnused(char byte, std::string& scratch) const {
    if (number_ == 950 && static_cast<unsigned char>(byte) > 0x80) return false;
    return Convert(from_page_, std::string_view(&byte, 1), scratch) == EILSEQ;
  }

  static std::size_t CountCodePoints(std::string_view utf8) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
      DecodeUtf8(utf8, pos);
      ++n;
    }
    return n;
  }

  int number_;
  std::size_t max_bytes_;
  iconv_t to_page_;
  iconv_t from_page_;
  locale_t locale_;
};

}  // namespace

std::string DefaultCodePage() { return "1252"; }

std::string CodePageSetting(const std::optional<std::string>& from_command_line) {
  if (from_command_line) return *from_command_line;
  const char* env = std::getenv("KREVONA_CODEPAGE");
  if (env && *env) return env;
  return DefaultCodePage();
}

Result<std::unique_ptr<CodePage>> OpenCodePage(std::string_view number) {
  const KnownPage* page = nullptr;
  bool digits_only = !number.empty() && number.size() <= 6;
  for (const char c : number) digits_only = digits_only && c >= '0' && c <= '9';
  if (digits_only) {
    const int n = std::atoi(std::string(number).c_str());
    for (const KnownPage& p : kKnownPages) {
      if (p.number == n) page = &p;
    }
  }
  if (!page) {
    return Status::Failure("unknown code page \"" + std::string(number) +
                           "\" (known: 874, 932, 936, 949, 950, 1250 to 1258, 65001)");
  }
  const std::string name =
      page->iconv_name ? page->iconv_name : "CP" + std::to_string(page->number);
  const std::string translit = name + "//TRANSLIT";
  const iconv_t to_page = iconv_open(translit.c_str(), "UTF-8");
  if (IsIconvFailure(to_page)) {
    return Status::Failure("code page " + std::to_string(page->number) +
                           " is not available: " + std::strerror(errno));
  }
  const iconv_t from_page = iconv_open("UTF-8", name.c_str());
  if (IsIconvFailure(from_page)) {
    Status failure = Status::Failure("code page " + std::to_string(page->number) +
                                     " is not available: " + std::strerror(errno));
    iconv_close(to_page);
    return failure;
  }
  return std::unique_ptr<CodePage>(
      std::make_unique<IconvCodePage>(*page, to_page, from_page, OpenUtf8Locale()));
}

}  // namespace krevona
