#pragma once

#include "wave/wave_state.h"

// The animation state variables as one value, to compare them or put them back.
struct AnimationState {
  TDrawMode draw_mode;
  int phase1, phase2, phase_dp, step1, step2, step_dp;
  bool first_frame;
  int baseline;

  static AnimationState Current() {
    return {DrawMode, Phase1, Phase2, PhaseDP, Step1, Step2, StepDP, FirstFrame, Baseline};
  }
  void Restore() const {
    DrawMode = draw_mode;
    Phase1 = phase1, Phase2 = phase2, PhaseDP = phase_dp;
    Step1 = step1, Step2 = step2, StepDP = step_dp;
    FirstFrame = first_frame;
    Baseline = baseline;
  }
  friend bool operator==(const AnimationState&, const AnimationState&) = default;
};

// Puts the animation state back as it was at construction when it goes out of scope, for a
// test that draws with the shared state on the side.
class SavedAnimationState {
 public:
  SavedAnimationState() : saved_(AnimationState::Current()) {}
  ~SavedAnimationState() { saved_.Restore(); }
  SavedAnimationState(const SavedAnimationState&) = delete;
  SavedAnimationState& operator=(const SavedAnimationState&) = delete;

 private:
  AnimationState saved_;
};
