#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

// "PREFIX: N of M points" on stderr for a long run, rewritten in place. Quick runs stay silent:
// nothing is shown before the first second has passed, and then at most a few times a second.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ProgressLine(std::ostream& err, std::string prefix,
                        std::function<Clock::time_point()> now = Clock::now);

  void Update(std::size_t done, std::size_t total);
  // Ends the line if one was shown, so that later messages start on a line of their own.
  void Finish();

 private:
  std::ostream& err_;
  std::string prefix_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  Clock::time_point last_shown_;
  bool shown_ = false;
};
