#pragma once

#include "cochlea/generation.h"

namespace tartini::cochlea {

// Throws Failure when a value of the tables or of the summary is not a finite number: such a
// value cannot be read back from a wave file, nor written in JSON.
void RequireFiniteResults(const GeneratedWaves& waves);

}  // namespace tartini::cochlea
