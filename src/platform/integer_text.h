#pragma once

#include <cstdint>
#include <string>

// Converts text to a signed 32-bit integer. Accepted: leading spaces, then either an optional
// "+" or "-" with one or more decimal digits, or (without a sign) a hexadecimal number after
// "$", "x", "X", "0x" or "0X" with at most eight significant digits, taken as a signed 32-bit
// value ("$FFFFFFFF" is -1). Nothing may follow the digits. Anything else, and a decimal value
// outside the 32-bit range, fails with "'TEXT' ist kein gültiger Integerwert", TEXT exactly as
// given.
std::int32_t ConvertToInteger(const std::string& text);

// The message of that failure.
std::string NotAnIntegerMessage(const std::string& text);
