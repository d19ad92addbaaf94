#include <ostream>

#include "commands.h"

int RunGenerate(const std::vector<std::string>& /*args*/, std::ostream& /*out*/, std::ostream& err) {
  err << "tartini-waves generate: not available yet\n";
  return 2;
}
