// The character format as Qt shows it: the conversions to and from QTextCharFormat and the
// installed fonts that show a face.
#include "platform/char_format.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace platform {
namespace {

// Members Qt has no place for travel as format properties of our own.
enum : int {
  kFaceNameProperty = QTextFormat::UserProperty + 0x4D50,
  kProtectedProperty,
  kOffsetProperty,
  kCharSetProperty,
  kPitchAndFamilyProperty,
};

constexpr std::size_t kMaxFaceNameLength = 31;

// At most 31 bytes, not cutting a UTF-8 sequence.
std::string TruncateFaceName(std::string name) {
  if (name.size() <= kMaxFaceNameLength) return name;
  std::size_t cut = kMaxFaceNameLength;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

bool SameAsciiCaseless(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool ShowsFixedPitch(const QString& family) { return QFontInfo(QFont(family)).fixedPitch(); }

// The machine's fixed-pitch family: the system's own when it really is fixed pitch (Qt reports
// some monospace families as proportional), else the first installed family that is.
std::string FixedPitchFamily() {
  const QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  if (ShowsFixedPitch(system)) return system.toStdString();
  for (const char* known : {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "Nimbus Mono PS"}) {
    const QString family = QString::fromLatin1(known);
    if (QFontDatabase::hasFamily(family) && ShowsFixedPitch(family)) return family.toStdString();
  }
  for (const QString& family : QFontDatabase::families())
    if (ShowsFixedPitch(family)) return family.toStdString();
  return system.toStdString();
}

std::string ResolveFamily(const std::string& faceName) {
  const QString face = QString::fromStdString(faceName);
  // A face that is installed is used as it is; for "Courier New" only when it really is a
  // fixed-pitch font (some machines alias the name to whatever fontconfig picks).
  if (QFontDatabase::hasFamily(face) &&
      (!SameAsciiCaseless(faceName, "Courier New") || QFontInfo(QFont(face)).fixedPitch()))
    return faceName;
  // The system font may name an alias ("monospace"); the family the machine really uses is
  // what a format can name.
  if (SameAsciiCaseless(faceName, "Courier New")) return FixedPitchFamily();
  if (SameAsciiCaseless(faceName, "Times New Roman")) {
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    return QFontInfo(serif).family().toStdString();
  }
  return faceName;
}

QFont::StyleHint StyleHintOf(const std::string& faceName) {
  if (SameAsciiCaseless(faceName, "Courier New")) return QFont::TypeWriter;
  if (SameAsciiCaseless(faceName, "Times New Roman")) return QFont::Serif;
  return QFont::AnyStyle;
}

ColorRef ColorRefOf(const QColor& color) {
  return MakeColorRef(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
                      static_cast<unsigned>(color.blue()));
}

std::uint32_t EffectIf(bool on, std::uint32_t bit) { return on ? bit : 0; }

}  // namespace

std::string ShownFontFamily(const std::string& faceName) {
  // The font database needs a GUI application; without one the name is all we have.
  if (faceName.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return faceName;
  static std::mutex mutex;
  static std::map<std::string, std::string> resolved;  // asking the database is slow
  std::lock_guard lock(mutex);
  auto it = resolved.find(faceName);
  if (it == resolved.end()) it = resolved.emplace(faceName, ResolveFamily(faceName)).first;
  return it->second;
}

QTextCharFormat ToQtFormat(const CharFormat& format) {
  QTextCharFormat qt;
  const std::uint32_t mask = format.dwMask;
  const std::uint32_t effects = format.dwEffects;
  if (mask & kMaskBold) qt.setFontWeight((effects & kEffectBold) ? QFont::Bold : QFont::Normal);
  if (mask & kMaskItalic) qt.setFontItalic(effects & kEffectItalic);
  if (mask & kMaskUnderline) qt.setFontUnderline(effects & kEffectUnderline);
  if (mask & kMaskStrikeout) qt.setFontStrikeOut(effects & kEffectStrikeout);
  if (mask & kMaskProtected) qt.setProperty(kProtectedProperty, bool(effects & kEffectProtected));
  if (mask & kMaskSize) {
    const std::int32_t twips = std::clamp(format.yHeight, kMinHeightTwips, kMaxHeightTwips);
    qt.setFontPointSize(twips / 20.0);
  }
  if (mask & kMaskColor) {
    if (effects & kEffectAutoColor)
      qt.setForeground(QBrush());  // no brush: the window's own text colour
    else
      qt.setForeground(QColor(static_cast<int>(RedOf(format.crTextColor)),
                              static_cast<int>(GreenOf(format.crTextColor)),
                              static_cast<int>(BlueOf(format.crTextColor))));
  }
  if (mask & kMaskFace) {
    const std::string face = TruncateFaceName(format.szFaceName);
    qt.setProperty(kFaceNameProperty, QString::fromStdString(face));
    qt.setProperty(kPitchAndFamilyProperty, int(format.bPitchAndFamily));
    if (!face.empty()) {
      qt.setFontFamilies({QString::fromStdString(ShownFontFamily(face))});
      qt.setFontStyleHint(StyleHintOf(face));
      qt.setFontFixedPitch(StyleHintOf(face) == QFont::TypeWriter);
    }
  }
  if (mask & kMaskOffset) {
    qt.setProperty(kOffsetProperty, int(format.yOffset));
    qt.setVerticalAlignment(format.yOffset > 0   ? QTextCharFormat::AlignSuperScript
                            : format.yOffset < 0 ? QTextCharFormat::AlignSubScript
                                                 : QTextCharFormat::AlignNormal);
  }
  if (mask & kMaskCharSet) qt.setProperty(kCharSetProperty, int(format.bCharSet));
  return qt;
}

CharFormat FromQtFormat(const QTextCharFormat& qt) {
  CharFormat format;
  format.dwMask = kMaskAll;
  format.dwEffects = EffectIf(qt.fontWeight() > QFont::Medium, kEffectBold) |
                     EffectIf(qt.fontItalic(), kEffectItalic) |
                     EffectIf(qt.fontUnderline(), kEffectUnderline) |
                     EffectIf(qt.fontStrikeOut(), kEffectStrikeout) |
                     EffectIf(qt.boolProperty(kProtectedProperty), kEffectProtected);
  if (qt.fontPointSize() > 0)
    format.yHeight = static_cast<std::int32_t>(std::lround(qt.fontPointSize() * 20));
  const QBrush brush = qt.foreground();
  if (brush.style() == Qt::NoBrush) {
    format.crTextColor = 0;
    format.dwEffects |= kEffectAutoColor;
  } else {
    format.crTextColor = ColorRefOf(brush.color());
  }
  // The face asked for, as long as the format still shows it; else the family shown.
  const QStringList families = qt.fontFamilies().toStringList();
  const std::string shown = families.isEmpty() ? std::string() : families.front().toStdString();
  if (qt.hasProperty(kFaceNameProperty)) {
    const std::string asked = qt.stringProperty(kFaceNameProperty).toStdString();
    format.szFaceName = (shown.empty() || shown == ShownFontFamily(asked)) ? asked : shown;
  } else {
    format.szFaceName = shown;
  }
  format.szFaceName = TruncateFaceName(format.szFaceName);
  if (qt.hasProperty(kPitchAndFamilyProperty))
    format.bPitchAndFamily = static_cast<std::uint8_t>(qt.intProperty(kPitchAndFamilyProperty));
  if (qt.hasProperty(kOffsetProperty)) format.yOffset = qt.intProperty(kOffsetProperty);
  if (qt.hasProperty(kCharSetProperty))
    format.bCharSet = static_cast<std::uint8_t>(qt.intProperty(kCharSetProperty));
  return format;
}

}  // namespace platform
