#pragma once

#include <cstddef>
#include <string_view>

// Converts a token of the wave files' number syntax to the nearest double:
//   [sign] digits* ["." digits*] [("E"|"e") [sign] digits+]
// A token without any mantissa digit is 0 (with its sign). Throws Failure with
// "Ungültige numerische Eingabe" for a token that does not match and "Gleitkommaüberlauf"
// for a value beyond the largest double; values too small for a double quietly become
// subnormal or zero.
double ConvertDecimalToken(std::string_view token);

// The quick way for the common case: when `text` begins with a number that is read completely (a
// sign, then a digit, or a point and a digit), of at most max_length bytes and followed by a byte
// up to 0x20, stores its value and returns its length. Returns 0 for everything else, which then
// goes through ConvertDecimalToken. Both give the same value for every token this accepts.
std::size_t TryConvertLeadingToken(std::string_view text, std::size_t max_length, double& value);
