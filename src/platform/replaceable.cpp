#include "platform/replaceable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/staged_file.h"

#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {

constexpr int kCapabilityFowner = 3;  // acts as the owner of any file (CAP_FOWNER)

// Whether this process's effective capabilities, as /proc/self/status lists them, include the
// right to act as the owner of any file; where the system does not tell, whether it runs as root.
bool ActsForAnyOwner() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("CapEff:", 0) != 0) continue;
    std::uint64_t capabilities = 0;
    std::istringstream(line.substr(7)) >> std::hex >> capabilities;
    return (capabilities >> kCapabilityFowner & 1) != 0;
  }
  return geteuid() == 0;
}

// The attributes immutable and append-only of a regular file or a folder; 0 where the system
// does not tell. Other kinds of entry are not opened (a device could act on an open).
int Attributes(const std::string& path, const struct stat& info) {
#if defined(FS_IOC_GETFLAGS)
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return 0;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  int flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
  close(fd);
  return flags & (FS_IMMUTABLE_FL | FS_APPEND_FL);
#else
  (void)path;
  (void)info;
  return 0;
#endif
}

std::string AttributeReason(int attributes, const std::string& what) {
#if defined(FS_IOC_GETFLAGS)
  if (attributes & FS_IMMUTABLE_FL) return what + " is immutable (chattr +i)";
  if (attributes & FS_APPEND_FL) return what + " is append-only (chattr +a)";
#else
  (void)attributes;
  (void)what;
#endif
  return "";
}

}  // namespace

std::string WhyNotReplaceable(const std::string& path) {
  struct stat entry {
  }, folder{};
  const std::string dir = FolderOf(path);
  if (lstat(path.c_str(), &entry) != 0 || stat(dir.c_str(), &folder) != 0) return "";
  const uid_t user = geteuid();
  if ((folder.st_mode & S_ISVTX) != 0 && user != entry.st_uid && user != folder.st_uid &&
      !ActsForAnyOwner()) {
    return "it belongs to another user, and in the folder '" + dir +
           "' (sticky) only its owner or the folder's may replace it";
  }
  if (std::string reason = AttributeReason(Attributes(path, entry), "it"); !reason.empty()) {
    return reason;
  }
  return AttributeReason(Attributes(dir, folder), "the folder '" + dir + "'");
}
