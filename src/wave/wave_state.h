#pragma once

#include <array>

#include "wave/complex.h"

// The shared data of the demo: the wave tables, the phase table and the animation state.
// They are the program's globals by design: the window, the views and the timer tick all
// work on this one set, which lives for the whole run.

inline constexpr int kPlaces = 633;       // table entries, index 0 at the stapes
inline constexpr int kShownPlaces = 632;  // entries shown as pixel columns 0..631
inline constexpr int kPhaseSteps = 64;    // phasors per full turn

using TWaveTable = std::array<TComplex, kPlaces>;
using TPhaseTable = std::array<TComplex, kPhaseSteps>;

extern TWaveTable Velo1;   // F1 wave
extern TWaveTable Velo2;   // F2 wave
extern TWaveTable Source;  // Velo1 * Velo1 * conj(Velo2), filled by ComputeSource
extern TWaveTable VeloDP;  // 2F1-F2 wave
extern TPhaseTable PhaseTable;
// ComputeSource multiplies the source by this: a set computed by the model keeps the source's
// display factor of an earlier set with it. 1 for wave files read as they are.
extern double SourceScale;

enum TDrawMode : int {
  dmNone = 0,
  dmWave1 = 1,
  dmWave2 = 2,
  dmSum = 3,
  dmSumCube = 4,
  dmSource = 5,
  dmDP = 6,
};

// The views are dmWave1 .. dmDP; registries of them are sized by this count.
inline constexpr int kViewCount = dmDP - dmWave1 + 1;

constexpr bool IsView(TDrawMode mode) {
  return mode >= dmWave1 && mode <= dmDP;
}

extern TDrawMode DrawMode;
extern int Phase1;
extern int Phase2;
extern int PhaseDP;
extern int Step1;
extern int Step2;
extern int StepDP;
extern bool FirstFrame;  // the next frame has no previous curve to erase
extern int Baseline;     // pixel row of the zero line

// Fills PhaseTable with the 64 unit phasors of one turn.
void BuildPhaseTable();

// Source[i] = Velo1[i]^2 * conj(Velo2[i]) (times SourceScale when it is not 1) for the shown
// entries 0..631; Source[632] stays as it is. Fails with "Gleitkommaüberlauf" when an entry does
// not fit a double; the entries before it are then already written.
void ComputeSource();

// index = (index + step) mod 64.
void AdvancePhase(int& index, int step);

// Puts every table and state variable back to its value at program start.
void ResetWaveState();
