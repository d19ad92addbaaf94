#include "wave/wave_file.h"

#include "platform/decimal_number.h"
#include "platform/failure.h"
#include "platform/text_input.h"

namespace {

// Reads one number field: its token, then the rest of its line. A missing token (end of data)
// is 0.0. A bad token is reported after its line has been skipped, with the token's line.
double ReadNumberField(TextInput& input, bool& missing) {
  const std::string_view token = input.ReadToken();
  if (token.empty()) {
    missing = true;
    return 0.0;
  }
  // The token's bytes live in the input's own buffer until the next token; the line skip
  // does not touch them.
  const int line = input.token_line();
  input.SkipLine();
  try {
    return ConvertDecimalToken(token);
  } catch (const Failure& failure) {
    throw Failure(failure.what(), line);
  }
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
