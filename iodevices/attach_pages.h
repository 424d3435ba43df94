// What the attach sheet edits: a draft of the devices' settings. The document copies each kind's
// on-page fields (its field list, iodevices/io_device_table.h) into the draft and, on OK, back
// into its slots; the page widgets bind straight to the draft's slot members, and the models
// add only their own rules (iodevices/io_device_model.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "iodevices/io_device_table.h"

// The draft: the slots, and the engine's bounce time, which the keypad's page edits.
using SheetPages = IoFileContents;

// Colours on a page: red, green and blue check boxes.
using ColorBoxes = std::array<bool, 3>;
// A colour's boxes (a component of 255 ticks its box), and the colour of ticked boxes.
ColorBoxes BoxesOf(std::uint32_t color);
std::uint32_t ColorOf(const ColorBoxes& boxes);
// A colour as its page holds it: each component full or off (a component of another value is
// off, as its unticked box stores it).
inline std::uint32_t PageColorOf(std::uint32_t color) { return ColorOf(BoxesOf(color)); }

// Where the apply step's messages go: one message box with OK each in the program.
using AttachMessageSink = std::function<void(const std::string&)>;
void ShowAttachMessage(const std::string& text);

// The single-pole motor model's coefficients from its time constant, period and gain:
// a = T g / (tau + T), d = tau / (tau + T), b = c = e = 0.
void RecomputeSinglePole(DcMotorSlot& motor);

// The sizes of the HD44780 page's combo box.
inline constexpr std::array<const char*, 9> kHd44780Sizes = {
    "8 chars x 1 line",   "16 chars x 1 line",  "16 chars x 2 lines",
    "20 chars x 1 line",  "20 chars x 2 lines", "24 chars x 1 line",
    "24 chars x 2 lines", "40 chars x 1 line",  "40 chars x 2 lines"};
// Glyph size, characters and lines of a size index (an unknown index changes only the glyph
// and the line count).
void SelectHd44780Size(Hd44780Slot& lcd, std::uint32_t index);
// The index whose geometry the slot holds, or the stored index when none matches.
std::uint32_t Hd44780SizeIndexOf(const Hd44780Slot& slot);
