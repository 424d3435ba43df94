/*
 * Checks how CharFormat records turn into QTextCharFormat and back through ToQtFormat and
 * FromQtFormat. A table of parameterised cases covers the first direction alone, while the later
 * tests cover round trips, defaults, substituted fonts, name length and AgreeingMembers, which the
 * round trips also use as their comparison. A record's mask decides which of its members count, so
 * the expectations are as much about what stays absent as about what is set. The tests share no
 * mutable state, and their input records come from Make.
 */
#include "platform/char_format.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextCharFormat>

namespace {

using platform::CharFormat;

// The default height of 200 twips is 10 points, at 20 twips to the point. Offset, character set
// and pitch are not parameters, so a test that needs them sets them on the returned record.
CharFormat Make(std::uint32_t mask, std::uint32_t effects, platform::ColorRef color = 0,
                std::int32_t twips = 200, const char* face = "") {
  CharFormat format;
  format.dwMask = mask;
  format.dwEffects = effects;
  format.crTextColor = color;
  format.yHeight = twips;
  format.szFaceName = face;
  return format;
}

TEST(CharFormat, ColorRefIsBlueGreenRed) {
  // Red sits in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) gives 0x563412, the reverse of
  // the usual RRGGBB reading.
  EXPECT_EQ(platform::MakeColorRef(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(platform::RedOf(0x563412), 0x12u);
  EXPECT_EQ(platform::GreenOf(0x563412), 0x34u);
  EXPECT_EQ(platform::BlueOf(0x563412), 0x56u);
}

// What the Qt format carries for each record; only masked members may appear.
struct ToQtCase {
  // The has... flags say whether a property must exist at all, which differs from existing with
  // the value off. bold and color are looked at only when their flag is set, but italic is
  // compared in every case and so must be false where hasItalic is false.
  const char* name;
  CharFormat format;
  bool hasWeight, bold, hasItalic, italic, hasUnderline, hasStrikeout;
  bool hasColor;
  QColor color;
  double pointSize;  // 0: not set
};

class ToQtTest : public ::testing::TestWithParam<ToQtCase> {};

TEST_P(ToQtTest, SetsExactlyTheMaskedMembers) {
  const ToQtCase& c = GetParam();
  const QTextCharFormat qt = platform::ToQtFormat(c.format);
  EXPECT_EQ(qt.hasProperty(QTextFormat::FontWeight), c.hasWeight);
  if (c.hasWeight) {
    EXPECT_EQ(qt.fontWeight() == QFont::Bold, c.bold);
  }
  EXPECT_EQ(qt.hasProperty(QTextFormat::FontItalic), c.hasItalic);
  EXPECT_EQ(qt.fontItalic(), c.italic);
  // Qt can record underlining under either property, so one of them is enough.
  EXPECT_EQ(
      qt.hasProperty(QTextFormat::FontUnderline) || qt.hasProperty(QTextFormat::TextUnderlineStyle),
      c.hasUnderline);
  EXPECT_EQ(qt.hasProperty(QTextFormat::FontStrikeOut), c.hasStrikeout);
  EXPECT_EQ(qt.hasProperty(QTextFormat::ForegroundBrush), c.hasColor);
  if (c.hasColor) {
    EXPECT_EQ(qt.foreground().color(), c.color);
  }
  // Zero doubles as "no size property", so a row cannot expect a size of 0 points.
  EXPECT_EQ(qt.hasProperty(QTextFormat::FontPointSize), c.pointSize != 0);
  if (c.pointSize != 0) {
    EXPECT_DOUBLE_EQ(qt.fontPointSize(), c.pointSize);
  }
}

using namespace platform;
// The first row sets effects and a colour without masking them, and none may reach Qt. A masked
// effect whose bit is clear must still be written, as off: "bold masked but off" expects a weight
// that is not bold. Sizes are twips / 20, so 240 gives 12 and 201 gives 10.05 without rounding,
// and the result is held between 1 and 1638 points. In 0x00ABCDEF the low byte 0xEF is the red
// part.
const ToQtCase kToQtCases[] = {
    {"nothing masked",
     Make(0, kEffectBold | kEffectItalic, 0x0000FF),
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     {},
     0},
    {"log red bold", Make(0xE0000001, kEffectBold, 0x0000FF), true, true, false, false, false,
     false, true, QColor(255, 0, 0), 10},
    {"bold masked but off",
     Make(kMaskBold, 0),
     true,
     false,
     false,
     false,
     false,
     false,
     false,
     {},
     0},
    {"editor template", Make(0x4000000B, kEffectItalic | kEffectStrikeout, 0x800080), true, false,
     true, true, false, true, true, QColor(128, 0, 128), 0},
    {"underline only",
     Make(kMaskUnderline, kEffectUnderline),
     false,
     false,
     false,
     false,
     true,
     false,
     false,
     {},
     0},
    {"size only, 12 pt",
     Make(kMaskSize, 0, 0, 240),
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     {},
     12},
    {"odd twips",
     Make(kMaskSize, 0, 0, 201),
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     {},
     10.05},
    {"size below 1 pt",
     Make(kMaskSize, 0, 0, 0),
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     {},
     1},
    {"size above 1638 pt",
     Make(kMaskSize, 0, 0, 1 << 30),
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     {},
     1638},
    {"colour bytes", Make(kMaskColor, 0, 0x00ABCDEF), false, false, false, false, false, false,
     true, QColor(0xEF, 0xCD, 0xAB), 0},
    {"high byte of the colour ignored", Make(kMaskColor, 0, 0xFF000080), false, false, false, false,
     false, false, true, QColor(0x80, 0, 0), 0},
};
INSTANTIATE_TEST_SUITE_P(Records, ToQtTest, ::testing::ValuesIn(kToQtCases));

// Round trips: every masked member reads back with its value.
TEST(CharFormat, RoundTripKeepsMaskedMembers) {
  CharFormat marker = Make(0xF000001F, 0, 0x0000FF, 200, "Courier New");
  CharFormat terminal = Make(0xE0000001, kEffectBold, 0xFF0000, 200, "Times New Roman");
  CharFormat everything =
      Make(kMaskAll,
           kEffectBold | kEffectItalic | kEffectUnderline | kEffectStrikeout | kEffectProtected,
           0x808000, 360, "Courier New");
  // Make leaves these three alone. The positive offset here and the negative one in subscript
  // check that the sign survives.
  everything.yOffset = 40;
  everything.bCharSet = 0;
  everything.bPitchAndFamily = 0x31;
  CharFormat subscript = Make(kMaskOffset, 0);
  subscript.yOffset = -30;
  // Stays out of the loop below because its colour value is not kept: 0x123456 reads back as 0
  // with the automatic colour effect set.
  CharFormat autoColor = Make(kMaskColor, kEffectAutoColor, 0x123456);
  CharFormat otherFace = Make(kMaskFace, 0, 0, 200, "DejaVu Sans");
  for (const CharFormat& format : {marker, terminal, everything, subscript, otherFace}) {
    const CharFormat back = FromQtFormat(ToQtFormat(format));
    EXPECT_EQ(back.dwMask, kMaskAll);
    // The record read back has the full mask whatever was masked before, so the masks cannot
    // simply be compared. AgreeingMembers keeps only members masked on both sides with equal
    // values, so the result equals format.dwMask exactly when no masked member was lost or
    // changed. For subscript only the offset has to match.
    EXPECT_EQ(AgreeingMembers(back, format), format.dwMask) << format.szFaceName;
  }
  const CharFormat back = FromQtFormat(ToQtFormat(autoColor));
  EXPECT_TRUE(back.dwEffects & kEffectAutoColor);
  EXPECT_EQ(back.crTextColor, 0u);
}

TEST(CharFormat, UnsetMembersReadAsDefaults) {
  // An empty Qt format still yields a fully masked record, with a default standing in for each
  // property that is not set. With no foreground brush the text counts as automatically coloured,
  // the only effect bit expected.
  const CharFormat read = FromQtFormat(QTextCharFormat());
  EXPECT_EQ(read.dwMask, kMaskAll);
  EXPECT_EQ(read.dwEffects, kEffectAutoColor);
  EXPECT_EQ(read.yHeight, 200);
  EXPECT_EQ(read.yOffset, 0);
  EXPECT_EQ(read.bCharSet, 1);
  EXPECT_EQ(read.szFaceName, "");
  EXPECT_EQ(read.cbSize, 60u);
}

TEST(CharFormat, WindowsFacesFallBackToInstalledFonts) {
  struct Case {
    const char* face;
    bool fixedPitch;
  };
  for (const Case& c : {Case{"Courier New", true}, Case{"Times New Roman", false}}) {
    const QString shown = QString::fromStdString(ShownFontFamily(c.face));
    EXPECT_TRUE(QFontDatabase::hasFamily(shown)) << c.face << " shown as " << shown.toStdString();
    EXPECT_EQ(QFontInfo(QFont(shown)).fixedPitch(), c.fixedPitch) << c.face;
    const QTextCharFormat qt = ToQtFormat(Make(kMaskFace, 0, 0, 200, c.face));
    // Qt is given only the family that is shown, yet the next check reads the requested face back.
    // The requested name therefore has to travel with the format, or saving a document would
    // replace its font names with local substitutes.
    EXPECT_EQ(qt.fontFamilies().toStringList(), QStringList{shown}) << c.face;
    EXPECT_EQ(FromQtFormat(qt).szFaceName, c.face);
  }
  // The system's fixed font stands in for "Courier New" whenever it really is fixed pitch.
  const QFontInfo system(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Nothing is checked where "Courier New" is installed or where the system's fixed font turns out
  // not to be fixed pitch.
  if (!QFontDatabase::hasFamily("Courier New") && QFontInfo(QFont(system.family())).fixedPitch()) {
    EXPECT_EQ(ShownFontFamily("Courier New"), system.family().toStdString());
  }
}

TEST(CharFormat, AFamilyChangedLaterIsReportedAsShown) {
  // The format starts out remembering "Courier New". Once the family is changed, that remembered
  // name must no longer win over the one displayed.
  QTextCharFormat qt = ToQtFormat(Make(kMaskFace, 0, 0, 200, "Courier New"));
  qt.setFontFamilies({QStringLiteral("DejaVu Serif")});
  EXPECT_EQ(FromQtFormat(qt).szFaceName, "DejaVu Serif");
}

TEST(CharFormat, FaceNamesKeepAtMost31Bytes) {
  const std::string longName(40, 'F');
  EXPECT_EQ(FromQtFormat(ToQtFormat(Make(kMaskFace, 0, 0, 200, longName.c_str()))).szFaceName,
            std::string(31, 'F'));
  // Not cutting a two-byte character in half.
  const std::string accented = std::string(30, 'a') + "\u00E9";
  // The text is 30 + 2 = 32 bytes in UTF-8. A plain cut at 31 would keep only the first byte of
  // the last character, so the whole character goes and 30 bytes remain.
  EXPECT_EQ(FromQtFormat(ToQtFormat(Make(kMaskFace, 0, 0, 200, accented.c_str()))).szFaceName,
            std::string(30, 'a'));
}

TEST(CharFormat, AgreeingMembers) {
  struct Case {
    const char* name;
    CharFormat a, b;
    std::uint32_t expected;
  };
  // Each row expects the mask bits of the members that agree. The automatic colour effect counts
  // as part of the colour, so differing there clears kMaskColor although both colour values are 0.
  // In the last row bold is off in both records but masked in only one, so it is left out.
  const Case cases[] = {
      {"equal", Make(kMaskAll, kEffectBold, 0xFF), Make(kMaskAll, kEffectBold, 0xFF), kMaskAll},
      {"colour differs", Make(kMaskAll, 0, 0xFF), Make(kMaskAll, 0, 0xFF00),
       kMaskAll & ~kMaskColor},
      {"auto colour differs", Make(kMaskAll, kEffectAutoColor, 0), Make(kMaskAll, 0, 0),
       kMaskAll & ~kMaskColor},
      {"bold and italic differ", Make(kMaskAll, kEffectBold), Make(kMaskAll, kEffectItalic),
       kMaskAll & ~(kMaskBold | kMaskItalic)},
      {"size differs", Make(kMaskAll, 0, 0, 200), Make(kMaskAll, 0, 0, 240), kMaskAll & ~kMaskSize},
      {"face differs", Make(kMaskAll, 0, 0, 200, "A"), Make(kMaskAll, 0, 0, 200, "B"),
       kMaskAll & ~kMaskFace},
      {"only common mask", Make(kMaskColor | kMaskBold, 0), Make(kMaskColor, 0), kMaskColor},
  };
  for (const Case& c : cases) EXPECT_EQ(AgreeingMembers(c.a, c.b), c.expected) << c.name;
}

}  // namespace
