/*
 * Converts a selection's character format into the settings of a font dialog, and the user's
 * choice back into a format for the same selection. ChooseSelectionFont runs the whole path: it
 * reads the format, asks the installed chooser or else the Qt dialog, and writes to the control
 * only when a choice comes back. The chooser is one value shared by the whole program, so a
 * replacement stays in force until it is replaced again. The size changes unit on the way: twips
 * in the format, tenths of a point in the choice, points in Qt.
 */
#include "app/style_font_dlg.h"

#include <QFontDialog>
#include <algorithm>
#include <utility>

#include "platform/rich_text.h"

namespace {

constexpr int kBoldWeight = 700;
// A point is 20 twips, so 10 pt is 100 tenths and 200 twips.
constexpr int kTwipsPerTenthOfPoint = 2;
// The sizes a rich-edit control takes, in tenths of a point.
constexpr int kMinTenths = platform::kMinHeightTwips / kTwipsPerTenthOfPoint;
constexpr int kMaxTenths = platform::kMaxHeightTwips / kTwipsPerTenthOfPoint;

// Built on first use and empty at first, which ChooseSelectionFont takes as the system dialog.
FontChooser& Chooser() {
  static FontChooser chooser;
  return chooser;
}

// The system font dialog. It offers no colour: the selection keeps the colour it had.
std::optional<FontChoice> RunFontDialog(const FontChoice& initial, QWidget* parent) {
  QFont font(QString::fromStdString(initial.face));
  font.setPointSizeF(initial.tenthsOfPoint / 10.0);
  font.setWeight(initial.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(initial.italic);
  font.setUnderline(initial.underline);
  font.setStrikeOut(initial.strikeout);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent, "Font");
  if (!ok) return std::nullopt;
  // Starting from the initial choice carries over what the dialog does not give back, the colour
  // among it.
  FontChoice choice = initial;
  choice.face = chosen.family().toStdString();
  // Qt reports -1 for a font sized in pixels; the initial size then stays. Adding 0.5 rounds to
  // the nearest tenth: 8.25 pt becomes 83.
  if (chosen.pointSizeF() > 0)
    choice.tenthsOfPoint = static_cast<int>(chosen.pointSizeF() * 10 + 0.5);
  // Weights heavier than Bold count as bold too; DemiBold does not.
  choice.bold = chosen.weight() >= QFont::Bold;
  choice.italic = chosen.italic();
  choice.underline = chosen.underline();
  choice.strikeout = chosen.strikeOut();
  return choice;
}

}  // namespace

FontChooser SetFontChooser(FontChooser chooser) {
  return std::exchange(Chooser(), std::move(chooser));
}

FontChoice FontChoiceFromFormat(const platform::CharFormat& format) {
  FontChoice choice;
  const auto has = [&format](std::uint32_t mask) { return (format.dwMask & mask) != 0; };
  // An effect bit counts only when its mask bit is set too, so a selection that is partly bold
  // starts with bold off.
  const auto effect = [&](std::uint32_t mask, std::uint32_t bit) {
    return has(mask) && (format.dwEffects & bit) != 0;
  };
  if (has(platform::kMaskFace)) choice.face = format.szFaceName;
  if (has(platform::kMaskSize) && format.yHeight > 0)
    choice.tenthsOfPoint = format.yHeight / kTwipsPerTenthOfPoint;
  choice.bold = effect(platform::kMaskBold, platform::kEffectBold);
  choice.italic = effect(platform::kMaskItalic, platform::kEffectItalic);
  choice.underline = effect(platform::kMaskUnderline, platform::kEffectUnderline);
  choice.strikeout = effect(platform::kMaskStrikeout, platform::kEffectStrikeout);
  if (has(platform::kMaskColor)) choice.color = format.crTextColor;
  return choice;
}

platform::CharFormat FormatFromFontChoice(const FontChoice& choice) {
  platform::CharFormat format;
  // The mask names the effects even when they are off, so an effect left unchecked is removed from
  // the selection rather than ignored.
  format.dwMask = platform::kMaskSize | platform::kMaskColor | platform::kMaskBold |
                  platform::kMaskItalic | platform::kMaskUnderline | platform::kMaskStrikeout;
  // A dialog that returns no face leaves the selection's faces alone.
  if (!choice.face.empty()) format.dwMask |= platform::kMaskFace;
  format.szFaceName = choice.face;
  // A size the control cannot show is brought into its range.
  format.yHeight = std::clamp(choice.tenthsOfPoint, kMinTenths, kMaxTenths) * kTwipsPerTenthOfPoint;
  // Only the low 24 bits hold the colour: 0xFF112233 becomes 0x00112233.
  format.crTextColor = choice.color & 0x00FFFFFF;
  format.dwEffects = (choice.bold ? platform::kEffectBold : 0) |
                     (choice.italic ? platform::kEffectItalic : 0) |
                     (choice.underline ? platform::kEffectUnderline : 0) |
                     (choice.strikeout ? platform::kEffectStrikeout : 0);
  return format;
}

// The parent reaches only the system dialog; an installed chooser gets just the initial choice.
bool ChooseSelectionFont(platform::RichTextControl& control, QWidget* parent) {
  const FontChoice initial = FontChoiceFromFormat(control.GetSelectionCharFormat());
  const std::optional<FontChoice> chosen =
      Chooser() ? Chooser()(initial) : RunFontDialog(initial, parent);
  if (!chosen) return false;
  control.SetSelectionCharFormat(FormatFromFontChoice(*chosen));
  return true;
}
