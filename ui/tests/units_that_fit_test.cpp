/*
 * Runs UnitsThatFit over a table of cuts, each row a test of its own named by the row, then checks
 * IsHighSurrogate at both ends of its range; a failure prints the text's code units.
 */
#include "ui/units_that_fit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace harusem {
namespace {

using namespace std::string_view_literals;

struct Cut {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::u16string_view text;
  std::size_t limit;
  // Counted in UTF-16 code units, as `limit` is: 😀 counts as two.
  std::size_t fits;
};

// GoogleTest shows each code unit that is no ASCII character by its number, so that a failure
// shows which halves of a pair were there.
std::string Shown(std::u16string_view text) { return testing::PrintToString(std::u16string(text)); }

void PrintTo(const Cut& cut, std::ostream* out) {
  *out << cut.name << ": " << Shown(cut.text) << " in a box of " << cut.limit;
}

// "ab😀cd" is a, b, D83D, DE00, c, d: a limit of 3 would end on D83D, so 2 fit; a limit of 4 ends
// on DE00 and keeps 4. Literals are split before "cd" because c and d would otherwise continue the
// hexadecimal escape.
const Cut kCuts[] = {
    {"empty", u""sv, 4, 0},
    {"shorter_than_the_limit", u"1990"sv, 1'024, 4},
    {"exactly_the_limit", u"1990"sv, 4, 4},
    {"one_over_the_limit", u"19905"sv, 4, 4},
    {"a_limit_of_nothing", u"1990"sv, 0, 0},
    {"a_pair_across_the_limit_is_left_out_whole", u"ab😀cd"sv, 3, 2},
    {"a_pair_that_ends_at_the_limit_is_kept", u"ab😀cd"sv, 4, 4},
    {"a_pair_after_the_limit_is_left_out", u"ab😀cd"sv, 2, 2},
    {"a_pair_across_a_limit_of_one", u"😀"sv, 1, 0},
    {"a_second_half_alone_at_the_limit_is_kept",
     u"ab\xDE00"
     u"cd"sv,
     3, 3},
    {"a_first_half_alone_that_fits_is_kept", u"ab\xD83D"sv, 3, 3},
    {"a_first_half_alone_across_the_limit_is_left_out",
     u"ab\xD83D"
     u"cd"sv,
     3, 2},
    {"hangul", u"하루셈"sv, 2, 2},
};

class UnitsThatFitCut : public testing::TestWithParam<Cut> {};

TEST_P(UnitsThatFitCut, KeepsTheFirstUnitsUpToACharacterBoundary) {
  const Cut& cut = GetParam();
  EXPECT_EQ(UnitsThatFit(cut.text, cut.limit), cut.fits)
      << "kept " << Shown(cut.text.substr(0, UnitsThatFit(cut.text, cut.limit))) << ", expected "
      << Shown(cut.text.substr(0, cut.fits));
}

INSTANTIATE_TEST_SUITE_P(Texts, UnitsThatFitCut, testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsHighSurrogate, IsTheFirstHalfOfAPairAlone) {
  EXPECT_TRUE(IsHighSurrogate(0xD800));
  EXPECT_TRUE(IsHighSurrogate(0xDBFF));
  // The neighbours just outside the range: DC00 begins the second halves.
  EXPECT_FALSE(IsHighSurrogate(0xDC00));
  EXPECT_FALSE(IsHighSurrogate(0xD7FF));
  EXPECT_FALSE(IsHighSurrogate(u'7'));
}

}  // namespace
}  // namespace harusem
