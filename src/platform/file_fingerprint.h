#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file's size and a checksum of its bytes (64-bit FNV-1a): enough to tell whether a file is
// still the one that was written, not a defence against forgery.
struct FileFingerprint {
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;

  friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

FileFingerprint FingerprintOf(std::string_view bytes);

// Whether path names a regular file (not through a symbolic link) whose bytes have the
// fingerprint expected. Reads no more than the expected size, and never waits on a FIFO.
bool FileHasFingerprint(const std::string& path, const FileFingerprint& expected);

// As FileHasFingerprint, and the file has no other name: a file staged by this program has one,
// while a hard link to a file of the user's under a staged name has two.
bool LoneFileHasFingerprint(const std::string& path, const FileFingerprint& expected);
