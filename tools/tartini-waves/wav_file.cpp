#include "wav_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/staged_file.h"

namespace {

// A growing file in memory for libsndfile's virtual I/O.
struct MemoryFile {
  std::vector<char> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryFile& file = *static_cast<MemoryFile*>(user);
  const sf_count_t base = whence == SEEK_CUR   ? file.position
                          : whence == SEEK_END ? Length(user)
                                               : 0;
  file.position = std::max<sf_count_t>(0, base + offset);
  return file.position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
  MemoryFile& file = *static_cast<MemoryFile*>(user);
  const sf_count_t available = std::max<sf_count_t>(0, Length(user) - file.position);
  const sf_count_t n = std::min(count, available);
  std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(n));
  file.position += n;
  return n;
}

sf_count_t Write(const void* source, sf_count_t count, void* user) {
  MemoryFile& file = *static_cast<MemoryFile*>(user);
  const std::size_t end = static_cast<std::size_t>(file.position + count);
  if (end > file.bytes.size()) file.bytes.resize(end);
  std::memcpy(file.bytes.data() + file.position, source, static_cast<std::size_t>(count));
  file.position += count;
  return count;
}

sf_count_t Tell(void* user) {
  return static_cast<MemoryFile*>(user)->position;
}

std::vector<char> EncodeWav(const std::string& path, std::span<const float> samples,
                            int sample_rate) {
  SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
  MemoryFile memory;
  SF_INFO info{};
  info.samplerate = sample_rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (sound == nullptr) {
    throw Failure("cannot write '" + path + "' as WAV: " + sf_strerror(nullptr));
  }
  // A sample at full scale saturates instead of wrapping round to the other sign.
  sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t written =
      sf_write_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
  const std::string error = sf_strerror(sound);
  if (sf_close(sound) != 0 || written != static_cast<sf_count_t>(samples.size())) {
    throw Failure("cannot write '" + path + "' as WAV: " + error);
  }
  return std::move(memory.bytes);
}

}  // namespace

void WriteWav(const std::string& path, std::span<const float> samples, int sample_rate) {
  const std::vector<char> bytes = EncodeWav(path, samples, sample_rate);
  StagedFile file(path);
  file.Write({bytes.data(), bytes.size()});
  file.Finish();
  file.Publish();
}
