// The exact evaluator on big rationals that the calculator is compared
// with: known values, the errors it must demand, and its rounding.
#include "exact_reference.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

using reference::evaluate;
using reference::outcome;

struct reference_case {
  const char* entry;
  outcome kind;
  int dimension;
  const char* value;  // exact, as GMP writes a rational
};

class exact_reference_test : public ::testing::TestWithParam<reference_case> {};

TEST_P(exact_reference_test, evaluates) {
  const auto& c = GetParam();
  const auto r = evaluate(c.entry);
  ASSERT_EQ(r.kind, c.kind) << r.why;
  if (c.kind != outcome::value) return;
  ASSERT_EQ(r.value.size(), std::string(c.value) == "0" ? 0u : 1u);
  if (!r.value.empty()) {
    EXPECT_EQ(r.value.begin()->first, c.dimension);
    EXPECT_EQ(r.value.begin()->second, mpq_class(c.value));
  }
}

INSTANTIATE_TEST_SUITE_P(
    entries, exact_reference_test,
    ::testing::Values(
        reference_case{"3_1/2 + 1", outcome::value, 0, "9/2"},
        reference_case{"8 \xC3\xB7 4 \xC3\x97 2", outcome::value, 0, "4"},
        reference_case{"- 2^2", outcome::value, 0, "-4"}, reference_case{"2^3^2", outcome::value, 0, "64"},
        reference_case{"2^-3 - 0.125", outcome::value, 0, "0"},
        reference_case{"1 - (10^23) - 5", outcome::value, 0, "-100000000000000000000004"},
        reference_case{"5!\xE2\x80\xB2!3!\xE2\x80\xB3! + 2!\xE2\x80\xB2!10!\xE2\x80\xB3!", outcome::value, 1,
                       "12319/5000"},
        reference_case{"15!\xE2\x80\xB2! \xC3\x97 3!\xE2\x80\xB2!", outcome::value, 2, "1306449/312500"},
        reference_case{"1!ha! \xC3\xB7 2", outcome::value, 2, "5000"},
        reference_case{"5 \xC3\xB7 (2 - 2)", outcome::error, 0, ""},
        reference_case{"5 \xC3\xB7 2!m!", outcome::error, 0, ""},
        reference_case{"6 \xC3\xB7 (1!m! + 1)", outcome::error, 0, ""},
        reference_case{"1/0", outcome::error, 0, ""}, reference_case{"1.2.3", outcome::error, 0, ""},
        reference_case{".", outcome::error, 0, ""}, reference_case{"-.", outcome::error, 0, ""},
        reference_case{"(+)", outcome::error, 0, ""}, reference_case{" ", outcome::unsupported, 0, ""}));

TEST(exact_rounding, rounds_once_halves_away_from_zero) {
  using reference::rounded;
  EXPECT_EQ(rounded(mpq_class(1, 8), 2), mpq_class(13, 100));
  EXPECT_EQ(rounded(mpq_class(-1, 8), 2), mpq_class(-13, 100));
  EXPECT_EQ(rounded(mpq_class(1249, 10000), 2), mpq_class(3, 25));
  EXPECT_EQ(rounded(mpq_class(5, 2), 0), mpq_class(3));
}

}  // namespace
}  // namespace korvane
