#include "platform/text_input.h"

#include <cstring>

bool TextInput::Fill() {
  if (pos_ < end_) return true;
  if (ended_) return false;
  pos_ = 0;
  end_ = source_.Read(buffer_.data(), buffer_.size());
  if (end_ == 0) {
    ended_ = true;
    return false;
  }
  // Nothing after a Ctrl-Z is data: cut the buffer there and never read again.
  if (const void* eof = std::memchr(buffer_.data(), 0x1A, end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(eof) - buffer_.data());
    ended_ = true;
    return end_ > 0;
  }
  return true;
}

void TextInput::SkipLine() {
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

std::string_view TextInput::ReadToken() {
  for (;;) {
    if (!Fill()) return {};
    const auto byte = static_cast<unsigned char>(buffer_[pos_]);
    if (!IsBlank(byte)) break;
    if (byte == '\n') ++line_;
    ++pos_;
  }
  token_line_ = line_;
  std::size_t length = 0;
  while (Fill()) {
    const auto byte = static_cast<unsigned char>(buffer_[pos_]);
    if (IsBlank(byte)) break;
    if (length < kMaxToken) token_[length++] = static_cast<char>(byte);
    ++pos_;
  }
  return {token_.data(), length};
}
