// The evaluator's failure texts. They are shown to the user as they stand
// and recognised by callers through the word "ERROR", so each is written
// once, here.
#pragma once

#include "core/text.h"
#include "core/text_scan.h"

namespace korvane::error_text {

inline constexpr text_view kEmptyProcess = u"ERROR: 001";
inline constexpr text_view kEmptyCollect = u"ERROR: 002";
inline constexpr text_view kEmptyString = u"ERROR: EMPTY STRING";
inline constexpr text_view kMissingLeft = u"ERROR: MISSING LEFT PARENTHESIS";
inline constexpr text_view kMissingRight = u"ERROR: MISSING RIGHT PARENTHESIS";
inline constexpr text_view kUnmatchedParentheses = u"ERROR: PARENTHESES DO NOT MATCH";
inline constexpr text_view kMissingPower = u"ERROR: MISSING POWER VALUE";
inline constexpr text_view kIncorrectPower = u"ERROR: INCORRECT POWER VALUE";
inline constexpr text_view kComplexDivisor = u"ERROR: DIVISION BY COMPLEX EXPRESSION WITH UNIT";
inline constexpr text_view kDivisionByZero = u"ERROR: DIVISION BY ZERO";
inline constexpr text_view kNegativeUnitPower = u"ERROR: NEGATIVE UNIT POWER";
inline constexpr text_view kIncorrectFraction = u"ERROR: INCORRECT FRACTION";
inline constexpr text_view kOutOfRange = u"ERROR: VALUE OUT OF RANGE";
inline constexpr text_view kNotSingleArgument = u"ERROR: NON-CALCULATED EXPRESSION UNDER THE SQUARE ROOT";
inline constexpr text_view kFunctionOfUnit = u"ERROR: INCORRECT FUNCTION PARAMETER";
inline constexpr text_view kNegativeRoot = u"ERROR: NEGATIVE VALUE UNDER THE SQUARE ROOT";
inline constexpr text_view kOddUnitRoot = u"ERROR: INCORRECT EXPRESSION UNDER THE SQUARE ROOT";
inline constexpr text_view kTanUndefined = u"ERROR: TAN VALUE IS UNDEFINED";
// Refusals of the driver before the passes run.
inline constexpr text_view kMoreThanOneEquals = u"ERROR: MORE THAN ONE EQUALS SIGN (=)";
inline constexpr text_view kNoData = u"ERROR: NO DATA";

// True for every text a pass returns to say it failed.
inline bool is_error(text_view t) { return contains(t, u"ERROR"); }

}  // namespace korvane::error_text
