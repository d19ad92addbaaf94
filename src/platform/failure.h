#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The texts of the failures the user can meet. They are shown in the error box exactly as
// written here, followed by the period that BoxText adds.
inline constexpr const char* kMsgFileNotFound = "Datei nicht gefunden";
inline constexpr const char* kMsgInvalidFileName = "Ungültiger Dateiname";
inline constexpr const char* kMsgTooManyOpenFiles = "Zu viele geöffnete Dateien";
inline constexpr const char* kMsgAccessDenied = "Dateizugriff verweigert";
inline constexpr const char* kMsgInvalidNumber = "Ungültige numerische Eingabe";
inline constexpr const char* kMsgFloatOverflow = "Gleitkommaüberlauf";

// A failure that ends the current command. The message is the user's text; line is the
// 1-based line of the input it stands on, or 0 where no line applies.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message, std::int64_t line = 0)
      : std::runtime_error(message), line_(line) {}

  std::int64_t line() const { return line_; }

 private:
  std::int64_t line_;
};

// "E/A-Fehler N": a system error without a text of its own.
std::string IoErrorMessage(int error_code);

// The text of the error box: the message with "." appended when it is not empty and its last
// character comes after "." in the character set.
std::string BoxText(const std::string& message);

// The title of the error box: the executable's file name without its folder, cut at the first
// ".", with every character after the first in lower case.
std::string ApplicationTitle(const std::string& executable_path);
