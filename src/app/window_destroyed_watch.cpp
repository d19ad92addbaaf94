#include "window_destroyed_watch.h"

#include <xcb/xproto.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

WindowDestroyedWatch::WindowDestroyedWatch(QWidget& window) : window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyedWatch::~WindowDestroyedWatch() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& event_type, void* message,
                                             qintptr* /*result*/) {
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  if (destroyed->window != window_.winId()) return false;
  // Closed from the event loop, not from inside the toolkit's event dispatch.
  QTimer::singleShot(0, &window_, [this] { window_.close(); });
  return false;
}
