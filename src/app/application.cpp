#include "application.h"

#include <QApplication>
#include <QProxyStyle>
#include <QtGlobal>

#include "platform/failure.h"

namespace {

// Hints appear half a second after the mouse comes to rest.
class HintTimingStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return 500;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

void UseTheWindowsOwnScaling() {
  // Fonts still follow the screen's logical resolution; only the pixel ratio stays 1. A scale
  // factor the user sets explicitly (QT_SCALE_FACTOR) still applies.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void InitApplication(QApplication& app, const char* executable_path) {
  app.setApplicationName(QString::fromStdString(ApplicationTitle(executable_path)));
  app.setStyle(new HintTimingStyle);
}
