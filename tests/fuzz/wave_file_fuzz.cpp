// The wave-file reader on arbitrary bytes. The input holds the three files of a Read, cut at
// each "@@@@" line end ("@@@@\n"); files it does not reach are empty. They are read in the order
// of the Read command into Velo1, Velo2 and VeloDP, stopping at the first failure. A Failure
// with the text of a bad number is an expected outcome; anything else that escapes is a finding.
//
// Each file is read a second time from a source that hands out its bytes in small, changing
// pieces, so that tokens and line ends fall across the reader's buffer refills even in short
// inputs: both reads must agree bit for bit, failure and line included.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/byte_source.h"
#include "platform/failure.h"
#include "wave/wave_file.h"
#include "wave/wave_state.h"

namespace {

constexpr std::string_view kFileEnd = "@@@@\n";

// Hands out 1, 2, 3, ... up to 67 bytes per read, starting at a size chosen by the data.
class TricklingSource final : public ByteSource {
 public:
  explicit TricklingSource(std::string_view bytes)
      : memory_(bytes), next_(1 + bytes.size() % kLongest) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t piece = next_;
    next_ = next_ % kLongest + 1;
    return memory_.Read(buffer, std::min(size, piece));
  }

 private:
  static constexpr std::size_t kLongest = 67;
  MemorySource memory_;
  std::size_t next_;
};

struct ReadOutcome {
  std::optional<Failure> failure;
  WaveReadReport report;
};

ReadOutcome Read(ByteSource& source, TWaveTable& table) {
  ReadOutcome outcome;
  try {
    ReadWaveData(source, table, &outcome.report);
  } catch (const Failure& failure) {
    outcome.failure = failure;
  }
  return outcome;
}

bool SameBits(const TWaveTable& a, const TWaveTable& b) {
  return std::memcmp(a.data(), b.data(), sizeof(TWaveTable)) == 0;
}

void CheckOutcome(const ReadOutcome& outcome, std::string_view file, const TWaveTable& table) {
  if (outcome.failure) {
    const std::string message = outcome.failure->what();
    Require(message == kMsgInvalidNumber || message == kMsgFloatOverflow,
            "unexpected failure text: " + message);
    const auto lines = 1 + std::count(file.begin(), file.end(), '\n');
    Require(outcome.failure->line() >= 1 && outcome.failure->line() <= lines,
            "failure line " + std::to_string(outcome.failure->line()) + " outside the file");
    return;
  }
  Require(
      outcome.report.first_missing_record >= 0 && outcome.report.first_missing_record <= kPlaces,
      "first missing record out of range");
  for (const TComplex& z : table) {
    Require(std::isfinite(z.re) && std::isfinite(z.im), "a read value is not finite");
  }
}

// Reads one file into table as the Read command does; false when it failed.
bool ReadOneFile(std::string_view file, TWaveTable& table) {
  TWaveTable trickled = table;  // the entries a failure leaves alone must match too
  MemorySource whole(file);
  const ReadOutcome outcome = Read(whole, table);
  CheckOutcome(outcome, file, table);

  TricklingSource pieces(file);
  const ReadOutcome outcome_in_pieces = Read(pieces, trickled);
  Require(outcome.failure.has_value() == outcome_in_pieces.failure.has_value(),
          "reading in pieces changes whether the file fails");
  if (outcome.failure) {
    Require(std::string(outcome.failure->what()) == outcome_in_pieces.failure->what() &&
                outcome.failure->line() == outcome_in_pieces.failure->line(),
            "reading in pieces changes the failure");
  } else {
    Require(outcome.report.first_missing_record == outcome_in_pieces.report.first_missing_record,
            "reading in pieces changes the first missing record");
  }
  Require(SameBits(table, trickled), "reading in pieces changes the values");
  return !outcome.failure;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest = AsText(data, size);
  std::array<std::string_view, 3> files{};
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::size_t end = i + 1 < files.size() ? rest.find(kFileEnd) : std::string_view::npos;
    files[i] = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + kFileEnd.size());
  }

  ResetWaveState();
  const std::array<TWaveTable*, 3> tables = {&Velo1, &Velo2, &VeloDP};
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!ReadOneFile(files[i], *tables[i])) break;
  }
  return 0;
}
