#include "application.h"

#include <QApplication>
#include <QProxyStyle>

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

void InitApplication(QApplication& app, const char* executable_path) {
  app.setApplicationName(QString::fromStdString(ApplicationTitle(executable_path)));
  app.setStyle(new HintTimingStyle);
}
