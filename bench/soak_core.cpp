// A long run of the animation through the core: every view in turn, a million frames in all,
// on the bundled data. Measures the resident memory at the start and the end, and checks that
// after each view's last frame has been erased the surface holds exactly its bands again.
//   soak_core [FRAMES]          (default 1000000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/frame.h"
#include "display/timer_switch.h"
#include "display/views.h"
#include "display/window_commands.h"
#include "display/window_numbers.h"
#include "platform/surface.h"
#include "soak_memory.h"
#include "wave/wave_file.h"
#include "wave/wave_state.h"

namespace {

bool SamePixels(const Surface& a, const Surface& b) {
  const auto pa = a.Pixels();
  const auto pb = b.Pixels();
  return pa.size() == pb.size() && std::equal(pa.begin(), pa.end(), pb.begin());
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::string dir = TARTINI_DATA_DIR;
  BuildPhaseTable();
  ReadWaveFile(dir + "/Velo1.Dat", Velo1);
  ReadWaveFile(dir + "/Velo2.Dat", Velo2);
  ReadWaveFile(dir + "/VeloDP.Dat", VeloDP);

  Surface surface(kImageWidth, kImageHeight);
  Surface bands = surface;  // each view's bands, before its first frame
  FlagTimer timer;
  const TDrawMode views[] = {dmWave1, dmWave2, dmSum, dmSumCube, dmSource, dmDP};
  // One short pass over every view first, so that the start figure already holds the code
  // and the output buffer that the run touches.
  for (const TDrawMode view : views) {
    StartView(view, surface, timer);
    for (int f = 0; f < 64; ++f) DrawFrame(surface);
  }
  std::printf("warm-up done\n");
  const long rss_start = ResidentKiB();
  const auto start = std::chrono::steady_clock::now();
  bool all_restored = true;
  long drawn = 0;
  for (int v = 0; v < 6; ++v) {
    const long share = frames / 6 + (v < frames % 6 ? 1 : 0);
    ClearImage(surface, surface.width(), surface.height());
    StartView(views[v], surface, timer);
    bands = surface;
    for (long f = 0; f < share; ++f) DrawFrame(surface);
    drawn += share;
    // Erase the last curve: draw it once more with the pen that drew it.
    if (!FirstFrame) XorCurve(surface, DrawMode);
    const bool restored = SamePixels(surface, bands);
    all_restored = all_restored && restored;
    std::printf("view %d: %ld frames, bands-only after the final erase: %s, resident %ld KiB\n",
                views[v], share, restored ? "yes" : "NO", ResidentKiB());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long rss_end = ResidentKiB();
  std::printf(
      "frames %ld in %.1f s (%.2f us each); resident memory %ld KiB at start, %ld KiB "
      "at end (%+ld KiB)\n",
      drawn, seconds, 1e6 * seconds / static_cast<double>(drawn), rss_start, rss_end,
      rss_end - rss_start);
  return all_restored ? 0 : 1;
}
