#include "assembler/register_names.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "assembler/symbol_table.h"
#include "engine/settings.h"

namespace {

using NameList = std::vector<RegisterName>;

const NameList kHc05c8 = {
    {"PORTA", 0x00}, {"PORTB", 0x01}, {"PORTC", 0x02}, {"PORTD", 0x03},  {"DDRA", 0x04},
    {"DDRB", 0x05},  {"DDRC", 0x06},  {"BAUD", 0x0D},  {"SCCR1", 0x0E},  {"SCCR2", 0x0F},
    {"SCSR", 0x10},  {"SCDR", 0x11},  {"SCDAT", 0x11}, {"TCR", 0x12},    {"TSR", 0x13},
    {"ICR", 0x14},   {"OCR", 0x16},   {"TCNT", 0x18},  {"ALTCNT", 0x1A},
};

const NameList kHc705j1a = {
    {"PORTA", 0x00}, {"PORTB", 0x01}, {"DDRA", 0x04}, {"DDRB", 0x05}, {"TSCR", 0x08},
    {"TCR", 0x09},   {"ISCR", 0x0A},  {"PDRA", 0x10}, {"PDRB", 0x11},
};

const NameList kHc08ab32 = {
    {"PORTA", 0x00}, {"PORTB", 0x01}, {"PORTC", 0x02}, {"PORTD", 0x03}, {"DDRA", 0x04},
    {"DDRB", 0x05},  {"DDRC", 0x06},  {"DDRD", 0x07},  {"PORTE", 0x08}, {"PORTF", 0x09},
    {"PORTG", 0x0A}, {"PORTH", 0x0B}, {"DDRE", 0x0C},  {"DDRF", 0x0D},  {"DDRG", 0x0E},
    {"DDRH", 0x0F},  {"SCC1", 0x13},  {"SCC2", 0x14},  {"SCC3", 0x15},  {"SCS1", 0x16},
    {"SCS2", 0x17},  {"SCDR", 0x18},  {"SCBR", 0x19},  {"TSC", 0x20},   {"TCNT", 0x22},
    {"TMOD", 0x24},  {"TSC0", 0x26},  {"TCH0", 0x27},  {"TSC1", 0x29},  {"TCH1", 0x2A},
    {"TSC2", 0x2C},  {"TCH2", 0x2D},  {"TSC3", 0x2F},  {"TCH3", 0x30},  {"ADSCR", 0x38},
    {"ADR", 0x39},   {"ADCLK", 0x3A},
};

// Offsets from the register block.
const NameList kHc11Offsets = {
    {"PORTA", 0x00}, {"PIOC", 0x02},  {"PORTC", 0x03},  {"PORTB", 0x04},  {"PORTCL", 0x05},
    {"DDRC", 0x07},  {"PORTD", 0x08}, {"DDRD", 0x09},   {"PORTE", 0x0A},  {"CFORC", 0x0B},
    {"OC1M", 0x0C},  {"OC1D", 0x0D},  {"TCNT", 0x0E},   {"TIC1", 0x10},   {"TIC2", 0x12},
    {"TIC3", 0x14},  {"TOC1", 0x16},  {"TOC2", 0x18},   {"TOC3", 0x1A},   {"TOC4", 0x1C},
    {"TOC5", 0x1E},  {"TCTL1", 0x20}, {"TCTL2", 0x21},  {"TMSK1", 0x22},  {"TFLG1", 0x23},
    {"TMSK2", 0x24}, {"TFLG2", 0x25}, {"PACTL", 0x26},  {"PACNT", 0x27},  {"SPCR", 0x28},
    {"SPSR", 0x29},  {"SPDR", 0x2A},  {"BAUD", 0x2B},   {"SCCR1", 0x2C},  {"SCCR2", 0x2D},
    {"SCSR", 0x2E},  {"SCDR", 0x2F},  {"ADCTL", 0x30},  {"ADR1", 0x31},   {"ADR2", 0x32},
    {"ADR3", 0x33},  {"ADR4", 0x34},  {"OPTION", 0x39}, {"COPRST", 0x3A}, {"PPROG", 0x3B},
    {"HPRIO", 0x3C}, {"INIT", 0x3D},  {"TEST1", 0x3E},  {"CONFIG", 0x3F},
};

const NameList kHc812a4 = {
    {"PORTA", 0x00},   {"PORTB", 0x01},   {"DDRA", 0x02},    {"DDRB", 0x03},    {"PORTC", 0x04},
    {"PORTD", 0x05},   {"DDRC", 0x06},    {"DDRD", 0x07},    {"PORTE", 0x08},   {"DDRE", 0x09},
    {"RTICTL", 0x14},  {"RTIFLG", 0x15},  {"COPCTL", 0x16},  {"COPRST", 0x17},  {"KWIED", 0x20},
    {"KWIFD", 0x21},   {"PORTH", 0x24},   {"DDRH", 0x25},    {"KWIEH", 0x26},   {"KWIFH", 0x27},
    {"PORTJ", 0x28},   {"DDRJ", 0x29},    {"KWIEJ", 0x2A},   {"KWIFJ", 0x2B},   {"KPOLJ", 0x2C},
    {"PUPSJ", 0x2D},   {"PULEJ", 0x2E},   {"PORTF", 0x30},   {"PORTG", 0x31},   {"DDRF", 0x32},
    {"DDRG", 0x33},    {"DPAGE", 0x34},   {"PPAGE", 0x35},   {"EPAGE", 0x36},   {"ATDCTL0", 0x60},
    {"ATDCTL1", 0x61}, {"ATDCTL2", 0x62}, {"ATDCTL3", 0x63}, {"ATDCTL4", 0x64}, {"ATDCTL5", 0x65},
    {"ATDSTAT", 0x66}, {"PORTAD", 0x6F},  {"ADR0H", 0x70},   {"ADR1H", 0x72},   {"ADR2H", 0x74},
    {"ADR3H", 0x76},   {"ADR4H", 0x78},   {"ADR5H", 0x7A},   {"ADR6H", 0x7C},   {"ADR7H", 0x7E},
    {"TIOS", 0x80},    {"TCNT", 0x84},    {"TSCR", 0x86},    {"TCTL1", 0x88},   {"TCTL2", 0x89},
    {"TCTL3", 0x8A},   {"TCTL4", 0x8B},   {"TMSK1", 0x8C},   {"TMSK2", 0x8D},   {"TFLG1", 0x8E},
    {"TFLG2", 0x8F},   {"TC0", 0x90},     {"TC1", 0x92},     {"TC2", 0x94},     {"TC3", 0x96},
    {"TC4", 0x98},     {"TC5", 0x9A},     {"TC6", 0x9C},     {"TC7", 0x9E},     {"PORTT", 0xAE},
    {"DDRT", 0xAF},    {"SC0BD", 0xC0},   {"SC0BDH", 0xC0},  {"SC0BDL", 0xC1},  {"SC0CR1", 0xC2},
    {"SC0CR2", 0xC3},  {"SC0SR1", 0xC4},  {"SC0SR2", 0xC5},  {"SC0DRL", 0xC7},  {"PORTS", 0xD6},
    {"DDRS", 0xD7},
};

const NameList kS12c32 = {
    {"PORTE", 0x08},    {"DDRE", 0x09},     {"MODE", 0x0B},     {"INTCR", 0x1E},
    {"HPRIO", 0x1F},    {"PPAGE", 0x30},    {"SYNR", 0x34},     {"REFDV", 0x35},
    {"CRGFLG", 0x37},   {"CRGINT", 0x38},   {"CLKSEL", 0x39},   {"PLLCTL", 0x3A},
    {"RTICTL", 0x3B},   {"COPCTL", 0x3C},   {"TIOS", 0x40},     {"CFORC", 0x41},
    {"OC7M", 0x42},     {"OC7D", 0x43},     {"TCNT", 0x44},     {"TSCR1", 0x46},
    {"TCTL1", 0x48},    {"TCTL2", 0x49},    {"TCTL3", 0x4A},    {"TCTL4", 0x4B},
    {"TIE", 0x4C},      {"TSCR2", 0x4D},    {"TFLG1", 0x4E},    {"TFLG2", 0x4F},
    {"TC0", 0x50},      {"TC1", 0x52},      {"TC2", 0x54},      {"TC3", 0x56},
    {"TC4", 0x58},      {"TC5", 0x5A},      {"TC6", 0x5C},      {"TC7", 0x5E},
    {"PACTL", 0x60},    {"PAFLG", 0x61},    {"PACNT", 0x62},    {"ATDCTL0", 0x80},
    {"ATDCTL1", 0x81},  {"ATDCTL2", 0x82},  {"ATDCTL3", 0x83},  {"ATDCTL4", 0x84},
    {"ATDCTL5", 0x85},  {"ATDSTAT0", 0x86}, {"ATDSTAT1", 0x8B}, {"ATDDIEN", 0x8D},
    {"PORTAD0", 0x8F},  {"ATDDR0", 0x90},   {"ATDDR1", 0x92},   {"ATDDR2", 0x94},
    {"ATDDR3", 0x96},   {"ATDDR4", 0x98},   {"ATDDR5", 0x9A},   {"ATDDR6", 0x9C},
    {"ATDDR7", 0x9E},   {"SCIBD", 0xC8},    {"SCIBDL", 0xC9},   {"SCICR1", 0xCA},
    {"SCICR2", 0xCB},   {"SCISR1", 0xCC},   {"SCISR2", 0xCD},   {"SCIDRH", 0xCE},
    {"SCIDRL", 0xCF},   {"SPICR1", 0xD8},   {"SPICR2", 0xD9},   {"SPIBR", 0xDA},
    {"SPISR", 0xDB},    {"SPIDR", 0xDD},    {"PWME", 0xE0},     {"PWMPOL", 0xE1},
    {"PWMCLK", 0xE2},   {"PWMPRCLK", 0xE3}, {"PWMCAE", 0xE4},   {"PWMCTL", 0xE5},
    {"PWMSCLA", 0xE8},  {"PWMSCLB", 0xE9},  {"PWMCNT0", 0xEC},  {"PWMCNT01", 0xEC},
    {"PWMCNT1", 0xED},  {"PWMCNT2", 0xEE},  {"PWMCNT23", 0xEE}, {"PWMCNT3", 0xEF},
    {"PWMCNT4", 0xF0},  {"PWMCNT45", 0xF0}, {"PWMCNT5", 0xF1},  {"PWMPER0", 0xF2},
    {"PWMPER01", 0xF2}, {"PWMPER1", 0xF3},  {"PWMPER2", 0xF4},  {"PWMPER23", 0xF4},
    {"PWMPER3", 0xF5},  {"PWMPER4", 0xF6},  {"PWMPER45", 0xF6}, {"PWMPER5", 0xF7},
    {"PWMDTY0", 0xF8},  {"PWMDTY01", 0xF8}, {"PWMDTY1", 0xF9},  {"PWMDTY2", 0xFA},
    {"PWMDTY23", 0xFA}, {"PWMDTY3", 0xFB},  {"PWMDTY4", 0xFC},  {"PWMDTY45", 0xFC},
    {"PWMDTY5", 0xFD},  {"PWMSDN", 0xFE},   {"PTT", 0x0240},    {"PTIT", 0x0241},
    {"DDRT", 0x0242},   {"PERT", 0x0244},   {"PTS", 0x0248},    {"PTIS", 0x0249},
    {"DDRS", 0x024A},   {"PERS", 0x024C},   {"PTM", 0x0250},    {"PTIM", 0x0251},
    {"DDRM", 0x0252},   {"PERM", 0x0254},   {"PTP", 0x0258},    {"PTIP", 0x0259},
    {"DDRP", 0x025A},   {"PERP", 0x025C},   {"PTAD", 0x0270},   {"PTIAD", 0x0271},
    {"DDRAD", 0x0272},  {"PERAD", 0x0274},
};

// What the MC9S12DP512 has beyond the MC9S12C32's set.
const NameList kS12dp512Additions = {
    {"PORTA", 0x00},     {"PORTB", 0x01},     {"DDRA", 0x02},     {"DDRB", 0x03},
    {"PORTK", 0x32},     {"DDRK", 0x33},      {"ATD0CTL0", 0x80}, {"ATD0CTL1", 0x81},
    {"ATD0CTL2", 0x82},  {"ATD0CTL3", 0x83},  {"ATD0CTL4", 0x84}, {"ATD0CTL5", 0x85},
    {"ATD0STAT0", 0x86}, {"ATD0STAT1", 0x8B}, {"ATD0DIEN", 0x8D}, {"ATD0DR0", 0x90},
    {"ATD0DR1", 0x92},   {"ATD0DR2", 0x94},   {"ATD0DR3", 0x96},  {"ATD0DR4", 0x98},
    {"ATD0DR5", 0x9A},   {"ATD0DR6", 0x9C},   {"ATD0DR7", 0x9E},  {"SCI0BD", 0xC8},
    {"SCI0BDL", 0xC9},   {"SCI0CR1", 0xCA},   {"SCI0CR2", 0xCB},  {"SCI0SR1", 0xCC},
    {"SCI0SR2", 0xCD},   {"SCI0DRH", 0xCE},   {"SCI0DRL", 0xCF},  {"SCI1BD", 0xD0},
    {"SCI1BDL", 0xD1},   {"SCI1CR1", 0xD2},   {"SCI1CR2", 0xD3},  {"SCI1SR1", 0xD4},
    {"SCI1SR2", 0xD5},   {"SCI1DRH", 0xD6},   {"SCI1DRL", 0xD7},  {"SPI0CR1", 0xD8},
    {"SPI0CR2", 0xD9},   {"SPI0BR", 0xDA},    {"SPI0SR", 0xDB},   {"SPI0DR", 0xDD},
    {"SPI1CR1", 0xF0},   {"SPI1CR2", 0xF1},   {"SPI1BR", 0xF2},   {"SPI1SR", 0xF3},
    {"SPI1DR", 0xF5},    {"PPST", 0x0245},    {"PPSS", 0x024D},   {"PPSM", 0x0255},
    {"PPSP", 0x025D},    {"PIEP", 0x025E},    {"PIFP", 0x025F},   {"PTH", 0x0260},
    {"PTIH", 0x0261},    {"DDRH", 0x0262},    {"PPSH", 0x0265},   {"PIEH", 0x0266},
    {"PIFH", 0x0267},    {"PTJ", 0x0268},     {"PTIJ", 0x0269},   {"DDRJ", 0x026A},
    {"PPSJ", 0x026D},    {"PIEJ", 0x026E},    {"PIFJ", 0x026F},
};

NameList Without(NameList names, std::initializer_list<std::string_view> left) {
  std::erase_if(names, [&left](const RegisterName& entry) {
    return std::find(left.begin(), left.end(), std::string_view(entry.name)) != left.end();
  });
  return names;
}

NameList With(NameList names, const NameList& added) {
  names.insert(names.end(), added.begin(), added.end());
  return names;
}

NameList Hc912b32() {
  return With(
      Without(kHc812a4, {"PORTC", "PORTD", "DDRC",  "DDRD", "KWIED", "KWIFD", "PORTH", "DDRH",
                         "KWIEH", "KWIFH", "PORTJ", "DDRJ", "KWIEJ", "KWIFJ", "KPOLJ", "PUPSJ",
                         "PULEJ", "PORTF", "PORTG", "DDRF", "DDRG",  "DPAGE", "PPAGE", "EPAGE"}),
      {{"PORTP", 0x56}, {"DDRP", 0x57}, {"PORTDLC", 0xFE}, {"DDRDLC", 0xFF}});
}

NameList Hc912d60() {
  return With(Hc912b32(), {{"PORTG", 0x28}, {"PORTH", 0x29}, {"DDRG", 0x2A}, {"DDRH", 0x2B}});
}

NameList S12dp512() {
  NameList names = Without(
      kS12c32, {"ATDCTL0",  "ATDCTL1", "ATDCTL2", "ATDCTL3", "ATDCTL4", "ATDCTL5", "ATDSTAT0",
                "ATDSTAT1", "ATDDIEN", "ATDDR0",  "ATDDR1",  "ATDDR2",  "ATDDR3",  "ATDDR4",
                "ATDDR5",   "ATDDR6",  "ATDDR7",  "SCIBD",   "SCIBDL",  "SCICR1",  "SCICR2",
                "SCISR1",   "SCISR2",  "SCIDRH",  "SCIDRL",  "SPICR1",  "SPICR2",  "SPIBR",
                "SPISR",    "SPIDR",   "PTAD",    "PTIAD",   "DDRAD",   "PERAD"});
  // The PWM block sits $40 lower on this part.
  for (RegisterName& entry : names) {
    if (std::strncmp(entry.name, "PWM", 3) == 0) entry.address -= 0x40;
  }
  return With(std::move(names), kS12dp512Additions);
}

// The 6811 set at its register block, without the names the part lacks.
NameList Hc11(std::uint32_t block, std::initializer_list<std::string_view> left) {
  NameList names = Without(kHc11Offsets, left);
  for (RegisterName& entry : names) entry.address += block;
  return names;
}

}  // namespace

std::vector<RegisterName> RegisterNamesOf(std::uint32_t code) {
  switch (code) {
    case 812:
      return kHc812a4;
    case 912:
      return Hc912b32();
    case 512:
      return Hc912d60();
    case 612:
      return kS12c32;
    case 411:
    case 611:
      return Hc11(0x0000, {"PORTE", "ADCTL", "ADR1", "ADR2", "ADR3", "ADR4"});
    case 211:
      return Hc11(0x0000, {"PORTC", "PORTB", "PORTCL", "DDRC"});
    case 311:
    case 511:
      return Hc11(0x1000, {"PIOC", "PORTC", "PORTB", "PORTCL", "DDRC"});
    case 708:
      return Without(kHc08ab32, {"ADSCR", "ADR", "ADCLK"});
    case 8:
      return kHc08ab32;
    case 705:
      return kHc705j1a;
    case 5:
      return kHc05c8;
    case 712:
      return S12dp512();
    default:
      if (code % 100 == 11) return Hc11(0x1000, {});
      return {};
  }
}

void LoadRegisterNames() {
  for (const RegisterName& entry : RegisterNamesOf(GetMicrocomputer())) {
    DefineSymbol(entry.name, entry.address);
  }
}
