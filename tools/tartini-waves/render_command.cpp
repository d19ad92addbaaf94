#include <ostream>

#include "commands.h"

int RunRender(const std::vector<std::string>& /*args*/, std::ostream& /*out*/, std::ostream& err) {
  err << "tartini-waves render: not available yet\n";
  return 2;
}
