/*
 * Pins down the archive's byte format and how its reader behaves on broken input. Most tests write
 * with ArchiveWriter, compare the bytes with literal ones, and read them back with ArchiveReader.
 * Others feed the reader hand-made or shortened bytes. They rely on its central rule: after the
 * first failure each later read fails too and leaves its output variable alone, so a caller may
 * check once at the end.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(Archive, IntegersAreLittleEndian) {
  ArchiveWriter out;
  out.WriteU8(0xAB);
  out.WriteU16(0x1234);
  out.WriteU32(0x89ABCDEF);
  EXPECT_EQ(out.Bytes(), (Bytes{0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89}));

  ArchiveReader in(out.Bytes());
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  ASSERT_TRUE(in.ReadU8(u8) && in.ReadU16(u16) && in.ReadU32(u32));
  EXPECT_EQ(u8, 0xAB);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(u32, 0x89ABCDEFu);
  EXPECT_EQ(in.Remaining(), 0u);
}

// A text length and the exact bytes expected in front of a text that long.
struct PrefixCase {
  std::size_t length;
  Bytes prefix;
};

// Where each prefix form starts and ends; 0xFFFE is never written as a u16 (it is the Unicode
// mark), so 65534 already takes the long form.
const PrefixCase kStringPrefixes[] = {
    {0, {0x00}},
    {1, {0x01}},
    {254, {0xFE}},
    {255, {0xFF, 0xFF, 0x00}},
    {256, {0xFF, 0x00, 0x01}},
    {65533, {0xFF, 0xFD, 0xFF}},
    {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
};

TEST(Archive, StringPrefixGrowsWithTheLengthAndReadsBack) {
  for (const PrefixCase& c : kStringPrefixes) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    // Steps of 7 run through all 256 byte values before repeating, so zero and 0xFF occur inside
    // longer texts, and a read that starts at the wrong place does not compare equal.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7);
    ArchiveWriter out;
    out.WriteString(text);
    out.WriteU8(0x5A);  // what follows is found where it belongs
    const Bytes& bytes = out.Bytes();
    // Prefix, text and the one byte after it: for 70000 that is 7 + 70000 + 1.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 1);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

    ArchiveReader in(bytes);
    std::string back;
    std::uint8_t after = 0;
    ASSERT_TRUE(in.ReadString(back));
    ASSERT_TRUE(in.ReadU8(after));
    EXPECT_EQ(back, text);
    EXPECT_EQ(after, 0x5A);
  }
}

// Counts start with two bytes, not one as strings do. 0xFFFF itself is the marker for the long
// form, so a count of 65535 already takes six bytes.
TEST(Archive, CountPrefixGrowsAtFFFF) {
  const std::pair<std::size_t, Bytes> cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
  };
  for (const auto& [count, prefix] : cases) {
    SCOPED_TRACE(count);
    ArchiveWriter out;
    out.WriteCount(count);
    EXPECT_EQ(out.Bytes(), prefix);
    // A count is read back when its elements can be there.
    Bytes withRoom = prefix;
    // The reader refuses a count when fewer bytes are left than it has elements, so one zero byte
    // is added for each.
    withRoom.resize(prefix.size() + count);
    ArchiveReader in(withRoom);
    std::uint32_t back = 0;
    ASSERT_TRUE(in.ReadCount(back));
    EXPECT_EQ(back, count);
  }
}

TEST(Archive, CountLargerThanWhatIsLeftFails) {
  // Two elements of at least three bytes each cannot fit in five bytes.
  Bytes bytes{0x02, 0x00, 1, 2, 3, 4, 5};
  ArchiveReader in(bytes);
  std::uint32_t count = 99;
  EXPECT_FALSE(in.ReadCount(count, 3));
  EXPECT_EQ(count, 99u);
  EXPECT_FALSE(in.Ok());
  // The failure is reported where the count begins, not after its two bytes.
  EXPECT_EQ(in.FailurePosition(), 0u);

  // A new reader is needed because the first one stays failed. Two elements of two bytes need 4 of
  // the 5 bytes left, so this count passes.
  ArchiveReader fits(bytes);
  EXPECT_TRUE(fits.ReadCount(count, 2));
  EXPECT_EQ(count, 2u);
}

TEST(Archive, HugeCountAndLengthFailWithoutReserving) {
  const Bytes hugeCount{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ArchiveReader counts(hugeCount);
  std::uint32_t count = 0;
  EXPECT_FALSE(counts.ReadCount(count));

  // The prefix claims 4294967295 characters and only one follows. The length has to be checked
  // against what is left before the text is touched.
  const Bytes hugeText{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  ArchiveReader texts(hugeText);
  std::string text = "kept";
  EXPECT_FALSE(texts.ReadString(text));
  EXPECT_EQ(text, "kept");
}

TEST(Archive, UnicodeTextIsRefused) {
  // After the 0xFF marker, the 16-bit value 0xFFFE marks Unicode text. It must not be taken for a
  // length of 65534.
  const Bytes unicode{0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00};
  ArchiveReader in(unicode);
  std::string text;
  EXPECT_FALSE(in.ReadString(text));
  EXPECT_FALSE(in.Ok());
}

TEST(Archive, FirstFailureSticks) {
  const Bytes bytes{0x01};
  ArchiveReader in(bytes);
  std::uint16_t u16 = 7;
  EXPECT_FALSE(in.ReadU16(u16));
  std::uint8_t u8 = 9;
  EXPECT_FALSE(in.ReadU8(u8));  // the byte is there, but the record is already broken
  EXPECT_EQ(u8, 9);
  EXPECT_EQ(u16, 7);
  // The second failed read does not move the position recorded by the first.
  EXPECT_EQ(in.FailurePosition(), 0u);
}

// A record of every kind, cut at every byte: the reader fails before the end, never reads past
// it, and ends failed exactly when the record was cut.
TEST(Archive, TruncationAtEveryByteFailsCleanly) {
  ArchiveWriter out;
  out.WriteU32(137);
  out.WriteString("MC68HC812A4");
  // Long enough for the three-byte prefix, so some of the cuts fall inside a prefix as well as
  // inside text.
  out.WriteString(std::string(300, 'q'));
  out.WriteCount(2);
  out.WriteString("PORTA");
  out.WriteString("h");
  out.WriteString("$F000");
  out.WriteString("b");
  out.WriteU16(0xBEEF);
  out.WriteU8(1);
  const Bytes& whole = out.Bytes();

  // Single results are ignored on purpose, since Ok at the end reports a failure in any of the
  // reads.
  auto readAll = [](ArchiveReader& in) {
    std::uint32_t version = 0, count = 0;
    std::string name, longText, key, value;
    std::uint16_t word = 0;
    std::uint8_t byte = 0;
    in.ReadU32(version);
    in.ReadString(name);
    in.ReadString(longText);
    // Each element is a key and a value, and even two empty strings take one length byte each,
    // hence the minimum of 2. A refused count skips the loop.
    if (in.ReadCount(count, 2)) {
      for (std::uint32_t i = 0; i < count; ++i) {
        in.ReadString(key);
        in.ReadString(value);
      }
    }
    in.ReadU16(word);
    in.ReadU8(byte);
    return in.Ok();
  };

  ArchiveReader full(whole);
  EXPECT_TRUE(readAll(full));
  EXPECT_EQ(full.Remaining(), 0u);

  // The whole record has 340 bytes. Cuts run from an empty input to 339 bytes, where only the last
  // byte is missing.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const Bytes part(whole.begin(), whole.begin() + cut);
    ArchiveReader in(part);
    EXPECT_FALSE(readAll(in));
    EXPECT_LE(in.Position(), cut);
    EXPECT_LE(in.FailurePosition(), cut);
  }
}

}  // namespace
