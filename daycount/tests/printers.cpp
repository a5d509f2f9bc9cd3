/*
 * Turns the day count's values into text that a reader of a failed test can check. The `PrintTo`
 * overloads build on one another: the one for the facts hands over to the overload of the
 * alternative held, and the one for an outcome prints kind and icon through theirs and its texts
 * through `QuotedText`. That function moves through a text with `DecodeUtf8`, one character or one
 * bad byte at a time.
 */
#include "daycount/tests/printers.h"

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <variant>

#include "daycount/utf8.h"

namespace daycount {
namespace {

constexpr std::size_t kShownBytes = 512;

// The name of the enumerator valued `value`, or the type's name with the value when the
// enumeration has no such enumerator.
template <std::size_t N>
void PrintName(const std::string_view (&names)[N], std::string_view type, int value,
               std::ostream* out) {
  // `N` comes from the table itself, so a longer table widens the range; with three names, 3
  // prints as "Box(3)".
  if (value >= 0 && static_cast<std::size_t>(value) < N) {
    *out << names[value];
  } else {
    *out << type << "(" << value << ")";
  }
}

}  // namespace

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  std::string_view rest = text;
  // The limit is tested before a character is taken, so the last one shown is whole and may end
  // past byte 512.
  while (!rest.empty() && text.size() - rest.size() < kShownBytes) {
    const auto decoded = DecodeUtf8(rest);
    if (!decoded) {
      // Without the cast, a `char` that is signed would turn 0xC0 into FFFFFFC0.
      quoted += HexEscape("\\x", static_cast<unsigned char>(rest.front()), 2);
      rest.remove_prefix(1);
      continue;
    }
    const std::string escape = EscapeOf(decoded->codePoint);
    quoted += escape.empty() ? rest.substr(0, decoded->length) : std::string_view(escape);
    rest.remove_prefix(decoded->length);
  }
  quoted += '"';
  // Something is left only when the limit ended the loop; the number given is the size of the
  // whole text.
  if (!rest.empty()) quoted += "… (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

std::string IsoDate(std::chrono::year_month_day date) {
  const int year{date.year()};
  const unsigned month{date.month()};
  const unsigned day{date.day()};
  char text[48];
  // Both formats take an int and two unsigned values, so one argument list serves either.
  std::snprintf(text, sizeof text, date.ok() ? "%04d-%02u-%02u" : "(no date: %d, %u, %u)", year,
                month, day);
  return text;
}

void PrintTo(OutcomeKind kind, std::ostream* out) {
  // Indexed by the enumerator's value, so the names must stand in the order of the enumeration.
  constexpr std::string_view kNames[] = {"MissingInput", "Counted", "InvalidDate"};
  PrintName(kNames, "OutcomeKind", static_cast<int>(kind), out);
}

void PrintTo(IconKind icon, std::ostream* out) {
  if (icon == IconKind::Error) {
    *out << "Error";
  } else if (icon == IconKind::Information) {
    *out << "Information";
  } else {
    *out << "IconKind(" << static_cast<int>(icon) << ")";
  }
}

void PrintTo(Box box, std::ostream* out) {
  constexpr std::string_view kNames[] = {"year box", "month box", "day box"};
  PrintName(kNames, "Box", static_cast<int>(box), out);
}

void PrintTo(const DayCountOutcome& outcome, std::ostream* out) {
  *out << "{";
  PrintTo(outcome.kind, out);
  *out << ", text " << QuotedText(outcome.text) << ", title " << QuotedText(outcome.title)
       << ", icon ";
  PrintTo(outcome.icon, out);
  *out << "}";
}

void PrintTo(const EmptyBox&, std::ostream* out) { *out << "{an empty box}"; }

void PrintTo(const DayOfLife& facts, std::ostream* out) {
  *out << "{born " << IsoDate(facts.birthDate) << ", today " << IsoDate(facts.today) << ", day "
       << facts.dayNumber << "}";
}

void PrintTo(const BoxAtFault& facts, std::ostream* out) {
  *out << "{";
  PrintTo(facts.box, out);
  *out << " at fault, accepting " << facts.accepted.lowest << " to " << facts.accepted.highest
       << "}";
}

void PrintTo(const DayCountFacts& facts, std::ostream* out) {
  // Each alternative needs an overload of its own: one without would convert back to
  // `DayCountFacts`, and this function would call itself without end.
  std::visit([out](const auto& found) { PrintTo(found, out); }, facts);
}

}  // namespace daycount
