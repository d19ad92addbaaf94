#pragma once

#include <vector>

#include "cochlea/cochlea_model.h"
#include "cochlea/outer_hair_cells.h"
#include "cochlea/saturation.h"
#include "wave/complex.h"

namespace tartini::cochlea {

// How the self-consistent response is found.
struct IterationControl {
  double tolerance = 1e-4;  // the largest change of a describing function that ends the search
  double relaxation = 0.7;  // the fraction of each step taken, for a steady approach
  int max_iterations = 100;

  bool operator==(const IterationControl&) const = default;
};

// The two primaries at their self-consistent level: the waves and, at each place, the
// describing function each tone sees (1: the cells' full small-signal gain).
struct PrimaryWaves {
  WaveResponse f1;
  WaveResponse f2;
  std::vector<double> gain1;
  std::vector<double> gain2;
  int iterations = 0;
  bool converged = false;
};

// The 2f1-f2 wave the saturating cells make from the primaries, and its source pressure.
struct DistortionWave {
  WaveResponse wave;
  std::vector<Complex> source;
};

// The passive model with the outer hair cells' amplifier in the partition (quasilinear, after
// Kanis & de Boer): Z = Z_passive - G(x) Z_OHC, where G is the describing function of the
// cells' compression at the local two-tone displacement. The model is built once for a
// passive partition, an amplifier and a loss, and serves every pair of tones.
class ActiveCochlea {
 public:
  ActiveCochlea(const CochleaParameters& parameters, const AmplifierParameters& amplifier,
                const OuterHairCellLoss& loss);

  // The primaries driven with the Thevenin pressures drive1_pa and drive2_pa, iterated from
  // the small-signal gains (or from the gains of start, a neighbouring point, when it has them).
  PrimaryWaves Primaries(double f1_hz, double f2_hz, double drive1_pa, double drive2_pa,
                         const IterationControl& control,
                         const PrimaryWaves* start = nullptr) const;

  // One tone alone at its self-consistent level.
  WaveResponse Tone(double frequency_hz, double drive_pa, const IterationControl& control,
                    int* iterations = nullptr) const;

  // The wave of a tone too weak to compress the cells, driven with a Thevenin pressure of 1 Pa.
  WaveResponse SmallSignal(double frequency_hz) const;

  // The 2f1-f2 wave of the self-consistent primaries; it sees the cells' mean small-signal
  // gain over the two-tone motion.
  DistortionWave Distortion(const PrimaryWaves& primaries) const;

  const CochleaModel& passive() const { return passive_; }
  const AmplifierParameters& amplifier() const { return amplifier_; }
  // The part of the cells' gain left at each place.
  const std::vector<double>& remaining() const { return remaining_; }

 private:
  // At one frequency, all that the iteration reuses: each place's passive impedance and its
  // cells' small-signal impedance (neither changes while the describing functions are
  // iterated), the prepared equations, and the memory of each step's impedance and of where
  // its displacements lie on the saturation's tables. The system's memory is shared by the
  // frequencies a computation solves in turn.
  struct Workspace {
    FrequencySolver solver;
    std::vector<Complex> passive;
    std::vector<Complex> cells;
    std::vector<Complex> impedance;
    std::vector<CellSaturation::Position> displacement;
  };
  Workspace Prepare(double frequency_hz) const;
  // The wave for the describing functions `gain` (Z_p - G g Z_OHC at each place) into `wave`.
  void Solve(Workspace& at, const std::vector<double>& gain, double drive_pa,
             const std::vector<Complex>* source_pa, TridiagonalSystem& system,
             WaveResponse& wave) const;
  // Where the displacement amplitude of a velocity wave, in units of the saturation
  // displacement, lies at each place on the saturation's tables.
  void LocateDisplacement(const WaveResponse& wave,
                          std::vector<CellSaturation::Position>& positions) const;

  CochleaModel passive_;
  AmplifierParameters amplifier_;
  std::vector<double> remaining_;       // the part of the cells' gain left at each place
  std::vector<double> saturation_m_;    // the displacement at which each place's cells compress
  std::vector<double> per_saturation_;  // its inverse, which the iteration multiplies by
};

}  // namespace tartini::cochlea
