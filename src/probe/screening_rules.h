#pragma once

// The rules of a screening, in one table: when the device stops averaging at a frequency, when
// an emission counts as present, how many present ones pass the ear, and which buffers it
// drops as artefacts. docs/probe.md gives the source of each number.

#include <array>
#include <string>

namespace tartini::probe {

// The least emission level that counts as present near an f2.
struct MinimumEmission {
  double f2_hz = 0.0;
  double db_spl = 0.0;
};

struct ScreeningRules {
  // Present: SNR at least this, and the emission at least the minimum of the nearest f2 (by
  // frequency ratio) of this list.
  double present_snr_db;
  std::array<MinimumEmission, 4> minimum_emission;
  // PASS: at least this share of the frequencies present, rounded up (3 of 4).
  int pass_present;
  int pass_of;

  // Stopping: once at least minimum_buffers buffers are averaged, the device stops at a
  // frequency when the emission is at least stop_emission_db_spl with an SNR of at least
  // stop_snr_db, or when the noise floor has fallen to stop_noise_db_spl; at the latest after
  // the time-out, which is longer at and below time_out_split_hz.
  int minimum_buffers;
  double stop_emission_db_spl;
  double stop_snr_db;
  double stop_noise_db_spl;
  double time_out_split_hz;
  double time_out_low_seconds;
  double time_out_high_seconds;

  // The recording system's own distortion at 2f1-f2, in dB SPL.
  double system_distortion_db_spl;

  // Artefact rejection: a buffer whose mean power over the noise bins lies more than
  // reject_above_median_db above the median of all buffers recorded at the frequency so far (itself
  // included) is dropped; the first judged_from buffers are judged together once they are in.
  double reject_above_median_db;
  int judged_from;
};

inline constexpr ScreeningRules kScreening = {
    .present_snr_db = 6.0,
    .minimum_emission = {{{2015, -7}, {2999, -8}, {3983, -5}, {5014, -6}}},
    .pass_present = 3,
    .pass_of = 4,
    .minimum_buffers = 40,
    .stop_emission_db_spl = 5.0,
    .stop_snr_db = 8.0,
    .stop_noise_db_spl = -17.0,
    .time_out_split_hz = 3000.0,
    .time_out_low_seconds = 20.0,
    .time_out_high_seconds = 15.0,
    .system_distortion_db_spl = -20.0,
    .reject_above_median_db = 6.0,
    .judged_from = 5,
};

double MinimumEmissionDbSpl(double f2_hz);
double TimeOutSeconds(double f2_hz);
// How many of this many frequencies must hold an emission for a PASS.
int RequiredPresent(int frequencies);
bool Present(double f2_hz, double dp_db_spl, double snr_db);

// The rule that decides, as the results state it.
std::string RuleText(int frequencies);

}  // namespace tartini::probe
