// The bundled wave files as the page carries them, packed by web/embed_data.py (which describes
// the form), and their text unpacked again, byte for byte.
#pragma once

#include <string>
#include <string_view>

// The text of a file from its outline, in which each number keeps only its sign, first digit
// and exponent, and from its numbers' other 16 digits, packed nine characters to a number.
std::string UnpackWaveText(std::string_view outline, std::string_view packed);
