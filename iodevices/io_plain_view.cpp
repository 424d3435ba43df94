/*
 * Adds itself to the document as a view, counts the updates and resets that reach it, and paints a
 * caption in the first two view colours, read afresh at each paint.
 */
#include "iodevices/io_plain_view.h"

#include <QColor>
#include <QPainter>

#include "iodevices/io_doc.h"

namespace {
// Colours are kept as 0x00BBGGRR.
QColor FromColorRef(std::uint32_t color) {
  // Red is the low byte: 0x00FFFF gives red 255, green 255, blue 0, which is yellow.
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
}  // namespace

CIOPlainView::CIOPlainView(CIODoc* doc, QWidget* parent) : QWidget(parent) {
  if (doc) doc->AddView(this);
  setWindowTitle(doc ? QString::fromStdString(doc->GetTitle()) : QString());
  setMinimumSize(200, 150);
}

void CIOPlainView::OnUpdate(platform::View*, long, const std::uint32_t* hintObject) {
  ++updates_;
  lastHadHint_ = hintObject != nullptr;
  // Zero stands both for no hint and for a hint of value 0; lastHadHint_ tells them apart.
  lastHint_ = hintObject ? static_cast<std::int32_t>(*hintObject) : 0;
  update();
}

void CIOPlainView::ResetWorld() { ++resets_; }

void CIOPlainView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  auto* doc = dynamic_cast<CIODoc*>(GetDocument());
  if (!doc) return;
  const auto& colors = doc->Devices.viewColors;
  painter.fillRect(rect(), FromColorRef(colors[0]));
  painter.setPen(FromColorRef(colors[1]));
  painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop, "I/O devices");
}
