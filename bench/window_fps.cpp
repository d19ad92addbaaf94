// Runs the real window on the bundled data and measures how fast the F1 view animates and how
// much processor time that costs: for each timer interval given (default 5 and 100 ms), the
// ticks counted through the timer's signal and the process's CPU time over a fixed span.
//   window_fps [SECONDS] [INTERVAL_MS...]      (run it on an X display, e.g. under xvfb-run)
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "application.h"
#include "tform1.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `seconds` and returns the ticks counted meanwhile.
int CountTicks(TForm1& form, double seconds, double& cpu, double& wall) {
  int ticks = 0;
  const auto connection = QObject::connect(form.Timer1, &QTimer::timeout, [&ticks] { ++ticks; });
  QElapsedTimer clock;
  const double cpu_start = CpuSeconds();
  clock.start();
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  cpu = CpuSeconds() - cpu_start;
  QObject::disconnect(connection);
  return ticks;
}

}  // namespace

int main(int argc, char** argv) {
  UseTheWindowsOwnScaling();
  QApplication app(argc, argv);
  InitApplication(app, argv[0]);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  std::vector<int> intervals;
  for (int i = 2; i < argc; ++i) intervals.push_back(std::atoi(argv[i]));
  if (intervals.empty()) intervals = {5, 100};

  QDir::setCurrent(QStringLiteral(TARTINI_DATA_DIR));
  TForm1 form;
  form.show();
  form.EinlesenKnopf->click();
  form.MalVel1Knopf->click();

  std::printf("%-12s %8s %10s %10s %12s\n", "interval_ms", "ticks", "frames/s", "cpu_%",
              "cpu_per_frame_us");
  for (const int interval : intervals) {
    form.Timer1->setInterval(interval);
    double cpu = 0, wall = 0;
    const int ticks = CountTicks(form, seconds, cpu, wall);
    std::printf("%-12d %8d %10.1f %10.2f %12.1f\n", interval, ticks, ticks / wall,
                100.0 * cpu / wall, ticks > 0 ? 1e6 * cpu / ticks : 0.0);
  }
  form.EndeKnopf->click();
  return 0;
}
