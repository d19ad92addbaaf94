// Reading the three bundled wave files, against the floor of converting their numbers alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fast_float/fast_float.h"

#include "platform/path_in_dir.h"
#include "wave/wave_file.h"

namespace {

std::string DataPath(const char* name) {
  return PathInDir(TARTINI_DATA_DIR, name);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read " + path + " (generate the bundled data first)");
  return bytes.str();
}

// The number tokens of a well-formed file: the first token of lines 2 and 3 of each record.
std::vector<std::string> NumberTokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream lines(text);
  std::string line;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n % 3 == 0) continue;
    std::istringstream words(line);
    std::string token;
    words >> token;
    tokens.push_back(token);
  }
  return tokens;
}

// The floor: the reader's number conversion (fast_float) over the same tokens, already split,
// from memory.
void BM_FromCharsFloor(benchmark::State& state) {
  std::vector<std::string> tokens;
  for (const WaveFileSlot& file : kWaveFiles) {
    const auto file_tokens = NumberTokens(Slurp(DataPath(file.name)));
    tokens.insert(tokens.end(), file_tokens.begin(), file_tokens.end());
  }
  for (auto _ : state) {
    for (const std::string& token : tokens) {
      double value = 0;
      fast_float::from_chars(token.data(), token.data() + token.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.counters["tokens"] = static_cast<double>(tokens.size());
}
BENCHMARK(BM_FromCharsFloor);

// What the Read button costs: open, read and close the three files.
void BM_ReadWaveFileThree(benchmark::State& state) {
  for (auto _ : state) {
    for (const WaveFileSlot& file : kWaveFiles) ReadWaveFile(DataPath(file.name), *file.table);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadWaveFileThree);

// The same without the file system, to tell parsing from system calls.
void BM_ReadWaveDataThreeFromMemory(benchmark::State& state) {
  std::string texts[3];
  for (int f = 0; f < 3; ++f) texts[f] = Slurp(DataPath(kWaveFiles[f].name));
  TWaveTable tables[3];
  for (auto _ : state) {
    for (int f = 0; f < 3; ++f) {
      MemorySource source(texts[f]);
      ReadWaveData(source, tables[f]);
    }
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_ReadWaveDataThreeFromMemory);

// The system's share: opening, inspecting and closing the three files, reading nothing.
void BM_OpenCloseThree(benchmark::State& state) {
  for (auto _ : state) {
    for (const WaveFileSlot& wave_file : kWaveFiles) {
      FileSource file(DataPath(wave_file.name));
      file.Close();
    }
  }
}
BENCHMARK(BM_OpenCloseThree);

}  // namespace

BENCHMARK_MAIN();
