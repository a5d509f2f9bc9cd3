#include "daycount/read_number.h"

#include <array>
#include <charconv>
#include <string>
#include <system_error>

namespace daycount {
namespace {

// Stands in for every character that can be part of no number, so that the grammar check
// below rejects it without having to know what it was.
constexpr char kForeign = '?';
constexpr char kBlank = ' ';

struct Spelling {
  std::string_view utf8;
  char ascii;
};

// The non-ASCII characters a reader accepts, each with the ASCII character it stands for.
constexpr std::array kWideSpellings = {
    Spelling{"\u00A0", kBlank}, Spelling{"\u3000", kBlank}, Spelling{"\uFF0B", '+'},
    Spelling{"\uFF0D", '-'},    Spelling{"\uFF0E", '.'},    Spelling{"\uFF10", '0'},
    Spelling{"\uFF11", '1'},    Spelling{"\uFF12", '2'},    Spelling{"\uFF13", '3'},
    Spelling{"\uFF14", '4'},    Spelling{"\uFF15", '5'},    Spelling{"\uFF16", '6'},
    Spelling{"\uFF17", '7'},    Spelling{"\uFF18", '8'},    Spelling{"\uFF19", '9'},
};

// Rewrites the text in ASCII: blanks become one kind of blank, full-width forms their ASCII
// twins, and anything else outside ASCII kForeign, one per byte. Matching whole encoded
// sequences is enough: in UTF-8 no character's encoding occurs inside another's.
std::string ToAscii(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\t') {
      ascii += kBlank;
      ++at;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      ascii += c;
      ++at;
      continue;
    }
    const std::string_view rest = text.substr(at);
    char replacement = kForeign;
    std::size_t length = 1;
    for (const Spelling& spelling : kWideSpellings) {
      if (rest.starts_with(spelling.utf8)) {
        replacement = spelling.ascii;
        length = spelling.utf8.size();
        break;
      }
    }
    ascii += replacement;
    at += length;
  }
  return ascii;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits starting at `at`; returns where it ends.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// True for an optional sign, digits, and an optional point followed by digits.
bool IsPlainDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t integerEnd = SkipDigits(text, at);
  if (integerEnd == at) return false;
  if (integerEnd == text.size()) return true;
  if (text[integerEnd] != '.') return false;
  const std::size_t fractionEnd = SkipDigits(text, integerEnd + 1);
  return fractionEnd > integerEnd + 1 && fractionEnd == text.size();
}

}  // namespace

std::optional<double> ReadNumber(std::string_view boxText) {
  const std::string ascii = ToAscii(boxText);
  std::string_view number = TrimBlanks(ascii);
  if (!IsPlainDecimal(number)) return std::nullopt;

  // from_chars takes no leading '+'; the sign it does take, '-', it keeps.
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace daycount
