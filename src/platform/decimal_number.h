#pragma once

#include <string_view>

// Converts a token of the wave files' number syntax to the nearest double:
//   [sign] digits* ["." digits*] [("E"|"e") [sign] digits+]
// A token without any mantissa digit is 0 (with its sign). Throws Failure with
// "Ungültige numerische Eingabe" for a token that does not match and "Gleitkommaüberlauf"
// for a value beyond the largest double; values too small for a double quietly become
// subnormal or zero.
double ConvertDecimalToken(std::string_view token);
