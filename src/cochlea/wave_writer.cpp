#include "cochlea/wave_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/path_in_dir.h"

namespace {

std::string SystemError(int error) {
  return std::strerror(error);
}

void CheckFolder(const std::string& dir) {
  const std::string shown = dir.empty() ? "." : dir;
  struct stat info {};
  if (stat(shown.c_str(), &info) != 0) {
    throw Failure("cannot use the folder '" + shown + "': " + SystemError(errno));
  }
  if (!S_ISDIR(info.st_mode)) throw Failure("'" + shown + "' is not a folder");
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

void WriteAll(int fd, const std::string& text, const std::string& path) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw Failure("cannot write '" + path + "': " + SystemError(errno));
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

// A file written completely under a temporary name beside its final path. Removed again
// unless it was published.
class StagedFile {
 public:
  StagedFile(const std::string& final_path, const std::string& text) : final_path_(final_path) {
    const int fd = CreateTemporary();
    try {
      WriteAll(fd, text, temp_path_);
      // The data must be on disk before the rename makes them the file.
      if (fsync(fd) != 0) throw Failure("cannot write '" + temp_path_ + "': " + SystemError(errno));
    } catch (...) {
      close(fd);
      unlink(temp_path_.c_str());
      throw;
    }
    if (close(fd) != 0) {
      const int error = errno;
      unlink(temp_path_.c_str());
      throw Failure("cannot write '" + temp_path_ + "': " + SystemError(error));
    }
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile(StagedFile&& other) noexcept
      : final_path_(std::move(other.final_path_)),
        temp_path_(std::exchange(other.temp_path_, std::string())) {}
  ~StagedFile() {
    if (!temp_path_.empty()) unlink(temp_path_.c_str());
  }

  void Publish(bool overwrite) {
    if (overwrite) {
      if (rename(temp_path_.c_str(), final_path_.c_str()) != 0) throw PublishError(errno);
    } else {
      PublishWithoutOverwrite();
    }
    temp_path_.clear();
  }

 private:
  int CreateTemporary() {
    // Named after the final file and the process; a leftover of a killed run with the same
    // process id is skipped over.
    for (int attempt = 0; attempt < 100; ++attempt) {
      temp_path_ = TemporaryName(attempt);
      const int fd = open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) return fd;
      if (errno != EEXIST) {
        const int error = errno;
        temp_path_.clear();
        throw Failure("cannot create a file beside '" + final_path_ + "': " + SystemError(error));
      }
    }
    temp_path_.clear();
    throw Failure("cannot create a temporary file beside '" + final_path_ + "'");
  }

  std::string TemporaryName(int attempt) const {
    const std::size_t slash = final_path_.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    return final_path_.substr(0, name_start) + "." + final_path_.substr(name_start) + ".tmp-" +
           std::to_string(getpid()) + "-" + std::to_string(attempt);
  }

  // link() refuses an existing target atomically; where the file system has no hard links,
  // the existence check just made has to do.
  void PublishWithoutOverwrite() {
    if (link(temp_path_.c_str(), final_path_.c_str()) == 0) {
      unlink(temp_path_.c_str());
      return;
    }
    if (errno == EEXIST) throw FileExists(final_path_);
    if (Exists(final_path_)) throw FileExists(final_path_);
    if (rename(temp_path_.c_str(), final_path_.c_str()) != 0) throw PublishError(errno);
  }

  Failure PublishError(int error) const {
    return Failure("cannot write '" + final_path_ + "': " + SystemError(error));
  }

  std::string final_path_;
  std::string temp_path_;
};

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

void WriteWaveFiles(const std::string& dir, const std::vector<WaveFileText>& files,
                    bool overwrite) {
  CheckFolder(dir);
  if (!overwrite) {
    for (const WaveFileText& file : files) {
      const std::string path = PathInDir(dir, file.name);
      if (Exists(path)) throw FileExists(path);
    }
  }
  // All files are complete on disk before the first one replaces anything.
  std::vector<StagedFile> staged;
  staged.reserve(files.size());
  for (const WaveFileText& file : files) staged.emplace_back(PathInDir(dir, file.name), file.text);
  for (StagedFile& file : staged) file.Publish(overwrite);
}
