#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where text input takes its bytes from. The seam lets the reader run on a file or on bytes in
// memory alike, so its logic is tested and measured without the disk.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Fills up to size bytes of buffer and returns how many; 0 means the physical end.
  // Throws Failure on a system error.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Bytes held in memory (not owned).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  std::string_view bytes_;
};

// A file opened for reading only, by the name exactly as given (relative names against the
// working directory). Opening fails with the user's text for the system's reason, and with
// the access-denied text for anything but a regular file (a folder, FIFO or device), before
// any byte is read, so that reading never waits on a pipe or runs on without end.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& name);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override;

  // Closes the file; a failure to close is reported like a failure to read.
  void Close();

 private:
  int fd_ = -1;
};

// The message for a failure to open with the system's error number errno_value.
std::string OpenErrorMessage(int errno_value);
