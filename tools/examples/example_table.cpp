/*
 * Holds the fixed table of examples and hands it out as a read-only span, its rows built at
 * compile time through small helpers where the wiring is a common one.
 */
#include "tools/examples/example_table.h"

namespace {

// Takes the pins from bit 7 down to bit 0, the order in which they are drawn.
constexpr ExampleDevices Leds(const char* p7, const char* p6, const char* p5, const char* p4,
                              const char* p3, const char* p2, const char* p1, const char* p0) {
  return {{p7, p6, p5, p4, p3, p2, p1, p0}, nullptr, nullptr};
}
// The seven remaining entries stay null, and the first null ends the list.
constexpr ExampleDevices Led(const char* pin) { return {{pin}, nullptr, nullptr}; }
constexpr ExampleDevices Terminal(const char* rxd, const char* txd) { return {{}, rxd, txd}; }
// With no LED and no terminal, hasIoFile() is false and no .io file is written.
constexpr ExampleDevices kNone{};

// The code selects the part and cannot be worked out from the name: the two mc68hc711d3 rows use
// 611 and 411.
constexpr Example kExamples[] = {
    {"mc68hc705j1a_leds", 705, Leds("PA7", "PA6", "PA5", "PA4", "PA3", "PA2", "PA1", "PA0")},
    {"mc68hc05c8a_sci", 5, Terminal("PD0", "PD1")},
    {"mc68hc708xl36_count", 708, Leds("PA7", "PA6", "PA5", "PA4", "PA3", "PA2", "PA1", "PA0")},
    {"mc68hc08ab32_timer", 8, Led("PE4")},
    {"mc68hc711e9_leds", 711, Leds("PB7", "PB6", "PB5", "PB4", "PB3", "PB2", "PB1", "PB0")},
    {"mc68hc811e2_compare", 811, Led("PA6")},
    {"mc68hc11a1_overflow", 11, Leds("PB7", "PB6", "PB5", "PB4", "PB3", "PB2", "PB1", "PB0")},
    {"mc68hc711d3_sci", 611, Terminal("PD0", "PD1")},
    {"mc68hc711d3_pelm_count", 411, {{"PD5", "PD4", "PD3", "PD2"}, nullptr, nullptr}},
    {"mc68hc711e0_pelm_rti", 311, kNone},
    {"mc68hc711e9_axiom_sci", 511, Terminal("PD0", "PD1")},
    {"mc68hc11e0_table", 211, {{"PD5", "PD4", "PD3", "PD2"}, nullptr, nullptr}},
    {"mc68hc812a4_leds", 812, Leds("PA7", "PA6", "PA5", "PA4", "PA3", "PA2", "PA1", "PA0")},
    {"mc68hc912b32_compare", 912, Led("PT0")},
    {"mc68hc912d60_sci", 512, Terminal("PS0", "PS1")},
    {"mc9s12c32_leds", 612, Leds("PT7", "PT6", "PT5", "PT4", "PT3", "PT2", "PT1", "PT0")},
    {"mc9s12dp512_sci", 712, Terminal("PS0", "PS1")},
};

}  // namespace

std::span<const Example> Examples() { return kExamples; }
