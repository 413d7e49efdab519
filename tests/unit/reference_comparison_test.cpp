// The calculator against the exact evaluator on big rationals: 100,000
// fixed-seed random entries (plain numbers and unit sums) under random
// settings must agree with exact arithmetic.
#include <gtest/gtest.h>

#include <random>

#include "comparison.h"
#include "shared_calculator.h"

namespace korvane {
namespace {

class reference_comparison : public testing::shared_calculator {};

// Under the sanitizers the calculator runs ten times slower; a tenth of the
// entries keeps that run short and the same seed covers the first ones.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kEntries = 10000;
#else
constexpr int kEntries = 100000;
#endif

TEST_F(reference_comparison, random_entries_agree_with_exact_arithmetic) {
  std::mt19937_64 random(20261223);
  int disagreements = 0;
  for (int k = 0; k < kEntries; ++k) {
    const std::string entry = reference::random_entry(random);
    const auto settings = reference::random_settings(random);
    const std::string problem = reference::compare_with_reference(app(), entry, settings);
    if (problem.empty()) continue;
    if (++disagreements <= 20)
      ADD_FAILURE() << "entry " << k << ": " << entry << " (places " << settings.decimal_places << ", step "
                    << settings.rounding_denominator << "): " << problem;
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace korvane
