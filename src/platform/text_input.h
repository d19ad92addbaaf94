#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/byte_source.h"

// Buffered reading of a text of bytes by lines and tokens, with the rules of the wave files:
// - a line ends at LF; a CR before the LF belongs to the line end, a lone CR is an ordinary byte;
// - the data end at the physical end or at the first byte 0x1A, for good;
// - blank bytes are 0x00..0x20 except 0x1A.
class TextInput {
 public:
  static constexpr std::size_t kMaxToken = 64;

  explicit TextInput(ByteSource& source) : source_(source) {}

  // Discards bytes up to and including the next line end; nothing happens at the end of data.
  void SkipLine();

  // Skips blank bytes, crossing line ends, then takes the run of non-blank bytes that follows,
  // of which at most kMaxToken bytes form the token (the rest of a longer run is discarded).
  // The byte that ends the run is left unread. Returns an empty view at the end of data.
  // The view stays valid until the next call.
  std::string_view ReadToken();

  // The 1-based number of the line on which the last token began.
  int token_line() const { return token_line_; }

  // True once the end of data has been reached.
  bool at_end() const { return ended_ && pos_ == end_; }

 private:
  static bool IsBlank(unsigned char byte) { return byte <= 0x20 && byte != 0x1A; }

  // Makes at least one byte available; false at the end of data.
  bool Fill();

  ByteSource& source_;
  std::array<char, 8192> buffer_{};
  std::array<char, kMaxToken> token_{};
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  int line_ = 1;
  int token_line_ = 0;
};
