/*
 * Paints the program's pictures with QPainter, so no image files are needed. ChipPicture is the
 * building block: the board, the splash picture and the program icon contain it at their own
 * sizes. Toolbar icons come partly from the Qt style and partly from a short glyph painted in a
 * colour. QPixmap needs the application object, so none of this may be called before it exists.
 */
#include "app/artwork.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "platform/command_ids.h"

QPixmap ChipPicture(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap holds undefined pixels, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const int pins = 6;
  const double body = size * 0.6, margin = (size - body) / 2;
  p.setPen(QPen(QColor(160, 160, 160), size / 24.0));
  for (int i = 0; i < pins; ++i) {
    // For size 96 the body is 57.6 and the margin 19.2, so the six positions run from 24 to 72 in
    // steps of 9.6, each centred in its slot.
    const double at = margin + body * (i + 0.5) / pins;
    // Each line crosses nearly the whole picture; the body painted later covers its middle, so one
    // line shows as two pins on opposite sides, 24 pins in all.
    p.drawLine(QPointF(at, margin * 0.3), QPointF(at, size - margin * 0.3));
    p.drawLine(QPointF(margin * 0.3, at), QPointF(size - margin * 0.3, at));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 48));
  p.drawRoundedRect(QRectF(margin, margin, body, body), size / 20.0, size / 20.0);
  p.setPen(QColor(230, 200, 80));
  QFont font("DejaVu Sans", -1, QFont::Bold);
  // Size 96 gives 16-pixel letters; below 36 the integer division would give less than 6, so 6 is
  // the floor.
  font.setPixelSize(qMax(6, size / 6));
  p.setFont(font);
  p.drawText(QRectF(margin, margin, body, body), Qt::AlignCenter, "HC12");
  return pixmap;
}

QPixmap BoardPicture(int size) {
  // Width 144 gives a height of 96; the parts below are placed by fractions of the width.
  QPixmap pixmap(size, size * 2 / 3);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(20, 110, 60));
  p.setPen(QColor(10, 70, 40));
  p.drawRoundedRect(pixmap.rect().adjusted(1, 1, -1, -1), 6, 6);
  p.drawPixmap(size / 8, size / 12, ChipPicture(size / 2));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(size * 0.72, size * 0.12, size * 0.18, size * 0.1));  // serial connector
  for (int i = 0; i < 4; ++i) {
    p.setBrush(i % 2 ? QColor(220, 40, 40) : QColor(250, 210, 40));
    p.drawEllipse(QPointF(size * (0.7 + 0.06 * i), size * 0.45), size * 0.02, size * 0.02);
  }
  return pixmap;
}

QPixmap SplashBitmap() {
  QPixmap pixmap(420, 240);
  QPainter p(&pixmap);
  QLinearGradient sky(0, 0, 0, 240);
  sky.setColorAt(0, QColor(20, 40, 90));
  sky.setColorAt(1, QColor(70, 120, 190));
  // The gradient covers every pixel, so no clearing is needed. The chip below ends at x 144, left
  // of the text at 160.
  p.fillRect(pixmap.rect(), sky);
  p.drawPixmap(24, 60, ChipPicture(120));
  p.setPen(Qt::white);
  QFont title("DejaVu Sans", -1, QFont::Bold);
  title.setPixelSize(48);
  p.setFont(title);
  p.drawText(QRect(160, 50, 250, 60), Qt::AlignLeft | Qt::AlignVCenter, "Murgo");
  QFont line("DejaVu Sans");
  line.setPixelSize(15);
  p.setFont(line);
  p.drawText(QRect(162, 115, 250, 24), Qt::AlignLeft, "Murgo Version 1.37");
  p.drawText(QRect(162, 140, 250, 24), Qt::AlignLeft, "6805 \u00B7 6808 \u00B7 6811 \u00B7 6812");
  p.drawText(QRect(162, 165, 250, 24), Qt::AlignLeft, "Murgo, with Real 9S12 mode");
  p.setPen(QColor(255, 255, 255, 90));
  // drawRect paints one pixel beyond the given width and height, so the frame is made one smaller
  // to keep its right and bottom edges inside.
  p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

QIcon ProgramIcon() { return QIcon(ChipPicture(64)); }

namespace {

QIcon GlyphIcon(const QString& glyph, QColor color) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(color);
  QFont font("DejaVu Sans", -1, QFont::Bold);
  // Two characters need the smaller font: "Cp" gets 11 pixels, "A" gets 17. The symbol glyphs are
  // single UTF-16 units, so they count as one.
  font.setPixelSize(glyph.size() > 1 ? 11 : 17);
  p.setFont(font);
  p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolbarIcon(unsigned id) {
  QStyle* style = QApplication::style();
  switch (id) {
    case cmd::kFileNew:
      return style->standardIcon(QStyle::SP_FileIcon);
    case cmd::kFileOpen:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case cmd::kFileSave:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case cmd::kEditCut:
      return GlyphIcon(QString::fromUtf8("\u2702"), QColor(60, 60, 60));
    case cmd::kEditCopy:
      return GlyphIcon("Cp", QColor(60, 60, 60));
    case cmd::kEditPaste:
      return GlyphIcon("Pa", QColor(60, 60, 60));
    case cmd::kEditUndo:
      return GlyphIcon(QString::fromUtf8("\u21B6"), QColor(60, 60, 60));
    case cmd::kAssemble:
      return GlyphIcon("A", QColor(0, 0, 160));
    case cmd::kCompile:
      return GlyphIcon("C", QColor(0, 0, 160));
    case cmd::kReset:
      return GlyphIcon("R", QColor(160, 0, 0));
    case cmd::kStart:
      return GlyphIcon(QString::fromUtf8("\u25B6"), QColor(0, 130, 0));
    case cmd::kStep:
      return GlyphIcon("{}", QColor(0, 100, 0));
    case cmd::kStepOver:
      return GlyphIcon(QString::fromUtf8("\u21B7"), QColor(0, 100, 0));
    case cmd::kStepOut:
      return GlyphIcon(QString::fromUtf8("\u21B1"), QColor(0, 100, 0));
    case cmd::kRunToCursor:
      return GlyphIcon(QString::fromUtf8("\u21E5"), QColor(0, 100, 0));
    case cmd::kStop:
      return GlyphIcon(QString::fromUtf8("\u25A0"), QColor(180, 0, 0));
    case cmd::kFilePrint:
      return GlyphIcon("Pr", QColor(60, 60, 60));
    case cmd::kAppAbout:
      return GlyphIcon("?", QColor(0, 0, 160));
    case cmd::kContextHelp:
      return style->standardIcon(QStyle::SP_TitleBarContextHelpButton);
    // A command without a picture gets a null icon.
    default:
      return {};
  }
}
