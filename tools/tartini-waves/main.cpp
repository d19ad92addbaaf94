#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "lost_output.h"

namespace {

constexpr const char* kHelp = R"(usage: tartini-waves COMMAND [OPTIONS]

The companion tool of the 2F1-F2 demo program: it checks, renders and generates the wave
files Velo1.Dat, Velo2.Dat and VeloDP.Dat that the program reads.

commands:
  check [--dump] [DIR]      read the three files as the program does and report on them
  render [OPTIONS] -o FILE ACTION...
                            replay button clicks and timer ticks headlessly and write the
                            picture as PNG, PPM or animated GIF
  generate [OPTIONS]        compute the three files with a model of the cochlea
  sweep [OPTIONS]           print the model's emission over a range of f2/f1 or of f2
  measure [OPTIONS]         record a DPOAE test of the model's ear in noise: the emission,
                            the noise floor and SNR at each f2, and PASS or REFER
  listen -o FILE [OPTIONS]  write the two primaries (or 2f1-f2 alone) as a WAV file

'tartini-waves COMMAND --help' explains each command.
)";

// Runs the command the words name; returns the exit status.
int RunCommand(const std::vector<std::string>& words) {
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    std::cout << kHelp;
    return words.empty() ? 2 : 0;
  }
  const std::string& command = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());
  try {
    if (command == "check") return RunCheck(args, std::cout, std::cerr);
    if (command == "render") return RunRender(args, std::cout, std::cerr);
    if (command == "generate") return RunGenerate(args, std::cout, std::cerr);
    if (command == "sweep") return RunSweep(args, std::cout, std::cerr);
    if (command == "measure") return RunMeasure(args, std::cout, std::cerr);
    if (command == "listen") return RunListen(args, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "tartini-waves " << command << ": " << error.what() << '\n';
    return 1;
  }
  std::cerr << "tartini-waves: unknown command '" << command << "' (see --help)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = RunCommand(std::vector<std::string>(argv + 1, argv + argc));
  // Output that did not arrive is a failure, whichever command wrote it: a full disk or a
  // closed pipe must not end with a success. A command that failed has said so already.
  if (status == 0) {
    if (const std::optional<std::string> lost = LostOutput(std::cout)) {
      std::cerr << "tartini-waves: " << *lost << '\n';
      return 1;
    }
  }
  return status;
}
