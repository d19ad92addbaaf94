#pragma once

#include <optional>

#include "cochlea/active_cochlea.h"

namespace tartini::cochlea {

// Small-signal poles of the active partition in the right half-plane beyond those of a
// reference partition.
struct Instability {
  int unstable_poles = 0;     // how many more than the reference has
  double frequency_hz = 0.0;  // near the first of them
};

// Counted by the argument principle: the equations of the partition, each row multiplied by
// j omega Z so that its determinant has no poles, are an analytic function of the complex
// frequency whose zeros are the model's free oscillations. Along the frequency axis the phase of
// the active determinant over the passive one turns back by a half turn for each zero more in
// the right half-plane. The frequencies are refined wherever the phase moves fast, so that a
// pole close to the axis (a sharp resonance) is not stepped over. None when it is stable.
// FindInstability takes the passive partition (stable) as the reference; FindLossInstability
// the same partition with the whole amplifier, and so finds what the model's loss adds.
std::optional<Instability> FindInstability(const ActiveCochlea& model);
std::optional<Instability> FindLossInstability(const ActiveCochlea& model);

}  // namespace tartini::cochlea
