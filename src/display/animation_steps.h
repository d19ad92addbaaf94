#pragma once

// The phase steps per frame of the animated waves: F1, F2 and 2F1-F2 turn at the ratio of their
// frequencies, as near as whole steps of the 64-step phase table allow.
struct AnimationSteps {
  int f1;
  int f2;
  int dp;  // 2 * f1 - f2

  constexpr bool operator==(const AnimationSteps&) const = default;
};

// Below half a turn per frame a step still reads as a forward motion.
inline constexpr int kLargestAnimationStep = 31;
// F1's step stays near the classic 10 so that the waves move at the familiar speed.
inline constexpr int kSmallestStep1 = 8;
inline constexpr int kLargestStep1 = 12;

// The steps whose ratio f2 / f1 is nearest ratio (> 1), with f1's step between kSmallestStep1
// and kLargestStep1 and f2's at most kLargestAnimationStep; of equally near ones the one with
// f1's step nearest 10, then the smaller. A ratio of 1.2 gives the classic 10, 12 and 8.
AnimationSteps StepsForRatio(double ratio);

// The ratio f2 / f1 the steps animate.
constexpr double AnimatedRatio(const AnimationSteps& steps) {
  return static_cast<double>(steps.f2) / steps.f1;
}
