#include "probe/screening_rules.h"

#include <algorithm>

#include "cochlea/number_text.h"

namespace tartini::probe {

double MinimumEmissionDbSpl(double f2_hz) {
  const MinimumEmission* nearest = &kScreening.minimum_emission.front();
  for (const MinimumEmission& entry : kScreening.minimum_emission) {
    // Nearest by frequency ratio: compare |log(f2 / entry)| without a logarithm.
    const double distance = std::max(f2_hz / entry.f2_hz, entry.f2_hz / f2_hz);
    const double best = std::max(f2_hz / nearest->f2_hz, nearest->f2_hz / f2_hz);
    if (distance < best) nearest = &entry;
  }
  return nearest->db_spl;
}

double TimeOutSeconds(double f2_hz) {
  return f2_hz <= kScreening.time_out_split_hz ? kScreening.time_out_low_seconds
                                               : kScreening.time_out_high_seconds;
}

int RequiredPresent(int frequencies) {
  return (frequencies * kScreening.pass_present + kScreening.pass_of - 1) / kScreening.pass_of;
}

bool Present(double f2_hz, double dp_db_spl, double snr_db) {
  return snr_db >= kScreening.present_snr_db && dp_db_spl >= MinimumEmissionDbSpl(f2_hz);
}

std::string RuleText(int frequencies) {
  using cochlea::MessageNumber;
  std::string minimums;
  for (const MinimumEmission& entry : kScreening.minimum_emission) {
    if (!minimums.empty()) minimums += ", ";
    minimums += MessageNumber(entry.db_spl) + " at " + MessageNumber(entry.f2_hz) + " Hz";
  }
  return "PASS when an emission is present at " + std::to_string(RequiredPresent(frequencies)) +
         " of " + std::to_string(frequencies) +
         " frequencies: SNR >= " + MessageNumber(kScreening.present_snr_db) +
         " dB and the emission at least the minimum of the nearest f2 (" + minimums + " dB SPL)";
}

}  // namespace tartini::probe
