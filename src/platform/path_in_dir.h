#pragma once

#include <string>

// dir joined with a file name; "." or "" leave the bare name, which the system resolves
// against the working directory.
inline std::string PathInDir(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}
