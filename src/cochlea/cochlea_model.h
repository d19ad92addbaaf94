#pragma once

#include <vector>

#include "cochlea/cochlea_parameters.h"
#include "cochlea/partition.h"
#include "cochlea/tridiagonal.h"
#include "wave/complex.h"

namespace tartini::cochlea {

// The response of the model at one frequency: at every node the pressure difference across
// the partition P (scala vestibuli minus scala tympani) and the partition velocity V (positive
// towards scala tympani), and the fluid velocity at the stapes, positive into the cochlea.
struct WaveResponse {
  double frequency_hz = 0.0;
  std::vector<Complex> pressure;  // Pa
  std::vector<Complex> velocity;  // m/s
  Complex stapes_velocity;        // m/s
};

// The one-dimensional long-wave box model of the cochlea, solved in the frequency domain:
//   fluid:      d2P/dx2 = (2 j omega rho / h) V
//   partition:  Z(x, omega) V = P - F
//   helicotrema P = 0 at x = L
//   stapes:     dP/dx(0) = -2 j omega rho U,  U = (P_th - P(0)) / Z_me
// where F is a pressure the partition exerts besides its linear impedance (the distortion
// source) and the middle ear is a Thevenin source P_th with impedance Z_me matched to the
// cochlea, so that a wave arriving at the stapes leaves without reflection.
class CochleaModel {
 public:
  explicit CochleaModel(const CochleaParameters& parameters);

  // The wave driven through the middle ear with the Thevenin pressure drive_pa.
  WaveResponse Drive(double frequency_hz, Complex drive_pa) const;

  // The wave that the distributed pressure source (one value per node) launches, with the
  // middle ear at rest; the wave that reaches the stapes leaves through it.
  WaveResponse Radiate(double frequency_hz, const std::vector<Complex>& source_pa) const;

  // The same equations with the partition impedance given at every node (Pa s/m) instead of
  // the passive one: the drive through the middle ear and, if given, a pressure source. The
  // middle ear stays matched to the passive partition.
  WaveResponse SolveWithImpedance(double frequency_hz, const std::vector<Complex>& impedance,
                                  Complex drive_pa, const std::vector<Complex>* source_pa) const;

  // The middle-ear impedance (Pa s/m, per fluid velocity at the stapes) that absorbs a wave
  // travelling towards the stapes completely: the wave impedance of the discretised cochlea at
  // its basal node.
  Complex MiddleEarImpedance(double frequency_hz) const;

  const Partition& partition() const { return partition_; }
  const CochleaParameters& parameters() const { return parameters_; }

 private:
  WaveResponse Solve(double frequency_hz, Complex drive_pa,
                     const std::vector<Complex>* source_pa) const;

  // q_i = 2 j omega rho spacing^2 / (h Z_i): the coupling of node i to the fluid.
  Complex FluidLoad(int i, double omega) const;

  CochleaParameters parameters_;
  Partition partition_;
};

// The system of the model's equations on `places` nodes with the rows' off-diagonals set, which
// no frequency changes: FrequencySolver::Solve fills in the rest, at any frequency.
TridiagonalSystem CochlearSystem(int places);

// The model's equations at one frequency with what does not depend on the partition's
// impedance (the fluid coupling, the matched middle ear) computed once: for the active model,
// which solves the same frequency again at each step of its iteration.
class FrequencySolver {
 public:
  FrequencySolver(const CochleaModel& model, double frequency_hz);

  // CochleaModel::SolveWithImpedance in the memory of `system` (a CochlearSystem of the
  // model's size) and of `response`, which are reused.
  void Solve(const std::vector<Complex>& impedance, Complex drive_pa,
             const std::vector<Complex>* source_pa, TridiagonalSystem& system,
             WaveResponse& response) const;

 private:
  double frequency_hz_;
  double coupling_;  // 2 omega rho spacing^2 / h: the fluid load is j coupling / Z
  Complex middle_ear_impedance_;
  Complex stapes_coupling_;  // 4 j omega rho spacing / Z_me
};

}  // namespace tartini::cochlea
