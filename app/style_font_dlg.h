// Style/Font of the program editor: the font dialog, opened on the selection's format, and the
// character format its choice gives the selection. The dialog can be replaced (tests).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/char_format.h"

class QWidget;

namespace platform {
class RichTextControl;
}

// What the font dialog shows and returns.
struct FontChoice {
  std::string face;
  int tenthsOfPoint = 100;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  platform::ColorRef color = 0;

  bool operator==(const FontChoice&) const = default;
};

// Shows the dialog at initial; nothing when the user cancelled.
using FontChooser = std::function<std::optional<FontChoice>(const FontChoice& initial)>;

// Replaces the dialog; an empty chooser restores the system font dialog. Returns the previous
// chooser.
FontChooser SetFontChooser(FontChooser chooser);

// The dialog's start from a selection's format: face, size, bold, italic, underline, strikeout
// and colour. A member the selection does not agree on starts at its default.
FontChoice FontChoiceFromFormat(const platform::CharFormat& format);
// The format the choice gives the selection: face, size in twips, colour and the four effects.
platform::CharFormat FormatFromFontChoice(const FontChoice& choice);

// Opens the dialog on the control's selection and applies the choice to it; false when the
// user cancelled (nothing changes).
bool ChooseSelectionFont(platform::RichTextControl& control, QWidget* parent = nullptr);
