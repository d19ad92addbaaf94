#pragma once

#include <span>
#include <string>
#include <string_view>

// A help text with the numbers the commands apply filled in, so that it never states another
// default, range or limit than they do. Each {name} in the text becomes its value:
//   {f1} {ratio} {damping} {roughness} {seed}            the model's defaults
//   {f1 range} {ratio range} {damping range} {roughness range}
//                                                        its ranges, "LOW to HIGH"
//   {places}                                             the places of a wave file
//   {scala height mm} {cochlea length mm}                the model's box
//   {band pixels}                                        the height the files are scaled to
//   {classic ratio}                                      the f2/f1 the classic steps animate
//   {level range} {l1} {l2}                              the primaries' levels in dB SPL
//   {iteration tolerance}                                where the active model's search ends
//   {sweep f2} {sweep ratio}                             a sweep's fixed primary by default
//   {sweep points}                                       the most points a sweep has
//   {io f2} {io ratio}                                   an I/O function's fixed primaries
//   {scissors slope} {scissors offset}                   the scissors rule's L1 from L2
//   {tuning range} {tuning from divisor} {tuning to factor} {tuning per octave}
//                                                        a tuning curve's places and points
// and each name of command_values, the values that only one command applies.
struct HelpValue {
  std::string_view name;
  std::string value;
};

std::string WithHelpValues(std::string_view help, std::span<const HelpValue> command_values = {});
