#include "platform/text_input.h"

#include <algorithm>

bool TextInput::Refill(std::size_t wanted) {
  if (!ended_) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    while (end_ < wanted && !ended_) {
      const std::size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
      if (got == 0) {
        ended_ = true;
        break;
      }
      // Nothing after a Ctrl-Z is data: cut the buffer there and never read again.
      if (const void* eof = std::memchr(buffer_.data() + end_, 0x1A, got)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(eof) - buffer_.data());
        ended_ = true;
        break;
      }
      end_ += got;
    }
  }
  return pos_ < end_;
}

void TextInput::SkipLineSlowly() {
  while (Fill()) {
    const char* start = buffer_.data() + pos_;
    const void* lf = std::memchr(start, '\n', end_ - pos_);
    if (lf != nullptr) {
      pos_ += static_cast<std::size_t>(static_cast<const char*>(lf) - start) + 1;
      ++line_;
      return;
    }
    pos_ = end_;
  }
}

bool TextInput::SkipBlanksSlowly() {
  for (;;) {
    if (!Fill(kMaxToken + 1)) return false;
    const char* p = buffer_.data() + pos_;
    const char* const end = buffer_.data() + end_;
    while (p < end && IsBlankInBuffer(*p)) {
      if (*p == '\n') ++line_;
      ++p;
    }
    const bool found = p < end;
    pos_ = static_cast<std::size_t>(p - buffer_.data());
    if (found && Fill(kMaxToken + 1)) return true;
  }
}

std::string_view TextInput::ReadToken() {
  if (!SkipBlanks()) return {};
  const std::string_view window = Window();
  std::size_t run = 0;
  while (run < window.size() && !IsBlankInBuffer(window[run])) ++run;
  std::string_view token = window.substr(0, std::min(run, kMaxToken));
  Consume(run);
  // The window holds more than a token, so a run that fills it goes on: discard the rest,
  // keeping the token apart from the buffer that the discarding refills.
  if (run == window.size()) {
    std::memcpy(long_token_.data(), token.data(), token.size());
    token = {long_token_.data(), token.size()};
    while (Fill() && !IsBlankInBuffer(buffer_[pos_])) ++pos_;
  }
  return token;
}
