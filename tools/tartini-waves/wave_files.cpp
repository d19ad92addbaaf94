#include "wave_files.h"

#include <ostream>

#include "platform/failure.h"
#include "wave/wave_file.h"
#include "wave/wave_file_set.h"

bool ReadWaveFilesFrom(const std::string& dir, std::ostream& err,
                       const WaveFileSource::Tables& tables) {
  BuildPhaseTable();
  // Held while the files are read, so that no generate run replaces them halfway through.
  const WaveSetReading reading(dir);
  if (!reading.may_read()) {
    err << reading.problem() << '\n';
    return false;
  }
  if (!reading.warning().empty()) err << reading.warning() << '\n';
  for (int i = 0; i < kWaveFileCount; ++i) {
    const std::string path = PathInDir(dir, kWaveFiles[i].name);
    WaveReadReport report;
    try {
      ReadWaveFile(path, *tables[i], &report);
    } catch (const Failure& failure) {
      err << path;
      if (failure.line() > 0) err << ':' << failure.line();
      err << ": " << BoxText(failure.what()) << '\n';
      return false;
    }
    if (report.first_missing_record < kPlaces) {
      err << path << ": warning: the data end before record " << report.first_missing_record
          << " of " << kPlaces << " is complete; the missing values read as 0\n";
    }
  }
  if (const std::string problem = reading.ProblemAfterReading(); !problem.empty()) {
    err << problem << '\n';
    return false;
  }
  return true;
}
