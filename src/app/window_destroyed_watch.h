#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

// Closes a top-level window whose native window was destroyed from outside (on X11, by a
// client calling XDestroyWindow on it), so that the program ends as after a close instead of
// running on without a window. Watches while it exists; on other platforms it does nothing.
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
 public:
  explicit WindowDestroyedWatch(QWidget& window);
  ~WindowDestroyedWatch() override;
  WindowDestroyedWatch(const WindowDestroyedWatch&) = delete;
  WindowDestroyedWatch& operator=(const WindowDestroyedWatch&) = delete;

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  QWidget& window_;
};
