#pragma once

// The one rule for a result that cannot be given to the user, for every caller: generate,
// sweep, the page's explore panel and its plots. A result is refused when the active model's
// iteration did not settle, when a loss of outer hair cells leaves no emission, or when a value
// is not a finite number, which neither a wave file nor JSON can carry.

#include <string>

#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "platform/failure.h"

namespace tartini::cochlea {

enum class Refusal { kUnsettled, kNoEmission, kNotFinite };

// A refused result: the message says why and where, and the reason lets a front end say it in
// its own words.
class RefusedResult : public Failure {
 public:
  RefusedResult(Refusal reason, const std::string& message) : Failure(message), reason_(reason) {}

  Refusal reason() const { return reason_; }

 private:
  Refusal reason_;
};

// Throws RefusedResult when the emission of a run at f1_hz and f2_hz cannot be given. report is
// the ear-canal side of a run at sound levels, or null for the passive model of the files.
// generate and sweep judge a point by this alone, so that they refuse the same points with
// the same message.
void RequireUsableEmission(double f1_hz, double f2_hz, const Emission& emission,
                           const LevelReport* report);

// Throws RefusedResult when a value of the tables or of the summary is not a finite number.
void RequireFiniteResults(const GeneratedWaves& waves);

// Throws RefusedResult when the active model's single tone of frequency_hz took more iterations
// than control allows. Tone reports its count, not whether it settled: run with one iteration
// more than control allows, it settled within control's count exactly when it took no more.
void RequireSettledTone(double frequency_hz, double level_db_spl, int iterations,
                        const IterationControl& control);

// Throws RefusedResult when the response of the place of place_hz to a tone of frequency_hz,
// its gain or phase, is not a finite number.
void RequireFiniteResponse(double place_hz, double frequency_hz, double gain_db,
                           double phase_cycles);

}  // namespace tartini::cochlea
