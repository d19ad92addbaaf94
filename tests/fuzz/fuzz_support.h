#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What the harnesses share: how a broken property is reported, and how an input becomes words.

// A broken property counts like a crash: libFuzzer keeps the input that broke it, and the corpus
// replay under ctest fails.
[[noreturn]] inline void PropertyBroken(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Require(bool holds, const std::string& what) {
  if (!holds) PropertyBroken(what);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every LF, one word per line; empty lines are empty words, and a last line
// without LF is a word too. So a seed file is a list of command-line words, one per line.
inline std::vector<std::string> LinesAsWords(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    words.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return words;
}
