/*
 * Checks what an edited port field does to a pin binding, and how the display size is found from a
 * slot's geometry. An edit resolves the typed name for the selected microcomputer and, depending
 * on the kind of field, rewrites the name, address and mask. It needs a registered microcomputer
 * document; without one, or with an unknown name, the binding stays as it was.
 */
#include "iodevices/port_edit.h"

#include <gtest/gtest.h>

#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/attach_pages.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

struct EditCase {
  const char* name;
  // Nibble kinds set a four-bit mask: pa2 gives PA2 with 0x3C in one and PA0 with 0x0F in the
  // other. StartOfPort moves to bit 0 and leaves the mask; ResolveOnly rewrites just the name.
  PortEditKind kind;
  std::string typed;
  bool changed;
  PinBinding after;
};

const EditCase kCases[] = {
    {"Ms5OnPa5", PortEditKind::Nibble5, "pa5", true, {"PA4", 0x00, 0xF0}},
    {"Ms5OnPa2", PortEditKind::Nibble5, "pa2", true, {"PA2", 0x00, 0x3C}},
    {"Ms5OnPa0", PortEditKind::Nibble5, "pa0", true, {"PA0", 0x00, 0x0F}},
    {"Ls2OnPa2", PortEditKind::Nibble2, "pa2", true, {"PA0", 0x00, 0x0F}},
    {"Ls2OnPb6", PortEditKind::Nibble2, "pb6", true, {"PB4", 0x01, 0xF0}},
    {"DacOnPb5", PortEditKind::StartOfPort, "pb5", true, {"PB0", 0x01, 0x77}},
    {"PlainWithMoreText", PortEditKind::Plain, "pt3 junk", true, {"PT3", 0xAE, 0x08}},
    {"ResolveOnly", PortEditKind::ResolveOnly, "pt3", true, {"PT3", 0x11, 0x77}},
    {"UnknownKeepsTheOldBinding", PortEditKind::Plain, "zz9", false, {"zz9", 0x11, 0x77}},
    {"Empty", PortEditKind::Plain, "", false, {"", 0x11, 0x77}},
};

class PortEditTest : public ::testing::TestWithParam<EditCase> {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    RegisterUCDoc(&computer_);
  }
  // The registry refers to a member of the fixture, so it must let go before the fixture is
  // destroyed.
  void TearDown() override { UnregisterUCDoc(&computer_); }
  platform::Document computer_;
};

TEST_P(PortEditTest, ResolvesWhileTyping) {
  const EditCase& c = GetParam();
  // Address 0x11 and mask 0x77 are markers: where they survive, the edit did not write.
  PinBinding port{c.typed, 0x11, 0x77};
  EXPECT_EQ(OnPortEdited(c.kind, port), c.changed);
  EXPECT_EQ(port, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortEditTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortEdit, WithoutAMicrocomputerNothingChanges) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  PinBinding port{"pt3", 0x11, 0x77};
  EXPECT_FALSE(OnPortEdited(PortEditKind::Plain, port));
  EXPECT_EQ(port, (PinBinding{"pt3", 0x11, 0x77}));
}

TEST(Hd44780Sizes, GlyphsAndGeometry) {
  for (std::uint32_t index = 0; index < kHd44780Sizes.size(); ++index) {
    Hd44780Slot page;
    SelectHd44780Size(page, index);
    EXPECT_EQ(page.glyphWidth, index == 0 ? 10u : 5u) << index;
    EXPECT_EQ(page.glyphHeight, index == 0 ? 24u : 12u) << index;
    EXPECT_EQ(page.lines, index % 2 == 0 && index > 0 ? 2u : 1u) << index;
    Hd44780Slot slot;
    slot.glyphWidth = page.glyphWidth;
    slot.glyphHeight = page.glyphHeight;
    slot.charsPerLine = page.charsPerLine;
    slot.lines = page.lines;
    // A stored index that matches no size, so the answer has to come from the geometry.
    slot.sizeIndex = 99;
    EXPECT_EQ(Hd44780SizeIndexOf(slot), index);
  }
  // An old file's slot: index 1 with the eight-character geometry shows as index 0.
  Hd44780Slot old;
  old.sizeIndex = 1;
  EXPECT_EQ(Hd44780SizeIndexOf(old), 0u);
  old.charsPerLine = 13;
  EXPECT_EQ(Hd44780SizeIndexOf(old), 1u);
}

}  // namespace
