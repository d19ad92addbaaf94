#include "image_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted in paintEvent; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

Surface& TImage::Canvas() {
  if (!surface_) surface_ = std::make_unique<Surface>(PixelWidth(), PixelHeight());
  return *surface_;
}

int TImage::PixelWidth() const {
  return qRound(width() * devicePixelRatioF());
}

int TImage::PixelHeight() const {
  return qRound(height() * devicePixelRatioF());
}

void TImage::ShowDrawing() {
  if (!surface_ || !surface_->NeedsRepaint()) return;
  repaint();
  surface_->MarkRepainted();
}

void TImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor background = palette().color(QPalette::Window);
  if (!surface_) {
    painter.fillRect(event->rect(), background);
    return;
  }
  const auto pixels = surface_->Pixels();
  QImage raster(pixels.data(), surface_->width(), surface_->height(), 3 * surface_->width(),
                QImage::Format_RGB888);
  // In the widget's own units the raster covers its pixel size divided by the scale factor.
  const qreal ratio = devicePixelRatioF();
  raster.setDevicePixelRatio(ratio);
  const QRectF raster_rect(0, 0, surface_->width() / ratio, surface_->height() / ratio);
  painter.drawImage(QPointF(0, 0), raster);
  const QRegion beyond = QRegion(rect()) - QRegion(raster_rect.toAlignedRect());
  for (const QRect& part : beyond) painter.fillRect(part, background);
}
