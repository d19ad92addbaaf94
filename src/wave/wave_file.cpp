#include "wave/wave_file.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/decimal_number.h"
#include "platform/failure.h"
#include "platform/text_input.h"

namespace {

// Reads one number field: its token, then the rest of its line. A missing token (end of data)
// is 0.0. A bad token is reported after its line has been skipped, with the token's line.
double ReadNumberField(TextInput& input, bool& missing) {
  if (!input.SkipBlanks()) {
    missing = true;
    return 0.0;
  }
  const std::int64_t line = input.line();
  double value = 0.0;
  if (const std::size_t length =
          TryConvertLeadingToken(input.Window(), TextInput::kMaxToken, value)) {
    input.Consume(length);
    input.SkipLine();
    return value;
  }
  // The token is converted before the line skip, which may refill the buffer it points into.
  std::optional<Failure> failure;
  try {
    value = ConvertDecimalToken(input.ReadToken());
  } catch (const Failure& bad_token) {
    failure.emplace(bad_token.what(), line);
  }
  input.SkipLine();
  if (failure) throw *failure;
  return value;
}

}  // namespace

void ReadWaveData(ByteSource& source, TWaveTable& table, WaveReadReport* report) {
  TextInput input(source);
  int first_missing = kPlaces;
  for (int i = 0; i < kPlaces; ++i) {
    input.SkipLine();
    bool missing = false;
    table[i].re = ReadNumberField(input, missing);
    table[i].im = ReadNumberField(input, missing);
    if (missing && first_missing == kPlaces) first_missing = i;
  }
  if (report != nullptr) report->first_missing_record = first_missing;
}

void ReadWaveFile(const std::string& name, TWaveTable& table, WaveReadReport* report) {
  FileSource file(name);
  ReadWaveData(file, table, report);
  file.Close();
}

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
