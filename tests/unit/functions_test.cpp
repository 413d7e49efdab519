#include "shared_calculator.h"

namespace korvane {
namespace {

struct function_case {
  const char* name;
  bool radians;
  const char16_t* input;
  const char16_t* expected;
};

class functions : public testing::shared_calculator, public ::testing::WithParamInterface<function_case> {};

TEST_P(functions, replace_calls_by_their_values) {
  const auto& c = GetParam();
  app().mg_radians = c.radians;
  EXPECT_EQ(app().process_functions(c.input), text(c.expected));
}

constexpr bool kDegrees = false;
constexpr bool kRadians = true;

INSTANTIATE_TEST_SUITE_P(
    calls, functions,
    ::testing::Values(
        function_case{"sin_30_degrees", kDegrees, u"SIN(30)", u"1/2"},
        function_case{"cos_60_degrees", kDegrees, u"COS(60)", u"1/2"},
        function_case{"sin_45_degrees", kDegrees, u"SIN(45)", u"35355339/50000000"},
        function_case{"tan_45_degrees", kDegrees, u"TAN(45)", u"1"},
        function_case{"sin_180_degrees", kDegrees, u"SIN(180)", u"0"},
        function_case{"tan_90_degrees", kDegrees, u"TAN(90)", u"ERROR: TAN VALUE IS UNDEFINED"},
        function_case{"negative_value_stays_one_operand", kDegrees, u"2 × SIN( - 30)", u"2 × ( - 1/2)"},
        function_case{"sin_pi_radians", kRadians, u"SIN(3.14159265358979323846)", u"0"},
        function_case{"cos_0_radians", kRadians, u"COS(0)", u"1"},
        function_case{"tan_1_radian", kRadians, u"TAN(1)", u"38935193/25000000"},
        function_case{"root_of_a_fraction", kDegrees, u"√(9/4)", u"3/2"},
        function_case{"root_of_zero", kDegrees, u"√(0)", u"0"},
        function_case{"root_of_an_area", kDegrees, u"√(16x|2)", u"4x"},
        function_case{"root_of_a_fourth_power", kDegrees, u"√(16x|4)", u"4x|2"},
        function_case{"root_with_unit_raised_stays_whole", kDegrees, u"√(16x|4) ^ 2", u"(4x|2) ^ 2"},
        function_case{"root_inside_a_sum", kDegrees, u"1 + √(4) × 3", u"1 + 2 × 3"},
        function_case{"every_call_replaced", kDegrees, u"SIN(30) + COS(60)", u"1/2 + 1/2"},
        function_case{"ordinary_groups_left", kDegrees, u"(2) × (3)", u"(2) × (3)"},
        function_case{"negated_exponent_group_left", kDegrees, u"2 ^ -(2)", u"2 ^ -(2)"},
        function_case{"negative_root", kDegrees, u"√( - 4)", u"ERROR: NEGATIVE VALUE UNDER THE SQUARE ROOT"},
        function_case{"root_of_a_length", kDegrees, u"√(4x)",
                      u"ERROR: INCORRECT EXPRESSION UNDER THE SQUARE ROOT"},
        function_case{"sine_of_a_length", kDegrees, u"SIN(30x)", u"ERROR: INCORRECT FUNCTION PARAMETER"},
        function_case{"sum_argument", kDegrees, u"√(4x + 3)",
                      u"ERROR: NON-CALCULATED EXPRESSION UNDER THE SQUARE ROOT"},
        function_case{"cosine_of_a_sum", kDegrees, u"COS(1 + 2)",
                      u"ERROR: NON-CALCULATED EXPRESSION UNDER THE SQUARE ROOT"},
        function_case{"bad_fraction", kDegrees, u"SIN(1/0)", u"ERROR: INCORRECT FRACTION"},
        function_case{"overflowing_argument", kDegrees, u"√(1e999)", u"ERROR: VALUE OUT OF RANGE"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values of 1e21 and more read back in exponent notation; the exponent's
// sign is part of the number, not an operator between two terms.
TEST_F(functions, argument_in_exponent_notation_is_one_value) {
  auto& a = app();
  for (const char16_t* call : {u"SIN(1.5e+21)", u"COS(2e+22)", u"√(1e+22)"}) {
    SCOPED_TRACE(to_utf8(call));
    EXPECT_EQ(a.process_functions(call).find(u"ERROR"), text::npos);
  }
  EXPECT_EQ(a.process_functions(u"√(1e+22)"), u"100000000000");
  EXPECT_EQ(a.process_functions(u"COS(2e+22 + 3x)"),
            u"ERROR: NON-CALCULATED EXPRESSION UNDER THE SQUARE ROOT");
}

TEST_F(functions, display_valuef_writes_one_operand) {
  auto& a = app();
  EXPECT_EQ(a.display_valuef({0, 1}, 0, true), u"0");
  EXPECT_EQ(a.display_valuef({5, 1}, 0, true), u"5");
  EXPECT_EQ(a.display_valuef({7, 2}, 0, true), u"7/2");
  EXPECT_EQ(a.display_valuef({-1, 2}, 0, true), u"( - 1/2)");
  EXPECT_EQ(a.display_valuef({-1, 2}, 0, false), u" - 1/2");
  EXPECT_EQ(a.display_valuef({1, 1}, 1, true), u"x");
  EXPECT_EQ(a.display_valuef({3, 1}, 2, true), u"3x|2");
}

}  // namespace
}  // namespace korvane
