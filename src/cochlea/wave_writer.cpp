#include "cochlea/wave_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "wave/wave_file.h"

namespace {

constexpr const char* kJournalName = ".wave-files.replacing";

void CheckFolder(const std::string& dir) {
  const std::string shown = dir.empty() ? "." : dir;
  struct stat info {};
  if (stat(shown.c_str(), &info) != 0) {
    throw Failure("cannot use the folder '" + shown + "': " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) throw Failure("'" + shown + "' is not a folder");
}

[[noreturn]] void NotFinite(const std::string& what) {
  throw Failure("the model gave a value that is not a finite number (" + what +
                ") with these settings; nothing was written");
}

void RequireFinite(const TWaveTable& table, const char* name) {
  for (int i = 0; i < kPlaces; ++i) {
    if (!std::isfinite(table[i].re) || !std::isfinite(table[i].im)) {
      NotFinite(std::string(name) + ", place " + std::to_string(i));
    }
  }
}

}  // namespace

std::string FormatWaveFile(const TWaveTable& table, const std::vector<std::string>& labels) {
  std::string text;
  text.reserve(static_cast<std::size_t>(kPlaces) * 100);
  char number[40];
  for (int i = 0; i < kPlaces; ++i) {
    text += labels[i];
    text += '\n';
    for (const double value : {table[i].re, table[i].im}) {
      std::snprintf(number, sizeof number, "%.16e\n", value);
      text += number;
    }
  }
  return text;
}

FileSet WaveFileSet(const std::string& dir) {
  return {dir, kJournalName};
}

void RequireFiniteResults(const GeneratedWaves& waves) {
  RequireFinite(waves.velo1, kWaveFiles[0].name);
  RequireFinite(waves.velo2, kWaveFiles[1].name);
  RequireFinite(waves.velo_dp, kWaveFiles[2].name);
  const GenerationSummary& s = waves.summary;
  const struct {
    const char* name;
    double value;
  } summary_values[] = {
      {"f2", s.f2_hz},
      {"2f1-f2", s.fdp_hz},
      {"the f1 place", s.cf_place_f1_mm},
      {"the f2 place", s.cf_place_f2_mm},
      {"the 2f1-f2 place", s.cf_place_fdp_mm},
      {"the F1 peak", s.v1.place_mm},
      {"the F2 peak", s.v2.place_mm},
      {"the source peak", s.source.place_mm},
      {"the 2F1-F2 peak", s.dp.place_mm},
      {"the emission", s.emission.velocity.real()},
      {"the emission", s.emission.velocity.imag()},
      {"the emission level", s.emission.level_db},
      {"the emission phase", s.emission.phase_cycles},
      {"the primaries' scale", s.primary_factor},
      {"the 2F1-F2 scale", s.dp_factor},
      {"the 2F1-F2 level", s.dp_re_primaries_db},
      {"the nonlinear bound", s.nonlinear_bound},
  };
  for (const auto& [name, value] : summary_values) {
    if (!std::isfinite(value)) NotFinite(name);
  }
}

void WriteWaveFiles(const std::string& dir, const std::vector<WaveFileText>& files,
                    bool overwrite) {
  CheckFolder(dir);
  ReplaceFileSet(WaveFileSet(dir), files, overwrite);
}

std::string WaveSetProblem(const std::string& dir, FileSetState state) {
  const std::string shown = "'" + (dir.empty() ? std::string(".") : dir) + "'";
  switch (state) {
    case FileSetState::kWhole:
      return "";
    case FileSetState::kBeingReplaced:
      return "the wave files in " + shown +
             " are being replaced by 'tartini-waves generate' right now; read them when it is done";
    case FileSetState::kHalfReplaced:
      return "the wave files in " + shown +
             " are not one set: 'tartini-waves generate' was killed while it replaced them; "
             "the next generate run in that folder completes the replacement";
  }
  return "";
}
