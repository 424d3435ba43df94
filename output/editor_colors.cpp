/*
 * Keeps one character format per class of editor text in the shared window-side state and moves
 * the colours and effects to and from an ini profile. One table ties each class to its two profile
 * keys and its defaults, and it drives resetting, reading and writing alike. Reading falls back on
 * the formats currently held, so defaults should be set before the profile is read.
 */
#include "output/editor_colors.h"

#include <utility>

#include "engine/log_and_history.h"
#include "output/ten_point_format.h"
#include "output/window_side.h"
#include "platform/ini_profile.h"

namespace {

// Keeps the low 24 bits: 0x12FF8040 becomes 0x00FF8040.
constexpr platform::ColorRef kColorRefRgbMask = 0x00FFFFFF;

// Returns a reference to the shared array, so assigning through it changes the stored formats.
std::array<platform::CharFormat, kEditorTextClasses>& Colors() { return WindowSide().editorColors; }

}  // namespace

// Rows must stand in the order of the enum, because the defaults are looked up with the class as
// index. The strings are the profile keys: changing one makes values saved under the old key go
// unread.
const EditorColorEntry kEditorColorTable[kEditorTextClasses] = {
    {EditorTextClass::Normal, "Normal text color", "Normal text effects", kColorBlack, false},
    {EditorTextClass::Comment, "Comment text color", "Comment text effects", kColorGreen, false},
    {EditorTextClass::Label, "Label text color", "Label text effects", kColorPurple, false},
    {EditorTextClass::Number, "Number text color", "Number text effects", kColorNavy, false},
    {EditorTextClass::IllegalNumber, "Illegal Number text color", "Illegal Number text effects",
     kColorRed, true},
    {EditorTextClass::PseudoOp, "PseudoOp text color", "PseudoOp text effects", kColorGrey, false},
    {EditorTextClass::Opcode, "Opcode text color", "Opcode text effects", kColorBlue, false},
    {EditorTextClass::IllegalOpcode, "Illegal Opcode text color", "Illegal Opcode text effects",
     kColorRed, true},
    {EditorTextClass::String, "String text color", "String text effects", kColorMaroon, false},
    {EditorTextClass::IllegalString, "Illegal String text color", "Illegal String text effects",
     kColorMaroon, true},
};

// --- Editor colours

platform::CharFormat DefaultEditorTextFormat(EditorTextClass textClass) {
  const EditorColorEntry& entry = kEditorColorTable[static_cast<std::size_t>(textClass)];
  // The mask names the attributes the format speaks for: colour, bold, italic and strikeout.
  platform::CharFormat format = TenPointFormat(
      platform::kMaskColor | platform::kMaskBold | platform::kMaskItalic | platform::kMaskStrikeout,
      entry.defaultColor, kLogFace);
  // This replaces the whole effects word, so a bold default carries no other effect.
  if (entry.defaultBold) format.dwEffects = platform::kEffectBold;
  return format;
}

void SetDefaultEditorColors() {
  for (const EditorColorEntry& entry : kEditorColorTable) {
    SetEditorTextFormat(entry.textClass, DefaultEditorTextFormat(entry.textClass));
  }
}

void ReadEditorColors(const platform::IniProfile& profile) {
  for (const EditorColorEntry& entry : kEditorColorTable) {
    // Starting from the current format keeps everything the profile does not store, and its colour
    // and effects serve as the fallback values for the two reads.
    platform::CharFormat format = GetEditorTextFormat(entry.textClass);
    const int color = profile.GetProfileInt(kEditorColorsSection, entry.colorKey,
                                            static_cast<int>(format.crTextColor));
    const int effects = profile.GetProfileInt(kEditorColorsSection, entry.effectsKey,
                                              static_cast<int>(format.dwEffects));
    // Only red, green and blue make a text colour; a hand-edited top byte is dropped.
    format.crTextColor = static_cast<platform::ColorRef>(color) & kColorRefRgbMask;
    format.dwEffects = static_cast<std::uint32_t>(effects);
    SetEditorTextFormat(entry.textClass, std::move(format));
  }
}

// Uses the same keys and integer form as ReadEditorColors, so what is written here can be read
// back there.
void WriteEditorColors(platform::IniProfile& profile) {
  for (const EditorColorEntry& entry : kEditorColorTable) {
    const platform::CharFormat& format = Colors()[static_cast<std::size_t>(entry.textClass)];
    profile.WriteProfileInt(kEditorColorsSection, entry.colorKey,
                            static_cast<int>(format.crTextColor));
    profile.WriteProfileInt(kEditorColorsSection, entry.effectsKey,
                            static_cast<int>(format.dwEffects));
  }
}

// Returns a copy: changing it has no effect on the editor colours until it is passed to
// SetEditorTextFormat.
platform::CharFormat GetEditorTextFormat(EditorTextClass textClass) {
  return Colors()[static_cast<std::size_t>(textClass)];
}

// The class is used as an index without a range check, so it must be one of the table's classes.
void SetEditorTextFormat(EditorTextClass textClass, platform::CharFormat format) {
  Colors()[static_cast<std::size_t>(textClass)] = std::move(format);
}

// Name is pasted into both function names and also used as the enumerator: Label yields
// GetLabelTextFormat and SetLabelTextFormat, both working on EditorTextClass::Label.
#define MURGO_EDITOR_FORMAT_ACCESSORS(Name)                        \
  platform::CharFormat Get##Name##TextFormat() {                   \
    return GetEditorTextFormat(EditorTextClass::Name);             \
  }                                                                \
  void Set##Name##TextFormat(platform::CharFormat format) {        \
    SetEditorTextFormat(EditorTextClass::Name, std::move(format)); \
  }

// One line for each text class. A new class needs its enumerator, a table row at the matching
// place and a line here.
MURGO_EDITOR_FORMAT_ACCESSORS(Normal)
MURGO_EDITOR_FORMAT_ACCESSORS(Comment)
MURGO_EDITOR_FORMAT_ACCESSORS(Label)
MURGO_EDITOR_FORMAT_ACCESSORS(Number)
MURGO_EDITOR_FORMAT_ACCESSORS(IllegalNumber)
MURGO_EDITOR_FORMAT_ACCESSORS(PseudoOp)
MURGO_EDITOR_FORMAT_ACCESSORS(Opcode)
MURGO_EDITOR_FORMAT_ACCESSORS(IllegalOpcode)
MURGO_EDITOR_FORMAT_ACCESSORS(String)
MURGO_EDITOR_FORMAT_ACCESSORS(IllegalString)

#undef MURGO_EDITOR_FORMAT_ACCESSORS
