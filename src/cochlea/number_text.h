#pragma once

#include <string>

namespace tartini::cochlea {

// The shortest decimal text (at least 6 significant digits) that reads back as the same double,
// so that printed results can be compared exactly. Only for finite values: JSON and CSV readers
// have no common spelling of infinities or NaNs.
std::string ShortestNumber(double value);

}  // namespace tartini::cochlea
