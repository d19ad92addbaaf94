#include "progress_line.h"

#include <ostream>

namespace {

constexpr auto kSilentSpan = std::chrono::seconds(1);
constexpr auto kRefresh = std::chrono::milliseconds(250);

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, std::string prefix,
                           std::function<Clock::time_point()> now)
    : err_(err), prefix_(std::move(prefix)), now_(std::move(now)), start_(now_()) {}

void ProgressLine::Update(std::size_t done, std::size_t total) {
  const Clock::time_point now = now_();
  if (now - start_ < kSilentSpan) return;
  if (shown_ && now - last_shown_ < kRefresh && done < total) return;
  err_ << '\r' << prefix_ << ": " << done << " of " << total << " points" << std::flush;
  shown_ = true;
  last_shown_ = now;
}

void ProgressLine::Finish() {
  if (shown_) err_ << '\n';
  shown_ = false;
}
