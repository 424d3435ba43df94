/*
 * Checks the byte layout of an oscilloscope file and the rules for reading it back. Small helpers
 * build the expected bytes by hand, so encoder and decoder are compared with the layout as well as
 * with each other. Further tests cut, extend or alter those bytes and look at the refusal text,
 * and a table of cases passes odd settings through an encode and decode to see which values come
 * out.
 */
#include "iodevices/scope_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

std::vector<std::uint8_t> U32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// The low word goes first, so 24.0, whose bits are 0x4038000000000000, becomes six zero bytes
// followed by 38 40.
std::vector<std::uint8_t> F64(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  std::vector<std::uint8_t> bytes = U32(static_cast<std::uint32_t>(bits));
  // Kept in a variable because both iterators of the insert must come from the same vector.
  const std::vector<std::uint8_t> high = U32(static_cast<std::uint32_t>(bits >> 32));
  bytes.insert(bytes.end(), high.begin(), high.end());
  return bytes;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

// A new scope's file written out field by field from the layout.
std::vector<std::uint8_t> NewScopeBytes() {
  const std::uint32_t colors[] = {0x0000FF, 0xFF0000, 0x008000, 0x808000,
                                  0x000000, 0xFF00FF, 0x808080, 0x800080};
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t color : colors) {
    bytes.push_back(0);  // empty name
    Append(bytes, U32(0));
    bytes.push_back(0);
    Append(bytes, U32(color));
    Append(bytes, U32(0));
  }
  Append(bytes, F64(24.0));
  Append(bytes, F64(0.0));
  // Analog mode on, a sample period of 10, pan rather than wrap, and running. With 8 channels of
  // 14 bytes and two doubles this gives 112 + 16 + 16 = 144 bytes.
  for (std::uint32_t v : {1u, 10u, 0u, 1u}) Append(bytes, U32(v));
  return bytes;
}

ScopeFileContents Changed() {
  ScopeFileContents file{DefaultScopeChannels(), ScopeSettings()};
  file.channels[0] = {"PT0", 0xAE, 0x01, 0x008080, 1};
  file.channels[3] = {"TxD", 0x248, 0x02, 0xFF0000, 3};
  file.channels[7] = {"Tach", 0, 0, 0x800080, 7};
  // The file has no field for step or span. They are taken from the period here, as the decoder
  // does, so that the settings can match after a round trip.
  const ScopeHorizontalScale scale = ScopeHorizontalScaleOf(50);
  file.settings = {3.0, -2.5, 0, 50, 1, 0, scale.step, scale.span};
  return file;
}

TEST(ScopeFileTest, ANewScopeIsTheFieldTable) {
  const std::vector<std::uint8_t> bytes = EncodeScopeFile(DefaultScopeChannels(), ScopeSettings());
  EXPECT_EQ(bytes.size(), 144u);
  EXPECT_EQ(bytes, NewScopeBytes());
}

TEST(ScopeFileTest, FilesRoundTrip) {
  const ScopeFileContents file = Changed();
  const auto bytes = EncodeScopeFile(file.channels, file.settings);
  const auto read = DecodeScopeFile(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->channels, file.channels);
  EXPECT_EQ(read->settings, file.settings);
  EXPECT_EQ(EncodeScopeFile(read->channels, read->settings), bytes);
}

TEST(ScopeFileTest, EveryShortenedFileIsRefused) {
  const std::vector<std::uint8_t> bytes = NewScopeBytes();
  // The loop starts with an empty file and stops one byte short of the whole, which would be
  // accepted.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::string problem;
    EXPECT_FALSE(DecodeScopeFile(std::span(bytes.data(), size), &problem)) << size;
    EXPECT_NE(problem.find("ends early"), std::string::npos) << problem;
  }
}

TEST(ScopeFileTest, AKindOutsideTheEightIsRefused) {
  std::vector<std::uint8_t> bytes = NewScopeBytes();
  // With an empty name a channel takes 14 bytes, and its kind follows 1 name, 4 address, 1 mask
  // and 4 color bytes. Valid kinds end at 7.
  bytes[14 * 2 + 10] = 8;  // channel 2's kind
  std::string problem;
  EXPECT_FALSE(DecodeScopeFile(bytes, &problem));
  EXPECT_EQ(problem, "channel 2 has the unknown signal kind 8");
}

TEST(ScopeFileTest, BytesAfterTheLastFieldAreIgnored) {
  std::vector<std::uint8_t> bytes = NewScopeBytes();
  bytes.push_back(0x55);
  EXPECT_TRUE(DecodeScopeFile(bytes));
}

struct SettingsCase {
  const char* name;
  double range, offset;
  std::uint32_t period;
  double expectedRange, expectedOffset;
  std::uint32_t expectedPeriod;
  double step, span;
};

// A range or offset that is not finite falls back to 24.0 or 0.0, and periods 0 and 7 become 5. A
// range of 0.3 survives reading, although the window's knob would raise it to 1.0. The span is 500
// steps in each row: 0.005 * 500 = 2.5.
const SettingsCase kSettingsCases[] = {
    {"Plain", 3.0, 1.0, 2, 3.0, 1.0, 2, 2.0, 1000.0},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(),
     std::numeric_limits<double>::infinity(), 100, 24.0, 0.0, 100, 0.1, 50.0},
    {"SevenIsFive", 24.0, 0.0, 7, 24.0, 0.0, 5, 0.005, 2.5},
    {"ZeroIsFive", 24.0, 0.0, 0, 24.0, 0.0, 5, 0.005, 2.5},
    {"SmallRangeKept", 0.3, 0.0, 10, 0.3, 0.0, 10, 0.01, 5.0},
};

class ScopeFileSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ScopeFileSettingsTest, SettingsAreReadWithTheirRules) {
  const SettingsCase& c = GetParam();
  ScopeSettings settings;
  settings.range = c.range;
  settings.offset = c.offset;
  settings.samplePeriod = c.period;
  const auto read = DecodeScopeFile(EncodeScopeFile(DefaultScopeChannels(), settings));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->settings.range, c.expectedRange);
  EXPECT_EQ(read->settings.offset, c.expectedOffset);
  EXPECT_EQ(read->settings.samplePeriod, c.expectedPeriod);
  EXPECT_DOUBLE_EQ(read->settings.step, c.step);
  EXPECT_DOUBLE_EQ(read->settings.span, c.span);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeFileSettingsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 300 is 0x012C, so the prefix is FF 2C 01: a marker, then the length with its low byte first.
TEST(ScopeFileTest, ALongNameTakesTheThreeBytePrefix) {
  ScopeChannels channels = DefaultScopeChannels();
  channels[0].name = std::string(300, 'x');
  channels[0].kind = 1;
  const auto bytes = EncodeScopeFile(channels, ScopeSettings());
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 300 & 0xFF);
  EXPECT_EQ(bytes[2], 300 >> 8);
  const auto read = DecodeScopeFile(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->channels[0].name, channels[0].name);
}

}  // namespace
