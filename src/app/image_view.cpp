#include "image_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted in paintEvent; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

Surface& TImage::Canvas() {
  if (!surface_) surface_ = std::make_unique<Surface>(width(), height());
  return *surface_;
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
  const QImage raster(pixels.data(), surface_->width(), surface_->height(), 3 * surface_->width(),
                      QImage::Format_RGB888);
  const QRect raster_rect(0, 0, surface_->width(), surface_->height());
  const QRect dirty = event->rect();
  painter.drawImage(dirty.intersected(raster_rect), raster, dirty.intersected(raster_rect));
  const QRegion beyond = QRegion(dirty) - QRegion(raster_rect);
  for (const QRect& part : beyond) painter.fillRect(part, background);
}
