#include "platform/failure.h"

#include <cctype>

std::string IoErrorMessage(int error_code) {
  return "E/A-Fehler " + std::to_string(error_code);
}

std::string BoxText(const std::string& message) {
  // Bytes of a multi-byte UTF-8 character are all above "." as well, so comparing the last
  // byte gives the same answer as comparing the last character.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

std::string ApplicationTitle(const std::string& executable_path) {
  const auto slash = executable_path.find_last_of('/');
  std::string name =
      slash == std::string::npos ? executable_path : executable_path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i) {
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return name;
}
