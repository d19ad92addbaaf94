#include "web_window.h"

#include <array>
#include <exception>
#include <utility>

#include "display/envelope.h"
#include "display/frame.h"
#include "display/pixel_rows.h"
#include "display/views.h"
#include "display/window_commands.h"
#include "platform/byte_source.h"
#include "platform/failure.h"
#include "wave/wave_file.h"
#include "wave/wave_state.h"

namespace {

// Reads the three files of folder in the order Read takes them; a file the folder lacks fails
// as a missing file would. On a failure the tables read so far hold what they got.
void ReadFolder(const WaveFolder& folder, const std::array<TWaveTable*, kWaveFileCount>& tables) {
  for (int i = 0; i < kWaveFileCount; ++i) {
    const auto file = folder.find(kWaveFiles[i].name);
    if (file == folder.end()) throw Failure(kMsgFileNotFound);
    MemorySource source(file->second);
    ReadWaveData(source, *tables[i]);
  }
}

}  // namespace

WebWindow::WebWindow(WaveFolder bundled)
    : surface_(kImageWidth, kImageHeight),
      folder_(std::move(bundled)),
      rgba_(4 * kImageWidth * kImageHeight) {
  ResetWaveState();
  ClearImage(surface_, kImageWidth, kImageHeight);
}

WebWindow::~WebWindow() {
  ResetWaveState();
}

std::string WebWindow::Run(const std::function<void()>& body) {
  if (ended_) return "";
  try {
    body();
    return "";
  } catch (const std::exception& failure) {
    return BoxText(failure.what());
  }
}

std::string WebWindow::Read() {
  return Run([this] {
    BuildPhaseTable();
    ReadFolder(folder_, {&Velo1, &Velo2, &VeloDP});
    UseWaveFiles();
    read_enabled_ = false;
    views_enabled_ = true;
  });
}

std::string WebWindow::StartView(TDrawMode mode) {
  return Run([this, mode] {
    ::StartView(mode, surface_, timer_);
    UseSteps(steps_);
    cleared_ = false;
  });
}

void WebWindow::UseSteps(const AnimationSteps& steps) {
  steps_ = steps;
  Step1 = steps.f1;
  Step2 = steps.f2;
  StepDP = steps.dp;
}

void WebWindow::UseWaveFiles() {
  SourceScale = 1.0;
  steps_ = {kStep1, kStep2, kStepDP};
}

std::string WebWindow::Tick() {
  return Run([this] {
    if (timer_.IsRunning()) DrawFrame(surface_);
  });
}

std::string WebWindow::Pause() {
  return Run([this] { TogglePause(timer_); });
}

std::string WebWindow::Clear() {
  return Run([this] {
    StopAndClear(surface_, timer_, kImageWidth, kImageHeight);
    cleared_ = true;
  });
}

std::string WebWindow::SetTimer(const std::string& answer) {
  return Run([this, &answer] { interval_ = TimerIntervalFromText(answer); });
}

std::string WebWindow::ChooseWaveFiles(WaveFolder chosen) {
  if (read_enabled_) {
    folder_ = std::move(chosen);
    return "";
  }
  return Run([this, &chosen] {
    WaveTables read{};
    ReadFolder(chosen, {&read[kVelo1File], &read[kVelo2File], &read[kVeloDPFile]});
    for (int i = 0; i < kWaveFileCount; ++i) *kWaveFiles[i].table = read[i];
    folder_ = std::move(chosen);
    UseWaveFiles();
    if (DrawMode != dmNone) {
      ::StartView(DrawMode, surface_, timer_);
      cleared_ = false;
    }
  });
}

std::string WebWindow::ShowComputedWaves(const WaveTables& tables, double source_scale,
                                         double ratio) {
  return Run([&] {
    if (read_enabled_) {
      BuildPhaseTable();
      read_enabled_ = false;
      views_enabled_ = true;
    }
    const WaveTables before{Velo1, Velo2, VeloDP};
    const TWaveTable source_before = Source;
    const double scale_before = SourceScale;
    for (int i = 0; i < kWaveFileCount; ++i) *kWaveFiles[i].table = tables[i];
    SourceScale = source_scale;
    if (DrawMode == dmSource) {
      try {
        ComputeSource();
      } catch (...) {
        for (int i = 0; i < kWaveFileCount; ++i) *kWaveFiles[i].table = before[i];
        Source = source_before;
        SourceScale = scale_before;
        throw;
      }
    }
    UseSteps(StepsForRatio(ratio));
    // A cleared area stays silver; a running or paused view shows the new set at once.
    if (!IsView(DrawMode) || cleared_) return;
    const ViewRecord& view = ViewOf(DrawMode);
    ClearImage(surface_, kImageWidth, kImageHeight);
    Baseline = kZeroLine;
    DrawEnvelope(surface_, view.band, view.band_scale, view.band_colour);
    if (!FirstFrame) XorCurve(surface_, DrawMode);
  });
}

void WebWindow::End() {
  timer_.Stop();
  ended_ = true;
}

int WebWindow::draw_mode() const {
  return DrawMode;
}

const std::vector<std::uint8_t>& WebWindow::Rgba() {
  if (!surface_.NeedsRepaint()) return rgba_;
  const std::span<const std::uint8_t> rgb = surface_.Pixels();
  for (std::size_t pixel = 0, n = rgb.size() / 3; pixel < n; ++pixel) {
    rgba_[4 * pixel] = rgb[3 * pixel];
    rgba_[4 * pixel + 1] = rgb[3 * pixel + 1];
    rgba_[4 * pixel + 2] = rgb[3 * pixel + 2];
    rgba_[4 * pixel + 3] = 255;
  }
  surface_.MarkRepainted();
  return rgba_;
}

std::string ErrorBoxTitle() {
  return ApplicationTitle("tartini-demo");
}
