#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/byte_source.h"

// Buffered reading of a text of bytes by lines and tokens, with the rules of the wave files:
// - a line ends at LF; a CR before the LF belongs to the line end, a lone CR is an ordinary byte;
// - the data end at the physical end or at the first byte 0x1A, for good;
// - blank bytes are 0x00..0x20 except 0x1A.
class TextInput {
 public:
  static constexpr std::size_t kMaxToken = 64;
  // Large enough that a wave file takes few reads, small enough to live on the stack.
  static constexpr std::size_t kBufferSize = 65536;

  explicit TextInput(ByteSource& source) : source_(source) {}

  // Discards bytes up to and including the next line end; nothing happens at the end of data.
  void SkipLine() {
    if (pos_ < end_ && buffer_[pos_] == '\n') {  // the usual case after a number
      ++pos_;
      ++line_;
      return;
    }
    SkipLineSlowly();
  }

  // Skips blank bytes, crossing line ends. False at the end of data; otherwise Window() then
  // begins with a non-blank byte and holds at least kMaxToken + 1 bytes, or all the data left.
  bool SkipBlanks() {
    // Usually a number starts its line, far from the end of the buffer.
    if (end_ - pos_ > kMaxToken && !IsBlankInBuffer(buffer_[pos_])) return true;
    return SkipBlanksSlowly();
  }

  // The buffered bytes from the current position on.
  std::string_view Window() const { return {buffer_.data() + pos_, end_ - pos_}; }

  // Moves past the first n bytes of Window(), which hold no line end.
  void Consume(std::size_t n) { pos_ += n; }

  // Skips blanks, then takes the run of non-blank bytes that follows, of which at most
  // kMaxToken bytes form the token (the rest of a longer run is discarded). The byte that ends
  // the run is left unread. Returns an empty view at the end of data. The view stays valid
  // until the next call of any member.
  std::string_view ReadToken();

  // The 1-based number of the line the position is on.
  std::int64_t line() const { return line_; }

 private:
  // The buffer never holds a 0x1A byte (the data end before it), so within it a blank is any
  // byte up to 0x20.
  static bool IsBlankInBuffer(char byte) { return static_cast<unsigned char>(byte) <= 0x20; }

  void SkipLineSlowly();
  bool SkipBlanksSlowly();

  // Makes at least `wanted` bytes available from the position on, moving what is left to the
  // front of the buffer and reading more; fewer only where the data end. False when no byte is
  // left at all.
  bool Fill(std::size_t wanted = 1) { return end_ - pos_ >= wanted || Refill(wanted); }
  bool Refill(std::size_t wanted);

  ByteSource& source_;
  std::array<char, kBufferSize> buffer_{};
  std::array<char, kMaxToken> long_token_{};  // the token of a run longer than the window
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::int64_t line_ = 1;
};
