#include "cochlea/sweep_table.h"

#include "cochlea/number_text.h"

namespace tartini::cochlea {

std::string SweepCsv(std::span<const EmissionPoint> points) {
  std::string csv = "f1,f2,fdp,level_db,phase_cycles\n";
  for (const EmissionPoint& point : points) {
    csv += ShortestNumber(point.f1_hz) + ',' + ShortestNumber(point.f2_hz) + ',' +
           ShortestNumber(point.fdp_hz) + ',' + ShortestNumber(point.level_db) + ',' +
           ShortestNumber(point.phase_cycles) + '\n';
  }
  return csv;
}

std::string SweepJson(std::span<const EmissionPoint> points) {
  std::string json = "[";
  for (const EmissionPoint& point : points) {
    if (json.size() > 1) json += ',';
    json += "{\"f1\":" + ShortestNumber(point.f1_hz) + ",\"f2\":" + ShortestNumber(point.f2_hz) +
            ",\"fdp\":" + ShortestNumber(point.fdp_hz) +
            ",\"level_db\":" + ShortestNumber(point.level_db) +
            ",\"phase_cycles\":" + ShortestNumber(point.phase_cycles) + '}';
  }
  return json + "]";
}

}  // namespace tartini::cochlea
