#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The subcommands of tartini-waves. Each takes the words after its name, writes its results
// to out and its messages to err, and returns the process's exit status.
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunMeasure(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunListen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
