#pragma once

#include <string>

#include "cochlea/generation.h"

namespace tartini::cochlea {

// The summary of a generator run for people: frequencies, characteristic places, where the
// waves and the source peak, the emission and the display factors. Several lines.
std::string SummaryText(const GenerationSummary& summary);

// The same as one JSON object on one line, numbers in SI units except where a key says
// otherwise (_mm, _db, _cycles).
std::string SummaryJson(const GenerationSummary& summary);

}  // namespace tartini::cochlea
