#include "probe/measurement_text.h"

#include "cochlea/number_text.h"

namespace tartini::probe {

namespace {

using cochlea::ShortestNumber;

const char* TrueOrFalse(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string MeasurementCsv(const MeasurementResult& result) {
  std::string text =
      "f1,f2,fdp,l1,l2,dp_db_spl,noise_db_spl,snr_db,buffers,rejected,seconds,present\n";
  for (const FrequencyResult& f : result.frequencies) {
    text += ShortestNumber(f.placed.f1_hz()) + ',' + ShortestNumber(f.placed.f2_hz()) + ',' +
            ShortestNumber(f.placed.dp_hz()) + ',' + ShortestNumber(f.l1_db_spl) + ',' +
            ShortestNumber(f.l2_db_spl) + ',' + ShortestNumber(f.dp_db_spl) + ',' +
            ShortestNumber(f.noise_db_spl) + ',' + ShortestNumber(f.snr_db) + ',' +
            std::to_string(f.buffers) + ',' + std::to_string(f.rejected) + ',' +
            ShortestNumber(f.seconds) + ',' + TrueOrFalse(f.present) + '\n';
  }
  return text;
}

std::string MeasurementJson(const MeasurementResult& result, const RecordingSetup& setup) {
  std::string text =
      std::string("{\"verdict\":\"") + (result.pass ? "PASS" : "REFER") + "\",\"rule\":\"" +
      result.rule + "\",\"present\":" + std::to_string(result.present) +
      ",\"required\":" + std::to_string(result.required) + ",\"condition\":\"" +
      std::string(setup.condition.name) + "\",\"noise_seed\":" + std::to_string(setup.noise_seed) +
      ",\"sample_rate_hz\":" + ShortestNumber(kSampleRateHz) +
      ",\"buffer_samples\":" + std::to_string(kBufferSamples) + ",\"frequencies\":[";
  bool first = true;
  for (const FrequencyResult& f : result.frequencies) {
    if (!first) text += ',';
    first = false;
    text +=
        "{\"f1\":" + ShortestNumber(f.placed.f1_hz()) +
        ",\"f2\":" + ShortestNumber(f.placed.f2_hz()) +
        ",\"fdp\":" + ShortestNumber(f.placed.dp_hz()) + ",\"l1\":" + ShortestNumber(f.l1_db_spl) +
        ",\"l2\":" + ShortestNumber(f.l2_db_spl) + ",\"dp_db_spl\":" + ShortestNumber(f.dp_db_spl) +
        ",\"noise_db_spl\":" + ShortestNumber(f.noise_db_spl) +
        ",\"snr_db\":" + ShortestNumber(f.snr_db) + ",\"buffers\":" + std::to_string(f.buffers) +
        ",\"rejected\":" + std::to_string(f.rejected) +
        ",\"seconds\":" + ShortestNumber(f.seconds) + ",\"present\":" + TrueOrFalse(f.present) +
        '}';
  }
  return text + "]}";
}

std::string SpectrumCsv(const FrequencyResult& frequency) {
  std::string text = "hz,db_spl,kind\n";
  for (const SpectrumBin& bin : frequency.spectrum) {
    text += ShortestNumber(bin.hz) + ',' + ShortestNumber(bin.db_spl) + ',' +
            BinKindName(bin.kind) + '\n';
  }
  return text;
}

}  // namespace tartini::probe
