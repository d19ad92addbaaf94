#include "wave/wave_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/text_input.h"
#include "support/bits_of.h"
#include "support/temp_dir.h"

namespace {

// A wave file of `records` records whose record i holds re = i + 0.5 and im = -i, with `eol`
// ending every line.
std::string WaveText(int records, const std::string& eol = "\n") {
  std::string text;
  for (int i = 0; i < records; ++i) {
    text += "record " + std::to_string(i) + eol;
    text += std::to_string(i) + ".5" + eol;
    text += "-" + std::to_string(i) + eol;
  }
  return text;
}

TWaveTable ReadText(const std::string& bytes, WaveReadReport* report = nullptr) {
  MemorySource source(bytes);
  TWaveTable table;
  table.fill({99, 99});  // anything the reader does not write shows up
  ReadWaveData(source, table, report);
  return table;
}

std::string ReadFailure(const std::string& bytes, std::int64_t* line = nullptr) {
  MemorySource source(bytes);
  TWaveTable table{};
  try {
    ReadWaveData(source, table);
  } catch (const Failure& failure) {
    if (line != nullptr) *line = failure.line();
    return failure.what();
  }
  return "no failure";
}

void ExpectRecord(const TWaveTable& table, int i, double re, double im) {
  EXPECT_EQ(BitsOf(re), BitsOf(table[i].re)) << "re of record " << i << " is " << table[i].re;
  EXPECT_EQ(BitsOf(im), BitsOf(table[i].im)) << "im of record " << i << " is " << table[i].im;
}

TEST(WaveFile, ReadsAllRecordsWhateverTheLineEnds) {
  for (const char* eol : {"\n", "\r\n"}) {
    WaveReadReport report;
    const TWaveTable table = ReadText(WaveText(kPlaces, eol), &report);
    for (int i = 0; i < kPlaces; ++i) ExpectRecord(table, i, i + 0.5, -static_cast<double>(i));
    EXPECT_EQ(kPlaces, report.first_missing_record);
  }
  // Without the final line end, and with anything after the last record.
  std::string text = WaveText(kPlaces);
  text.pop_back();
  EXPECT_EQ(-632.0, ReadText(text)[632].im);
  EXPECT_EQ(-632.0, ReadText(WaveText(kPlaces) + "junk that is never read\n")[632].im);
}

TEST(WaveFile, MissingDataReadsAsZeroWithoutFailure) {
  const struct {
    const char* what;
    std::string bytes;
    int first_missing;
  } cases[] = {
      {"empty file", "", 0},
      {"cut after record 3", WaveText(4), 4},
      {"cut inside record 2's im line", WaveText(3).substr(0, WaveText(3).size() - 4), 2},
      {"Ctrl-Z after record 5", WaveText(5) + "\x1A" + WaveText(kPlaces), 5},
      // A CR alone is no line end: the whole file is one line, which the first skip eats.
      {"CR line ends only", "label\r1.5\r2.5\r", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveReadReport report;
    const TWaveTable table = ReadText(c.bytes, &report);
    EXPECT_EQ(c.first_missing, report.first_missing_record);
    for (int i = c.first_missing + 1; i < kPlaces; ++i) ExpectRecord(table, i, 0.0, 0.0);
    for (int i = 0; i < c.first_missing; ++i) ExpectRecord(table, i, i + 0.5, -double(i));
  }
}

// Found by fuzzing: a view without storage has a null data pointer, which the source once
// handed to memcpy. The sanitizer build reports that; the read itself must see an empty file.
TEST(WaveFile, EmptyViewWithoutStorageReadsAsEmptyFile) {
  MemorySource source{std::string_view{}};
  TWaveTable table;
  table.fill({99, 99});
  WaveReadReport report;
  ReadWaveData(source, table, &report);
  EXPECT_EQ(0, report.first_missing_record);
  ExpectRecord(table, 0, 0.0, 0.0);
  ExpectRecord(table, kPlaces - 1, 0.0, 0.0);
}

TEST(WaveFile, TokensEndAtBlanksAndAtCtrlZ) {
  const TWaveTable table = ReadText(
      "label with a lone \r inside\n"
      "1.5 m/s\n"  // anything after the first token is ignored
      "\t -7E+2\x01trailing\n"
      "label\n"
      "+.25\rstill the same line\n"
      "0.5\x1A"
      "99\n");
  ExpectRecord(table, 0, 1.5, -700.0);
  ExpectRecord(table, 1, 0.25, 0.5);
  ExpectRecord(table, 2, 0.0, 0.0);
}

TEST(WaveFile, BlankLinesBeforeANumberShiftTheFollowingFields) {
  // Record 0's re is taken from the line after the blank one; its im is then the label of
  // record 1 ("3"), and record 1's label is skipped where its re stood.
  const TWaveTable table = ReadText("label\n\n  \n1\n2\n3\n4\n5\n6\n");
  ExpectRecord(table, 0, 1.0, 2.0);
  ExpectRecord(table, 1, 4.0, 5.0);
}

TEST(WaveFile, OnlyTheFirst64BytesOfARunFormTheToken) {
  const std::string digits64 = "1" + std::string(63, '0');
  // The 65th byte would be a bad number, but it is discarded with the rest of its line.
  const TWaveTable table = ReadText("label\n" + digits64 + "x9\n" + digits64 + "0000\n");
  ExpectRecord(table, 0, 1e63, 1e63);
}

TEST(WaveFile, BadTokensFailWithTheirLineAndKeepTheEntriesBefore) {
  const struct {
    std::string bytes;
    const char* message;
    int line;
  } cases[] = {
      {WaveText(2) + "label\n1,5\n0\n", kMsgInvalidNumber, 8},
      {WaveText(2) + "label\n1.5m/s\n0\n", kMsgInvalidNumber, 8},
      {WaveText(1) + "label\n1\n\n\n1e400\n", kMsgFloatOverflow, 8},
      {"\xEF\xBB\xBF label with a byte-order mark\n\xEF\xBB\xBF\x31\n", kMsgInvalidNumber, 2},
  };
  for (const auto& c : cases) {
    std::int64_t line = 0;
    EXPECT_EQ(c.message, ReadFailure(c.bytes, &line)) << c.bytes;
    EXPECT_EQ(c.line, line) << c.bytes;
  }

  const std::string bytes = WaveText(5) + "label\n2\nbad\n";
  MemorySource source(bytes);
  TWaveTable table;
  table.fill({99, 99});
  EXPECT_THROW(ReadWaveData(source, table), Failure);
  for (int i = 0; i < 5; ++i) ExpectRecord(table, i, i + 0.5, -double(i));
  ExpectRecord(table, 6, 99, 99);
}

// Counts what the reader asks of its source.
class CountingSource : public ByteSource {
 public:
  explicit CountingSource(ByteSource& inner) : inner_(inner) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    ++calls;
    const std::size_t n = inner_.Read(buffer, size);
    bytes += n;
    return n;
  }
  int calls = 0;
  std::size_t bytes = 0;

 private:
  ByteSource& inner_;
};

TEST(WaveFile, StopsReadingAfterTheLastRecordInLargeChunks) {
  const std::string records = WaveText(kPlaces);
  const std::string text = records + std::string(64 << 20, '7');
  MemorySource memory(text);
  CountingSource counting(memory);
  TWaveTable table;
  ReadWaveData(counting, table);
  // At most one buffer beyond the records, taken a buffer at a time.
  EXPECT_LE(counting.bytes, records.size() + TextInput::kBufferSize);
  EXPECT_LE(counting.calls, static_cast<int>(records.size() / TextInput::kBufferSize) + 2);
}

// Hands out its bytes at most `chunk` at a time, as a pipe may.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string_view bytes, std::size_t chunk) : memory_(bytes), chunk_(chunk) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    return memory_.Read(buffer, std::min(size, chunk_));
  }

 private:
  MemorySource memory_;
  std::size_t chunk_;
};

TEST(WaveFile, TokensAcrossBufferRefillsReadTheSame) {
  // A first label of varying length moves every later token across the points where the
  // reader refills its buffer; long runs are among them.
  const std::string digits70 = "1" + std::string(69, '0');  // its token is 1e63
  std::string records;
  for (int i = 0; i < 400; ++i) {
    records += "label\n" + std::to_string(i) + ".25\r\n" + (i % 7 == 0 ? digits70 : "-3e-2") +
               " trailing\n";
  }
  constexpr std::size_t kRefill = TextInput::kBufferSize;
  for (std::size_t label = kRefill - 100; label < kRefill + 10; label += 3) {
    for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{4093}}) {
      const std::string bytes = std::string(label, 'L') + "\n" + records.substr(6);
      ChunkedSource source(bytes, chunk);
      TWaveTable table{};
      ReadWaveData(source, table);
      for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(i + 0.25, table[i].re) << "label " << label << " record " << i;
        ASSERT_EQ(i % 7 == 0 ? 1e63 : -3e-2, table[i].im) << "label " << label << " record " << i;
      }
    }
  }
  // One byte at a time.
  ChunkedSource trickle(records, 1);
  TWaveTable table{};
  ReadWaveData(trickle, table);
  EXPECT_EQ(399.25, table[399].re);
}

TEST(WaveFile, OpenFailuresCarryTheSystemsReason) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("Velo1.Dat"));
  dir.Write("plain", "x");
  const std::string too_long(300, 'n');
  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {dir.File("missing.Dat"), kMsgFileNotFound},
      {dir.File("Velo1.Dat"), kMsgAccessDenied},  // a folder is no file to read
      {dir.File("plain/Velo1.Dat"), kMsgInvalidFileName},
      {dir.File(too_long), IoErrorMessage(ENAMETOOLONG)},
      {"", kMsgFileNotFound},
  };
  for (const auto& c : cases) {
    TWaveTable table{};
    try {
      ReadWaveFile(c.name, table);
      ADD_FAILURE() << c.name << " was read";
    } catch (const Failure& failure) {
      EXPECT_EQ(c.message, failure.what()) << c.name;
      EXPECT_EQ(0, failure.line());
    }
  }
  EXPECT_EQ(kMsgTooManyOpenFiles, OpenErrorMessage(EMFILE));
  EXPECT_EQ(kMsgTooManyOpenFiles, OpenErrorMessage(ENFILE));
  EXPECT_EQ(kMsgAccessDenied, OpenErrorMessage(EPERM));
  EXPECT_EQ("E/A-Fehler 5", OpenErrorMessage(EIO));
}

// Only a regular file is read: a FIFO without a writer would block the read forever and a
// device without an end would keep the reader spinning, so both are refused before any read.
TEST(WaveFile, AnythingButARegularFileIsAccessDenied) {
  TempDir dir;
  const std::string fifo = dir.File("Velo2.Dat");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  for (const std::string& name : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    TWaveTable table{};
    try {
      ReadWaveFile(name, table);
      ADD_FAILURE() << name << " was read";
    } catch (const Failure& failure) {
      EXPECT_STREQ(kMsgAccessDenied, failure.what()) << name;
    }
  }
}

// Newlines from a source that makes them without storing them, then a bad token.
class ManyLinesSource : public ByteSource {
 public:
  explicit ManyLinesSource(std::int64_t newlines) : newlines_left_(newlines) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (newlines_left_ == 0) return tail_.Read(buffer, size);
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(newlines_left_, size));
    std::memset(buffer, '\n', n);
    newlines_left_ -= static_cast<std::int64_t>(n);
    return n;
  }

 private:
  std::int64_t newlines_left_;
  MemorySource tail_{"x\n"};
};

TEST(WaveFile, LinesAreCountedBeyondTheIntRange) {
  constexpr std::int64_t kNewlines = (std::int64_t{1} << 31) + 5;
  ManyLinesSource source(kNewlines);
  TWaveTable table{};
  try {
    ReadWaveData(source, table);
    FAIL() << "the bad token was read";
  } catch (const Failure& failure) {
    EXPECT_STREQ(kMsgInvalidNumber, failure.what());
    EXPECT_EQ(kNewlines + 1, failure.line());
  }
}

TEST(WaveFile, UnreadableFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const std::string file = dir.Write("Velo1.Dat", WaveText(kPlaces));
  ::chmod(file.c_str(), 0);
  TWaveTable table{};
  try {
    ReadWaveFile(file, table);
    FAIL() << "read an unreadable file";
  } catch (const Failure& failure) {
    EXPECT_STREQ(kMsgAccessDenied, failure.what());
  }
}

TEST(WaveFile, ReadsAFileFromDisk) {
  TempDir dir;
  const std::string file = dir.Write("Velo1.Dat", WaveText(kPlaces, "\r\n"));
  TWaveTable table{};
  ReadWaveFile(file, table);
  ExpectRecord(table, 632, 632.5, -632.0);
}

}  // namespace
