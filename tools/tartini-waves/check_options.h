#pragma once

#include <string>
#include <vector>

// The command line of `tartini-waves check`, understood. A pure function of the words.
struct CheckParse {
  bool dump = false;
  std::string dir = ".";
  bool help = false;
  std::string error;  // empty when the words were understood
};

CheckParse ParseCheckOptions(const std::vector<std::string>& args);
