// The page carries the bundled wave files packed by web/embed_data.py, which the build runs on
// data/default for this test; unpacked, each file is its text byte for byte, but for the places'
// labels, which the packer leaves out because the reader skips them.
#include "wave/packed_wave_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "wave/wave_file.h"

namespace {

// The text of a JavaScript string literal in single quotes, as embed_data.py escapes it.
std::string Unescaped(const std::string& literal) {
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      text.push_back(literal[i]);
      continue;
    }
    const char escaped = literal[++i];
    text.push_back(escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped);
  }
  return text;
}

// A string field of a file's record in the packed script, as embed_data.py writes it.
std::string Field(const std::string& script, const std::string& file, const std::string& field) {
  const std::size_t record = script.find("'" + file + "': {");
  const std::string opening = field + ": '";
  const std::size_t begin = script.find(opening, record);
  const std::size_t end = script.find("',\n", begin);
  if (record == std::string::npos || begin == std::string::npos || end == std::string::npos) {
    return "no " + field + " of " + file;
  }
  return Unescaped(script.substr(begin + opening.size(), end - begin - opening.size()));
}

// The text with each place's label line left empty.
std::string WithoutLabels(const std::string& text) {
  std::string kept;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, end - start);
    kept += line.starts_with("place ") ? "\n" : line;
    start = end;
  }
  return kept;
}

TEST(PackedWaveText, UnpacksWhatTheEncoderPacked) {
  const std::string script = ReadBytes(TARTINI_PACKED_DATA);
  ASSERT_FALSE(script.empty()) << TARTINI_PACKED_DATA;
  for (const WaveFileSlot& slot : kWaveFiles) {
    SCOPED_TRACE(slot.name);
    const std::string text = ReadBytes(std::string(TARTINI_DATA_DIR) + "/" + slot.name);
    const std::string without_labels = WithoutLabels(text);
    ASSERT_NE(without_labels, text);
    EXPECT_EQ(
        UnpackWaveText(Field(script, slot.name, "outline"), Field(script, slot.name, "packed")),
        without_labels);
  }
}

}  // namespace
