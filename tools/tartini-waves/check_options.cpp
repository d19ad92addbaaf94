#include "check_options.h"

#include <array>

#include "model_options.h"
#include "option_table.h"

CheckParse ParseCheckOptions(const std::vector<std::string>& args) {
  CheckParse parse;
  bool have_dir = false;
  const auto options = std::to_array<OptionEntry>({
      {"--dump", "", false, Flag(parse.dump)},
  });
  const auto folder = [&](const std::string& word) {
    if (have_dir) return std::string("only one folder may be given");
    parse.dir = word;
    have_dir = true;
    return std::string();
  };
  const OptionParse words = ParseOptions(args, {options, folder});
  parse.help = words.help;
  parse.error = words.error;
  return parse;
}
