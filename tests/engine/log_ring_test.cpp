// The ring of a run's log records: what it keeps past its limit, and the pieces (text, colour,
// weight) each kind of record is written as.
#include "engine/log_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Owns a copy of the text, so pieces can be compared after ForEachPiece has returned.
struct Written {
  std::string text;
  LogColor color;
  bool bold;
  bool operator==(const Written&) const = default;
};

// Lists the pieces of the newest count records, oldest first. count is in records, not pieces: an
// access record gives two, its cycle text and the access itself.
std::vector<Written> Pieces(const LogRing& ring, std::size_t count) {
  std::vector<Written> pieces;
  ring.ForEachPiece(count, [&pieces](const LogRing::Piece& piece) {
    pieces.push_back({std::string(piece.text), piece.color, piece.bold});
  });
  return pieces;
}

constexpr char kOperandFetch[] = "Operand fetch  ";

TEST(LogRing, KeepsTheNewestRecordsUpToItsCapacity) {
  LogRing ring(3);
  EXPECT_EQ(ring.Held(), 0u);
  EXPECT_TRUE(Pieces(ring, 10).empty());
  for (int i = 1; i <= 5; ++i) ring.AddText("line " + std::to_string(i) + "\n", LogColor::kBlack, 0);
  EXPECT_EQ(ring.Added(), 5u);
  // Five records in a ring of three leave 5 - 3 = 2 dropped. A request for 10 is cut to the three
  // held.
  EXPECT_EQ(ring.Dropped(), 2u);
  EXPECT_EQ(ring.Held(), 3u);
  const std::vector<Written> expected = {{"line 3\n", LogColor::kBlack, false},
                                         {"line 4\n", LogColor::kBlack, false},
                                         {"line 5\n", LogColor::kBlack, false}};
  EXPECT_EQ(Pieces(ring, 10), expected);
  // The last two only, oldest first.
  EXPECT_EQ(Pieces(ring, 2), std::vector<Written>(expected.begin() + 1, expected.end()));
  ring.Clear();
  EXPECT_EQ(ring.Held(), 0u);
  // Clearing restarts this count too, so cleared records are not taken for dropped ones.
  EXPECT_EQ(ring.Dropped(), 0u);
}

TEST(LogRing, EachKindOfRecordIsWrittenInItsColours) {
  LogRing ring(8);
  // The cycle text is black; the first argument chooses blue for a read or red for a write.
  ring.AddAccess(false, "R 0x%04X 0x%02X from RAM\n", 0x0800, 0x5A, kOperandFetch, true);
  ring.AddAccess(true, "W 0x%04X 0x%02X to I/O port\n", 0x00AE, 0x01, kOperandFetch, true);
  TraceText operand;
  operand.AppendNumber(TraceNumber::kImm8, 0x12);
  operand.AppendNewline();
  // Only the first 4 characters of the padded name are used. One blank and the operand follow,
  // which gives "ldaa #$12".
  ring.AddTrace(0x4000, "ldaa      ", 4, TraceText(), operand);
  TraceText mnemonic("ibne");
  TraceText target("A,");
  target.AppendNumber(TraceNumber::kAddr16, 0xF00A);
  target.AppendNewline();
  // With a fixed name of length 0, the mnemonic comes from the TraceText instead.
  ring.AddTrace(0xF008, "", 0, mnemonic, target);
  ring.AddText("Read breakpoint at address 0xF006.\n\n", LogColor::kGreen, true);
  const std::vector<Written> expected = {
      {kOperandFetch, LogColor::kBlack, false},
      {"R 0x0800 0x5A from RAM\n", LogColor::kBlue, false},
      {kOperandFetch, LogColor::kBlack, false},
      {"W 0x00AE 0x01 to I/O port\n", LogColor::kRed, false},
      {"0x4000  ldaa #$12\n", LogColor::kPurple, false},
      {"0xF008  ibne A,$F00A\n", LogColor::kPurple, false},
      {"Read breakpoint at address 0xF006.\n\n", LogColor::kGreen, true},
  };
  EXPECT_EQ(Pieces(ring, 8), expected);
}

TEST(LogRing, ACycleTextThatChangesIsCopied) {
  LogRing ring(2);
  std::string cycleText = "Custom cycle   ";
  ring.AddAccess(false, "R 0x%04X 0x%02X from ROM\n", 0xF000, 0x86, cycleText, false);
  // The record must not follow the caller's string, so the old text is expected below.
  cycleText = "Something else ";
  EXPECT_EQ(Pieces(ring, 1).front().text, "Custom cycle   ");
}

TEST(LogRing, SlotsAreReusedAcrossManyTurns) {
  LogRing ring(4);
  TraceText operand("\n");
  for (std::uint32_t pc = 0; pc < 1000; ++pc) {
    ring.AddTrace(pc, "inca ", 5, TraceText(), operand);
    ring.AddText("x\n", LogColor::kRed, true);
  }
  // Two records a pass make 2000, and 2000 - 4 = 1996. The last passes are 998 and 999, or 0x03E6
  // and 0x03E7. Of the two blanks after inca, one is its fifth character and one the separator.
  EXPECT_EQ(ring.Dropped(), 1996u);
  const std::vector<Written> expected = {{"0x03E6  inca  \n", LogColor::kPurple, false},
                                         {"x\n", LogColor::kRed, true},
                                         {"0x03E7  inca  \n", LogColor::kPurple, false},
                                         {"x\n", LogColor::kRed, true}};
  EXPECT_EQ(Pieces(ring, 4), expected);
}

// An ended run's ring moved out to be written elsewhere leaves the run's ring without room; its
// room comes back, records gone, and holds the next run's records as before.
TEST(LogRing, ARingMovedOutTakesItsRoomBack) {
  LogRing ring(3);
  for (int i = 1; i <= 4; ++i) ring.AddText("line " + std::to_string(i) + "\n", LogColor::kBlack, 0);
  LogRing moved = std::move(ring);
  // Clear empties the moved-from ring but gives it no new slots, so HasRoom stays false.
  ring.Clear();
  EXPECT_FALSE(ring.HasRoom());
  EXPECT_EQ(ring.Held(), 0u);
  EXPECT_EQ(Pieces(moved, 3).front().text, "line 2\n");
  EXPECT_EQ(Pieces(moved, 3).back().text, "line 4\n");

  // A ring of another size gives nothing.
  LogRing other(5);
  other.AddText("other\n", LogColor::kBlack, 0);
  // Taking room needs the same capacity, so a ring made for 3 refuses 5 slots.
  ring.TakeRoom(std::move(other));
  EXPECT_FALSE(ring.HasRoom());

  // The slots go back and their records are discarded; moved is left without room.
  ring.TakeRoom(std::move(moved));
  EXPECT_TRUE(ring.HasRoom());
  EXPECT_FALSE(moved.HasRoom());
  EXPECT_EQ(moved.Held(), 0u);
  EXPECT_EQ(ring.Held(), 0u);
  ring.AddText("next\n", LogColor::kRed, true);
  EXPECT_EQ(Pieces(ring, 3), std::vector<Written>({{"next\n", LogColor::kRed, true}}));

  // A ring that has its room keeps it.
  LogRing third(3);
  third.AddText("third\n", LogColor::kBlack, 0);
  // Nothing is taken while the ring has its slots, so third keeps its own.
  ring.TakeRoom(std::move(third));
  EXPECT_TRUE(third.HasRoom());
  EXPECT_EQ(Pieces(ring, 3), std::vector<Written>({{"next\n", LogColor::kRed, true}}));
}

}  // namespace
