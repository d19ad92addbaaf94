#include <optional>
#include <ostream>

#include "cochlea/finite_results.h"
#include "cochlea/generation.h"
#include "cochlea/model_run.h"
#include "commands.h"
#include "generate_options.h"
#include "help_values.h"
#include "lost_output.h"
#include "option_table.h"
#include "wave/wave_file_set.h"
#include "wave_files.h"

namespace cochlea = tartini::cochlea;

namespace {

// The exit status when the files were changed before the run failed.
constexpr int kExitChangedThenFailed = 3;

constexpr const char* kGenerateHelp =
    R"(usage: tartini-waves generate [-o DIR] [--f1 HZ] [--ratio R] [--damping D]
                             [--roughness PCT --seed N] [--model passive|active]
                             [--l1 DB] [--l2 DB] [--ohc-loss FROM_HZ:TO_HZ:LOSS]
                             [--raw] [--force] [--json]

Computes Velo1.Dat, Velo2.Dat and VeloDP.Dat, the waves of the demo, with a model of the
human cochlea: a one-dimensional long-wave box model (two fluid scalae of {scala height mm} mm height over a
{cochlea length mm} mm partition of mass, stiffness and damping), Greenwood's place map, the middle ear as a
matched source at the stapes. Each primary is a travelling wave that slows down and peaks
just before its characteristic place. A cubic damping of the partition turns the two
primaries into a distributed source at 2f1-f2, F = 3/4 gamma V1^2 conj(V2), which peaks
near the f2 place; it launches the 2F1-F2 wave both back to the stapes, where it leaves as
the emission (DPOAE), and on towards its own place. docs/model.md has the details.

  -o, --output DIR  folder for the three files (default: the current folder)
  --f1 HZ           frequency of the lower primary, {f1 range} (default {f1})
  --ratio R         f2/f1, {ratio range} (default {ratio}; the demo's animation steps
                    assume {classic ratio}, another ratio is warned about but computed)
  --damping D       relative damping delta of the partition, r = delta m omega_cf,
                    {damping range} (default {damping}; smaller gives sharper, taller peaks)
  --roughness PCT   random spread of the partition stiffness in per cent, {roughness range}
                    (default {roughness}); it adds a place-fixed reflection to the 2F1-F2 wave
  --seed N          which fixed random pattern the roughness uses (default {seed})
  --model M         passive (default: the model above, driven at a fixed pressure) or
                    active: the outer hair cells' saturating amplifier in the partition,
                    level dependent (sharp tuning and compression)
  --l1 DB, --l2 DB  the primaries' levels in the ear canal, {level range} dB SPL (default
                    {l1} and {l2} when either is given or the model is active); the summary
                    then also gives the emission in dB SPL in the ear canal
  --ohc-loss FROM_HZ:TO_HZ:LOSS
                    the active model with its outer hair cells damaged at the places whose
                    characteristic frequency lies from FROM_HZ to TO_HZ. LOSS is either the
                    low-level gain lost at those places, such as 30dB (from 0 to the whole
                    amplifier, {whole amplifier db} dB at the 2 kHz place; it raises such a
                    place's threshold by about as much), or the part of the cells' pressure
                    missing, such as 45% or 45. The loss fades over {loss taper octaves}
                    octave beyond each edge; a loss that would make the model unstable is
                    refused
  --raw             write the velocities in m/s; by default the primaries are scaled by one
                    common factor so that their largest band in the demo's views is {band pixels}
                    pixels high, and the 2F1-F2 wave by its own factor to {band pixels} pixels
  --force           replace existing wave files (otherwise they are an error)
  --json            print the summary as one JSON object instead of text
  --help            show this text

Within these ranges, the ends included, the model is well conditioned on its {places} places;
other values are refused. f2 = f1 R and 2f1-f2 must also lie within the cochlea's range.

The three files are replaced as one set. All three are written under hidden temporary names
and are on the disk before the first is renamed into place, so a failure leaves the old set
whole. Before the first rename every file it replaces is checked: a folder in the way of a
file, a file of another user in a folder with the sticky bit (such as /tmp), or an immutable
one is named with the reason, and nothing is changed.

Every run that uses the folder (generate, check, render, the program's Read) locks it, through
a file in it, '.wave-files.lock', where it may create one, and through the folder itself where
it may list it, so that the runs of users with different rights exclude each other too. A
second run waits until the first is done, and says so after half a second, naming the process
that holds the lock where the system tells. The lock file is there only meanwhile. A reader
that may not write the folder is not always seen by a writer (one that may not list the
folder, or any when the reader may only search it): every reader refuses files that were
replaced while it read them.

A run killed between the renames leaves a journal, '.wave-files.replacing', that lists the
staged files with their sizes and checksums; the next generate --force run in the folder
checks each staged file against it and completes the set first (without --force the existing
files are an error, and nothing is changed), and until then 'check' and 'render' refuse the
folder and say so. A journal whose staged files are all gone while the three files are the
very ones it lists (the same sizes and checksums) is only left over: generate replaces it,
and check and render warn about it and read the files, on a read-only copy too. A journal
that is not exactly what generate writes (not a regular file, too long, or with any other line
or byte), or whose staged files are not the ones it lists, is damaged: every command refuses
the folder and touches nothing; remove the journal and generate the files again. Temporary
files are removed on SIGINT, SIGTERM and SIGHUP. A run killed outright leaves the lock file
with its process id in it, and the next generate run removes its temporaries by their names,
in a folder that cannot be listed too (where the folder can be listed, the temporaries of every
run that no longer runs). Nothing is written (exit status 1, the message says why) when the
active model does not settle, when the outer hair cell loss leaves no emission, or when a
computed value is not a finite number; sweep refuses the same points with the same words.

The summary gives the frequencies, the characteristic places, where each wave and the
source peak (index and mm from the stapes), and the emission: its level in dB re the F1
stapes velocity and its phase in cycles re 2 phi1 - phi2; with levels or the active model
also the model, the levels, the iterations and the emission in dB SPL (JSON: "model",
"levels", "iterations", "emission.level_db_spl"). Warnings go to stderr. Exit
status: 0 done; 1 the files were not written (the message says what happened); 2 bad
options; 3 the files were changed and then the run failed: a rename failed after the first
file was replaced (the message names those replaced, and the next generate run in the folder
completes the set), the run completed the set an interrupted run had left and then failed
before its own first rename (the message says so), or all three were replaced but the summary
could not be written.
)";

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const GenerateParse parse = ParseGenerateOptions(args);
  const GenerateOptions& options = parse.options;
  if (const auto status = AnswerOptions("generate", parse.error, options.help,
                                        WithHelpValues(kGenerateHelp), parse.warnings, out, err)) {
    return *status;
  }

  ReplaceOptions replace{options.force, [&err](const std::string& message) {
                           err << "tartini-waves generate: " << message << std::endl;
                         }};
  cochlea::ModelRun run;
  try {
    run = cochlea::RunModel(options.settings, options.level_settings);
    const cochlea::GeneratedWaves& waves = run.waves;
    PrintWarnings("generate", waves.summary.warnings, err);
    WriteWaveFiles(options.output_dir, waves.tables, waves.labels, replace);
  } catch (const FileExists& exists) {
    err << "tartini-waves generate: " << exists.what() << "; --force overwrites it\n";
    return 1;
  } catch (const cochlea::RefusedResult& refused) {
    err << "tartini-waves generate: " << refused.what() << "; nothing was written\n";
    return 1;
  } catch (const PartlyReplaced& failure) {
    err << "tartini-waves generate: " << failure.what() << '\n';
    return kExitChangedThenFailed;
  } catch (const Failure& failure) {
    err << "tartini-waves generate: " << failure.what() << '\n';
    return 1;
  }
  out << (options.json ? cochlea::SummaryJson(run) + "\n" : cochlea::SummaryText(run));
  // The files are replaced by now: a summary that is lost must not pass for files not written.
  if (const std::optional<std::string> lost = LostOutput(out)) {
    err << "tartini-waves generate: the wave files were replaced, but their summary was lost: "
        << *lost << '\n';
    return kExitChangedThenFailed;
  }
  return 0;
}
