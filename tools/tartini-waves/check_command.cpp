#include <cstdio>
#include <ostream>
#include <sstream>

#include "check_options.h"
#include "commands.h"
#include "help_values.h"
#include "option_table.h"
#include "wave/wave_state.h"
#include "wave_files.h"

namespace {

constexpr const char* kCheckHelp = R"(usage: tartini-waves check [--dump] [DIR]

Reads Velo1.Dat, Velo2.Dat and VeloDP.Dat from DIR (default: the current folder) with the
reader of the demo program, in that order, and stops at the first failure, as its Read
button does.

On success it prints one line per file with the peak magnitude and the index of the peak,
and exits 0. A file whose data end before its {places}rd record is read with zeros for the rest,
as the program does; that is warned about on stderr, naming the first incomplete record.

On a failure it prints to stderr
    FILE:LINE: MESSAGE    (LINE is the 1-based line of the failing token)
    FILE: MESSAGE         (the file could not be opened)
where MESSAGE is the text of the program's error box, and exits 1.

  --dump   first print every table: a line "# Velo1.Dat" followed by {places} lines
           "INDEX RE IM" (numbers as %.17g), for each of the three files in order.
           On a failure the tables are dumped as they stand at that moment.
  --help   show this text.
)";

void DumpTables(std::ostream& out) {
  char line[96];
  for (const WaveFileSlot& slot : kWaveFiles) {
    out << "# " << slot.name << '\n';
    for (int i = 0; i < kPlaces; ++i) {
      const TComplex& z = (*slot.table)[i];
      std::snprintf(line, sizeof line, "%d %.17g %.17g\n", i, z.re, z.im);
      out << line;
      if (!out) return;  // the output is lost; the caller reports it
    }
  }
}

void PrintPeaks(std::ostream& out) {
  char line[160];
  for (const WaveFileSlot& slot : kWaveFiles) {
    int peak_index = 0;
    double peak = 0.0;
    for (int i = 0; i < kPlaces; ++i) {
      const double magnitude = CAbs((*slot.table)[i]);
      if (magnitude > peak) {
        peak = magnitude;
        peak_index = i;
      }
    }
    std::snprintf(line, sizeof line, "%s: peak magnitude %.6g at index %d\n", slot.name, peak,
                  peak_index);
    out << line;
  }
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CheckParse parse = ParseCheckOptions(args);
  if (const auto status = AnswerOptions("check", parse.error, parse.help,
                                        WithHelpValues(kCheckHelp), {}, out, err)) {
    return *status;
  }

  // The dump comes before anything else, yet must show the tables after the read; so the
  // messages of the read are held back until the dump is written.
  ResetWaveState();
  std::ostringstream messages;
  const bool ok = ReadWaveFilesFrom(parse.dir, messages);
  if (parse.dump) DumpTables(out);
  out.flush();
  err << messages.str();
  if (!ok) return 1;
  PrintPeaks(out);
  return 0;
}
