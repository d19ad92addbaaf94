#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command-line rule shared by every tartini-waves command:
//   - --help or -h shows the help at once, whatever follows;
//   - each option may be given at most once;
//   - an option that takes a value takes the next word, whatever it is;
//   - a word of two or more characters starting with '-' that is no option is an error;
//   - an empty word is an error, unless it is the value of an option;
//   - "--" ends the options: every later word is an operand.

// Applies a value (or "" for an option without one); returns the error for the user, or "".
using ApplyOption = std::function<std::string(const std::string& value)>;

struct OptionEntry {
  std::string_view name;
  std::string_view alias;  // another spelling of the same option, or ""
  bool takes_value = false;
  ApplyOption apply;
};

struct OptionRules {
  std::span<const OptionEntry> options;
  // Called with each word that is not an option; returns the error, or "".
  std::function<std::string(const std::string& word)> operand;
  std::string_view unknown_option = "unknown option";  // how an unknown option is reported
};

struct OptionParse {
  bool help = false;
  std::string error;                    // empty when every word was understood
  std::vector<std::string_view> given;  // the names of the options given, in order
};

// How an empty word is refused where an option or operand would stand.
inline constexpr std::string_view kEmptyWord = "an empty argument '' is not allowed";

// For a command that takes options only: every other word is an error, reported as an unknown
// option or argument.
inline constexpr std::string_view kUnknownOptionOrArgument = "unknown option or argument";
std::string RefuseOperand(const std::string& word);

// Walks the words once, in order, and stops at the first error or at --help.
OptionParse ParseOptions(const std::vector<std::string>& args, const OptionRules& rules);

bool WasGiven(const OptionParse& parse, std::string_view name);

// The one reader of numbers on the command line. Both take the whole word or nothing: no sign
// on a whole number, no spaces, no units, nothing infinite or NaN.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view word);
std::optional<double> ParseFiniteNumber(std::string_view word);

std::string Quoted(std::string_view word);

// Each line of warnings as "tartini-waves COMMAND: warning: ..." on err.
void PrintWarnings(std::string_view command, const std::vector<std::string>& warnings,
                   std::ostream& err);

// How every command answers its parsed words: an error as "tartini-waves COMMAND: ERROR (see
// --help)" with exit status 2, --help with the help text and status 0; otherwise it prints the
// warnings and returns nothing, and the command goes on.
std::optional<int> AnswerOptions(std::string_view command, const std::string& error, bool help,
                                 std::string_view help_text,
                                 const std::vector<std::string>& warnings, std::ostream& out,
                                 std::ostream& err);
