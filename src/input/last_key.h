// The mg_LastKey codes: what the entry text ends in. Where they overlap they
// share the numbers of the key type codes.
#pragma once

#include <string>

namespace korvane::last_key {

constexpr int empty = 0;        // nothing, or exactly "0"
constexpr int digit = 1;        // a digit or any character not listed here
constexpr int op = 2;           // "+", "-", "×", "÷"
constexpr int unit = 3;         // the closing "!" of a unit mark
constexpr int point = 4;        // "."
constexpr int slash = 5;        // "/"
constexpr int underline = 6;    // "_"
constexpr int open_paren = 7;   // "(", also of "√(" and "sin(" when classified
constexpr int close_paren = 8;  // ")"
constexpr int power = 9;        // "^" after a number, "π" or ")"
constexpr int result = 10;      // an evaluated expression
constexpr int root = 13;        // "√("
constexpr int function = 14;    // "sin(", "cos(", "tan("
constexpr int panel = 15;       // the fraction panel is open with all three fields
constexpr int pi = 17;          // "π"
constexpr int unit_power = 39;  // "^" right after a unit mark

}  // namespace korvane::last_key

namespace korvane {

// The text of an empty entry: a placeholder that the next key replaces.
inline const std::u16string kEmptyEntry = u"0";

}  // namespace korvane
