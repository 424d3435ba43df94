/*
 * Answers lookups on constant tables: default channel colours, the index of a colour, and the
 * fixed pin of a serial or A/D signal. The pin lookup takes the first row that matches, so the
 * order of the rows decides the result.
 */
#include "iodevices/scope_channels.h"

namespace {

// Per derivative group: RxD, TxD, A/D.
struct FixedPinRow {
  // The first entry also tells the row's type: 0 there makes it a family row.
  std::uint32_t codes[3];  // microcomputer codes of the group; 0 ends the list
  std::uint32_t family;    // when no code is listed: the whole family
  ScopeFixedPin rxd, txd, analog;
};
// Searched in order: the codes named first, then the rest of their family.
constexpr FixedPinRow kFixedPins[] = {
    {{612, 712, 0}, 12, {0x0248, 0x01}, {0x0248, 0x02}, {0x0090, 0xFF}},
    {{0, 0, 0}, 12, {0x00D6, 0x01}, {0x00D6, 0x02}, {0x0070, 0xFF}},
    {{211, 411, 611}, 11, {0x0008, 0x01}, {0x0008, 0x02}, {0x0031, 0xFF}},
    {{0, 0, 0}, 11, {0x1008, 0x01}, {0x1008, 0x02}, {0x1031, 0xFF}},
    {{0, 0, 0}, 8, {0x0008, 0x02}, {0x0008, 0x04}, {0x0000, 0x00}},
    {{0, 0, 0}, 5, {0x0003, 0x01}, {0x0003, 0x02}, {0x0000, 0x00}},
};

// A row that lists codes ignores the family. Code 612 stops at the first row with 0x0248, while an
// unlisted code of family 12 passes it and takes the next row, 0x00D6.
bool RowMatches(const FixedPinRow& row, std::uint32_t code, std::uint32_t family) {
  if (row.codes[0] == 0) return row.family == family;
  for (std::uint32_t listed : row.codes)
    if (listed != 0 && listed == code) return true;
  return false;
}

}  // namespace

ScopeChannels DefaultScopeChannels() {
  ScopeChannels channels;
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) channels[i].color = kScopeColors[i];
  return channels;
}

std::uint32_t ScopeColorIndex(std::uint32_t color) {
  for (std::uint32_t i = 0; i < kScopeColors.size(); ++i)
    if (kScopeColors[i] == color) return i;
  return 0;
}

std::optional<ScopeFixedPin> ScopeFixedPinFor(std::uint32_t kind, std::uint32_t microcomputer,
                                              std::uint32_t family) {
  const auto signal = static_cast<ScopeSignalKind>(kind);
  if (signal != ScopeSignalKind::kRxD && signal != ScopeSignalKind::kTxD &&
      signal != ScopeSignalKind::kAnalogInput)
    return std::nullopt;
  for (const FixedPinRow& row : kFixedPins) {
    if (!RowMatches(row, microcomputer, family)) continue;
    if (signal == ScopeSignalKind::kRxD) return row.rxd;
    if (signal == ScopeSignalKind::kTxD) return row.txd;
    // Families 8 and 5 give address 0 with mask 0 here, not an empty result, so a caller
    // overwrites the channel's pin with them.
    return row.analog;
  }
  return std::nullopt;
}
