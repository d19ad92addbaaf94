#include "option_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace {

const OptionEntry* Find(std::span<const OptionEntry> options, std::string_view word) {
  const auto found = std::find_if(options.begin(), options.end(), [&](const OptionEntry& option) {
    return word == option.name || (!option.alias.empty() && word == option.alias);
  });
  return found == options.end() ? nullptr : &*found;
}

bool LooksLikeAnOption(const std::string& word) {
  return word.size() > 1 && word[0] == '-';
}

}  // namespace

OptionParse ParseOptions(const std::vector<std::string>& args, const OptionRules& rules) {
  OptionParse parse;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size() && parse.error.empty(); ++i) {
    const std::string& word = args[i];
    // No option has an empty name, and no command takes an empty operand.
    if (word.empty()) {
      parse.error = std::string(kEmptyWord);
      continue;
    }
    if (options_ended) {
      parse.error = rules.operand(word);
      continue;
    }
    if (word == "--help" || word == "-h") {
      parse.help = true;
      return parse;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    const OptionEntry* option = Find(rules.options, word);
    if (option == nullptr) {
      parse.error = LooksLikeAnOption(word) ? std::string(rules.unknown_option) + " " + Quoted(word)
                                            : rules.operand(word);
      continue;
    }
    if (WasGiven(parse, option->name)) {
      parse.error = word + " may be given only once";
      continue;
    }
    parse.given.push_back(option->name);
    if (!option->takes_value) {
      parse.error = option->apply("");
    } else if (i + 1 == args.size()) {
      parse.error = word + " needs a value";
    } else {
      parse.error = option->apply(args[++i]);
    }
  }
  return parse;
}

bool WasGiven(const OptionParse& parse, std::string_view name) {
  return std::find(parse.given.begin(), parse.given.end(), name) != parse.given.end();
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view word) {
  std::uint64_t value = 0;
  const char* last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, value);
  if (word.empty() || error != std::errc{} || end != last) return std::nullopt;
  return value;
}

std::optional<double> ParseFiniteNumber(std::string_view word) {
  double value = 0.0;
  const char* last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, value);
  if (word.empty() || error != std::errc{} || end != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string Quoted(std::string_view word) {
  return "'" + std::string(word) + "'";
}

void PrintWarnings(std::string_view command, const std::vector<std::string>& warnings,
                   std::ostream& err) {
  for (const std::string& warning : warnings) {
    err << "tartini-waves " << command << ": warning: " << warning << '\n';
  }
}

std::optional<int> AnswerOptions(std::string_view command, const std::string& error, bool help,
                                 std::string_view help_text,
                                 const std::vector<std::string>& warnings, std::ostream& out,
                                 std::ostream& err) {
  if (!error.empty()) {
    err << "tartini-waves " << command << ": " << error << " (see --help)\n";
    return 2;
  }
  if (help) {
    out << help_text;
    return 0;
  }
  PrintWarnings(command, warnings, err);
  return std::nullopt;
}

std::string RefuseOperand(const std::string& word) {
  return std::string(kUnknownOptionOrArgument) + " " + Quoted(word);
}
