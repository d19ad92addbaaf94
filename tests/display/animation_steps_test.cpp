// The phase steps that animate F1, F2 and 2F1-F2 at the ratio of their frequencies.
#include "display/animation_steps.h"

#include <gtest/gtest.h>

#include "display/view_table.h"

namespace {

struct StepCase {
  double ratio;
  AnimationSteps steps;
};

TEST(AnimationSteps, NearestRatioWithF1NearTen) {
  const StepCase cases[] = {
      {1.2, {10, 12, 8}},                        // the classic steps
      {1.05, {12, 13, 11}},                      // the smallest ratio the panel offers
      {1.1, {10, 11, 9}},   {1.25, {8, 10, 6}},  // 10/8 and 15/12 are as near: the smaller step
      {1.3, {10, 13, 7}},   {1.22, {9, 11, 7}},  // 11/9 = 1.222 is nearer than 12/10
      {1.5, {10, 15, 5}},                        // the largest ratio the panel offers
      {1.9, {10, 19, 1}},                        // 2f1 - f2 keeps a step of at least 1
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(StepsForRatio(c.ratio), c.steps);
  }
}

TEST(AnimationSteps, ClassicRatioGivesTheViewTableSteps) {
  EXPECT_EQ(StepsForRatio(1.2), (AnimationSteps{kStep1, kStep2, kStepDP}));
  EXPECT_DOUBLE_EQ(AnimatedRatio(StepsForRatio(1.2)), 1.2);
}

TEST(AnimationSteps, StepsStayWithinTheTableAndInOrder) {
  for (double ratio = 1.01; ratio < 2.0; ratio += 0.01) {
    const AnimationSteps steps = StepsForRatio(ratio);
    EXPECT_GT(steps.f2, steps.f1);
    EXPECT_LE(steps.f2, kLargestAnimationStep);
    EXPECT_GT(steps.dp, 0);
    EXPECT_EQ(steps.dp, 2 * steps.f1 - steps.f2);
  }
}

}  // namespace
