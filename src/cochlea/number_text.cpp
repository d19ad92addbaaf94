#include "cochlea/number_text.h"

#include <cstdio>
#include <cstdlib>

namespace tartini::cochlea {

std::string ShortestNumber(double value) {
  char text[32];
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace tartini::cochlea
