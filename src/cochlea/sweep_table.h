#pragma once

#include <span>
#include <string>

#include "cochlea/sweep.h"

namespace tartini::cochlea {

// A sweep's emission as text, each number as generate --json prints it (the shortest text that
// reads back as the same double), so that both can be compared exactly.

// A header line "f1,f2,fdp,level_db,phase_cycles" and one line per point.
std::string SweepCsv(std::span<const EmissionPoint> points);

// One JSON array of objects with the same keys, on one line.
std::string SweepJson(std::span<const EmissionPoint> points);

}  // namespace tartini::cochlea
