#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "commands.h"
#include "gif_animation.h"
#include "help_values.h"
#include "option_table.h"
#include "picture_files.h"
#include "render_arguments.h"
#include "render_replay.h"
#include "wave/wave_file_source.h"
#include "wave/wave_state.h"
#include "wave_files.h"

namespace {

// Every view repeats itself after at most this many ticks, so the limit shows any view's cycle
// 20 times over; more frames only make a huge file that shows nothing new.
constexpr std::uint64_t kLongestViewCycle = 32;
constexpr std::uint64_t kMaxGifFrames = 20 * kLongestViewCycle;

constexpr const char* kRenderHelp =
    R"(usage: tartini-waves render [--dir DIR] [--size WxH] [--interval MS] -o FILE ACTION...

Replays what a user does in the demo program's window, without a window, and writes the
picture. It starts as the program does after a successful Read: the drawing area filled
silver, the three wave files read from DIR, the timer stopped and no view selected.

actions, applied in order:
  f1 f2 sum sum3 source dp   a click on that view's button
  tick                       one tick of the timer
  tick:N                     N ticks; a tick while the timer is stopped does nothing
  pause                      the Pause button (starts or stops the timer)
  clear                      the Clear button (stops the timer, wipes the area silver)

An unknown action is reported before anything is drawn. An action that fails in the program
(the Source view when a product is too large for a double) prints the text of the program's
error box on stderr; the replay goes on, and the exit status is then 1.

The picture file by its ending:
  .png   the drawing area after the last action
  .ppm   the same as a binary PPM (P6)
  .gif   an animation with one frame after each tick that ran, each shown for the timer
         interval, looping forever; one frame if no tick ran. At most {most frames} frames: every
         view repeats itself after at most {longest cycle} ticks, so longer runs show nothing new

The picture is written under a temporary name beside FILE and renamed into place when it is
complete: a failure or an interrupted run (SIGINT, SIGTERM, SIGHUP) leaves an old FILE as
it was, and no partial file.

options:
  --dir DIR       folder of Velo1.Dat, Velo2.Dat and VeloDP.Dat (default: the current one);
                  a file that fails prints FILE:LINE: MESSAGE as 'check' does, and exits 1
  --size WxH      the drawing area in pixels (default {width}x{height}, each side at most {most side})
  --interval MS   the timer interval for the GIF delays, {interval range} (default {interval}); GIF
                  delays count hundredths of a second, so it is rounded to 10 ms
  -o FILE         the picture file
  --help          show this text

example: one full period of the F1 view
  tartini-waves render --dir data/default f1 tick:32 -o f1.gif
)";

auto RenderValues() {
  return std::to_array<HelpValue>({
      {"{most frames}", std::to_string(kMaxGifFrames)},
      {"{longest cycle}", std::to_string(kLongestViewCycle)},
      {"{width}", std::to_string(kImageWidth)},
      {"{height}", std::to_string(kImageHeight)},
      {"{most side}", std::to_string(RenderRequest::kMaxSide)},
      {"{interval range}",
       std::to_string(kMinTimerIntervalMs) + " to " + std::to_string(kMaxTimerIntervalMs)},
      {"{interval}", std::to_string(kStartTimerIntervalMs)},
  });
}

// The folder as render reads it through the window's Read: with the messages check gives on
// err, so that a failure has been told in full when Read returns.
class ReportingFolder final : public WaveFileSource {
 public:
  ReportingFolder(const std::string& dir, std::ostream& err) : dir_(dir), err_(err) {}
  void ReadSet(const Tables& tables) override {
    if (!ReadWaveFilesFrom(dir_, err_, tables)) throw NotRead();
  }

 private:
  struct NotRead : std::exception {
    const char* what() const noexcept override { return "the wave files were not read"; }
  };

  std::string dir_;
  std::ostream& err_;
};

// Replays the request on the window and writes the picture; returns false when an action
// failed. Throws std::exception when the picture cannot be written.
bool RenderPicture(const RenderRequest& request, RenderWindow& window, std::ostream& err) {
  if (request.format != PictureFormat::kGif) {
    const bool ok = ReplayActions(request.actions, window, nullptr, err);
    if (request.format == PictureFormat::kPng) {
      WritePng(window.picture(), request.output);
    } else {
      WritePpm(window.picture(), request.output);
    }
    return ok;
  }
  GifAnimation gif(request.output, request.width, request.height, request.interval_ms);
  const bool ok = ReplayActions(request.actions, window, &gif, err);
  if (gif.frames() == 0) gif.AddFrame(window.picture());
  gif.Finish();
  return ok;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const RenderRequestParse parse = ParseRenderArguments(args);
  const RenderRequest& request = parse.request;
  if (const auto status =
          AnswerOptions("render", parse.error, request.help,
                        WithHelpValues(kRenderHelp, RenderValues()), parse.warnings, out, err)) {
    return *status;
  }

  if (request.format == PictureFormat::kGif) {
    const std::uint64_t frames = MostFrames(request.actions);
    if (frames > kMaxGifFrames) {
      err << "tartini-waves render: these actions make up to " << frames
          << " frames, but a GIF holds at most " << kMaxGifFrames
          << ": every view repeats itself after at most " << kLongestViewCycle << " ticks, so "
          << kMaxGifFrames << " frames show its cycle " << kMaxGifFrames / kLongestViewCycle
          << " times over (use fewer ticks)\n";
      return 2;
    }
  }
  ResetWaveState();
  try {
    RenderWindow window(request.width, request.height);
    ReportingFolder folder(request.dir, err);
    if (!window.session().Read(folder).empty()) return 1;
    return RenderPicture(request, window, err) ? 0 : 1;
  } catch (const std::exception& error) {
    err << "tartini-waves render: " << error.what() << '\n';
    return 1;
  }
}
