// A long run of the real window at the shortest timer interval: every view in turn (each
// started after Clear, as a user would), 100 000 ticks in all by default. Measures the
// resident memory after a warm-up and at the end, and checks that after the final erase the
// drawing area holds exactly the last view's bands.
//   window_soak [TICKS]        (run it on an X display, e.g. through bench/soak.sh)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "display/frame.h"
#include "display/timer_switch.h"
#include "display/views.h"
#include "display/window_commands.h"
#include "image_view.h"
#include "soak_memory.h"
#include "tform1.h"
#include "wave/wave_state.h"

namespace {

// Runs the event loop until the timer has ticked `ticks` more times.
void RunTicks(TForm1& form, long ticks) {
  long seen = 0;
  QEventLoop loop;
  const auto connection = QObject::connect(form.Timer1, &QTimer::timeout, [&] {
    if (++seen >= ticks) loop.quit();
  });
  loop.exec();
  QObject::disconnect(connection);
}

}  // namespace

int main(int argc, char** argv) {
  UseTheWindowsOwnScaling();
  QApplication app(argc, argv);
  InitApplication(app, argv[0]);
  const long total = argc > 1 ? std::atol(argv[1]) : 100000;
  QDir::setCurrent(QStringLiteral(TARTINI_DATA_DIR));
  TForm1 form;
  form.show();
  form.EinlesenKnopf->click();
  form.Timer1->setInterval(5);

  QPushButton* const buttons[] = {form.MalVel1Knopf,   form.MalVel2Knopf,
                                  form.MalBeideKnopf,  form.MalGesQuelleKnopf,
                                  form.MalQuelleKnopf, form.MalZwoF1MinusF2Knopf};
  const long warm_up = std::min(1000L, total / 10);
  form.MalVel1Knopf->click();
  RunTicks(form, warm_up);
  const long rss_start = ResidentKiB();
  QElapsedTimer clock;
  clock.start();

  const long per_view = (total - warm_up) / 6;
  for (int v = 0; v < 6; ++v) {
    form.LoeschKnopf->click();
    buttons[v]->click();
    RunTicks(form, v == 5 ? total - warm_up - 5 * per_view : per_view);
    std::printf("view %d done, resident %ld KiB\n", v + 1, ResidentKiB());
    std::fflush(stdout);
  }
  form.PauseKnopf->click();
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  const long rss_end = ResidentKiB();

  // Erase the last curve, then compare with the last view's bands drawn over silver alone.
  Surface& shown = form.Image1->Canvas();
  XorCurve(shown, DrawMode);
  Surface bands(shown.width(), shown.height());
  FlagTimer timer;
  ClearImage(bands, form.Image1->width(), form.Image1->height());
  StartView(DrawMode, bands, timer);
  const bool restored =
      std::equal(shown.Pixels().begin(), shown.Pixels().end(), bands.Pixels().begin());

  std::printf(
      "ticks %ld after warm-up in %.1f s (%.1f per second); resident memory %ld KiB "
      "after warm-up, %ld KiB at end (%+ld KiB); bands-only after the final erase: %s\n",
      total - warm_up, seconds, static_cast<double>(total - warm_up) / seconds, rss_start, rss_end,
      rss_end - rss_start, restored ? "yes" : "NO");
  form.EndeKnopf->click();
  return restored ? 0 : 1;
}
