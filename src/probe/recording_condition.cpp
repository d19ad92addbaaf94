#include "probe/recording_condition.h"

#include "probe/portable_math.h"

namespace tartini::probe {

std::optional<RecordingCondition> ConditionNamed(std::string_view name) {
  for (const RecordingCondition& condition : kRecordingConditions) {
    if (condition.name == name) return condition;
  }
  return std::nullopt;
}

std::string ConditionNames() {
  std::string names;
  for (std::size_t i = 0; i < kRecordingConditions.size(); ++i) {
    if (i > 0) names += i + 1 == kRecordingConditions.size() ? " or " : ", ";
    names += kRecordingConditions[i].name;
  }
  return names;
}

double NoiseLevelDbSpl(const RecordingCondition& condition, double hz) {
  const auto& spectrum = condition.spectrum;
  if (hz <= spectrum.front().hz) return spectrum.front().db_spl;
  for (std::size_t i = 1; i < spectrum.size(); ++i) {
    if (hz <= spectrum[i].hz) {
      const NoiseAnchor& low = spectrum[i - 1];
      const NoiseAnchor& high = spectrum[i];
      const double share = NaturalLog(hz / low.hz) / NaturalLog(high.hz / low.hz);
      return low.db_spl + share * (high.db_spl - low.db_spl);
    }
  }
  return spectrum.back().db_spl;
}

}  // namespace tartini::probe
