#include <array>
#include <ostream>

#include "cochlea/level_sweep.h"
#include "cochlea/model_run.h"
#include "cochlea/number_text.h"
#include "cochlea/sweep.h"
#include "cochlea/sweep_table.h"
#include "cochlea/tuning.h"
#include "commands.h"
#include "help_values.h"
#include "option_table.h"
#include "platform/failure.h"
#include "progress_line.h"
#include "sweep_options.h"

namespace cochlea = tartini::cochlea;

namespace {

constexpr const char* kSweepHelp =
    R"(usage: tartini-waves sweep --ratio FROM:TO:STEP [--f2 HZ] [MODEL OPTIONS] [--json]
       tartini-waves sweep --f2 FROM:TO --per-octave N [--ratio R] [MODEL OPTIONS] [--json]
       tartini-waves sweep --l2 FROM:TO:STEP [--f2 HZ] [--ratio R]
                           [--l1 DB | --l1-rule scissors] [MODEL OPTIONS] [--json]
       tartini-waves sweep --tuning PLACE_HZ --level DB [--from HZ] [--to HZ]
                           [--per-octave N] [MODEL OPTIONS] [--json]

Computes the emission (the 2f1-f2 distortion product leaving through the stapes) with the
model of 'generate' at each point of a range, and prints one row per point:

  --ratio FROM:TO:STEP  the ratio function: f2/f1 from FROM to TO in steps of STEP, at the
                        fixed f2 of --f2 HZ (default {sweep f2}); TO is included when a step
                        lands on it
  --f2 FROM:TO          the DP-gram: f2 from FROM Hz to TO Hz, --per-octave N points to the
                        octave (logarithmically spaced), at the fixed f2/f1 of --ratio R
                        (default {sweep ratio})
  --l2 FROM:TO:STEP     the I/O function: L2 from FROM to TO dB SPL in steps of STEP, at
                        the fixed --f2 HZ (default {io f2}) and --ratio R (default {io ratio}),
                        with L1 = --l1 DB or by --l1-rule scissors, L1 = {scissors slope} L2 + {scissors offset}
                        (the default); columns f1,f2,fdp,l1,l2,level_db_spl,phase_cycles
  --tuning PLACE_HZ     the tuning curve of the place whose characteristic frequency is
                        PLACE_HZ ({tuning range}) to a single tone of --level DB SPL, from
                        --from HZ (default PLACE_HZ / {tuning from divisor}) to --to HZ (default {tuning to factor} PLACE_HZ),
                        --per-octave N points (default {tuning per octave}); columns f,gain_db,phase_cycles
                        (partition velocity re the stapes velocity); --json adds best_hz,
                        q10 and qerb (null for a curve of one frequency, with qerb_reason)
  --model M             as for generate: passive (default) or active
  --l1 DB, --l2 DB      as for generate, for a ratio or f2 sweep: with either, or with the
                        active model, each row adds level_db_spl, the emission in the ear
                        canal (default {l1} and {l2} dB SPL)
  --ohc-loss FROM_HZ:TO_HZ:LOSS
                        as for generate, with the active model: LOSS in dB of gain
                        (30dB) or in per cent of the cells' pressure (45% or 45)
  --damping D           as for generate: {damping range} (default {damping})
  --roughness PCT       as for generate: {roughness range} (default {roughness})
  --seed N              as for generate (default {seed})
  --json                print one JSON array of objects instead of CSV
  --help                show this text

At each point f1 = f2 / ratio. Every point must lie within generate's ranges
(f1 {f1 range} Hz, f2/f1 {ratio range}, f2 and 2f1-f2 within the cochlea's range); the
first point that does not is reported and nothing is computed. A sweep has at most
{sweep points} points.

The output is CSV with a header line,
  f1,f2,fdp,level_db,phase_cycles
in Hz, dB re the F1 stapes velocity and cycles re 2 phi1 - phi2: the values that
'generate --json' reports for the same f1, ratio and model options, to the last digit with
the passive model. The active model's search for each point starts from the solution of
the point before and ends once no cell's gain changes by more than {iteration tolerance}, so its
values differ from generate's in the last digits, the levels by up to about {warm start db} dB.
A point that generate refuses (the active model does not settle, the outer hair cell loss
leaves no emission, or a value is not a finite number) ends the sweep with generate's words;
where a point does not settle from its neighbour's solution it is computed again from
generate's start, so that the sweep refuses only what generate refuses.
A sweep of more than a second shows its progress on stderr. Exit status: 0 done, 1 a value
could not be computed, 2 bad options or range.

example: the ratio function at f2 = 4 kHz
  tartini-waves sweep --ratio 1.05:1.5:0.01 --f2 4000
)";

// How far the active model's warm-started points lie from generate's, as measured on the
// sweeps of the tests (0.0009 dB at most), for the help to state.
constexpr double kWarmStartAgreementDb = 0.002;

auto SweepValues() {
  return std::to_array<HelpValue>({
      {"{warm start db}", tartini::cochlea::MessageNumber(kWarmStartAgreementDb)},
  });
}

// The rows of the sweep as CSV or JSON; throws Failure when a value cannot be computed.
std::string Rows(const SweepParse& parse, ProgressLine& progress) {
  const cochlea::SweepProgress tell = [&progress](std::size_t done, std::size_t total) {
    progress.Update(done, total);
  };
  switch (parse.kind) {
    case SweepKind::kEmission: {
      const cochlea::EmissionSweepRun emission =
          cochlea::SweepModelEmission(parse.model, parse.level_settings, parse.points, tell);
      return parse.json ? cochlea::EmissionSweepJson(emission) + "\n"
                        : cochlea::EmissionSweepCsv(emission);
    }
    case SweepKind::kInputOutput: {
      const auto emission = cochlea::SweepLevelledEmission(parse.model, parse.level_settings,
                                                           parse.levelled_points, tell);
      return parse.json ? cochlea::IoJson(emission) + "\n" : cochlea::IoCsv(emission);
    }
    case SweepKind::kTuning: {
      const auto curve = cochlea::MeasureTuning(parse.model, parse.level_settings, parse.tuning);
      return parse.json ? cochlea::TuningJson(curve) + "\n" : cochlea::TuningCsv(curve);
    }
  }
  return std::string();
}

}  // namespace

int RunSweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const SweepParse parse = ParseSweepOptions(args);
  if (const auto status =
          AnswerOptions("sweep", parse.error, parse.help, WithHelpValues(kSweepHelp, SweepValues()),
                        parse.warnings, out, err)) {
    return *status;
  }

  ProgressLine progress(err, "tartini-waves sweep");
  std::string rows;
  try {
    rows = Rows(parse, progress);
  } catch (const Failure& failure) {
    progress.Finish();
    err << "tartini-waves sweep: " << failure.what() << '\n';
    return 1;
  }
  progress.Finish();
  out << rows;
  return 0;
}
