// Golden files: each source in data/golden is assembled for its microcomputer (the MC68HC812A4
// unless the case names another) with the start-up
// options (cycle columns, verbose errors, error limit 5) and the S19 option on; the listing
// window's text and the S19 file must equal the files beside the source. Set
// MURGO_UPDATE_GOLDEN=1 to write the expected files from the current output instead.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/settings.h"
#include "support/program_fixture.h"

namespace {

struct GoldenCase {
  const char* name;
  std::int32_t result;      // AssembleAll's verdict
  std::uint32_t maxErrors;  // the error limit of the assembly
  std::uint32_t microcomputer = kMc68hc812a4;
};

const GoldenCase kGoldenCases[] = {
    {"operand_forms", 1, 5},       {"directives", 0, 20},
    {"branch_ranges", 0, 20},      {"phasing", 0, 20},
    {"error_limit", 0, 5},         {"s19_records", 1, 5},
    {"instruction_errors", 0, 20},
    {"hc11_forms", 1, 5, 711},     {"hc11_errors", 0, 40, 711},
    {"hc05_errors", 0, 20, 705},   {"hc08_errors", 0, 20, 8},
};

std::string GoldenPath(const std::string& name, const char* extension) {
  return std::string(MURGO_TEST_DATA) + "/golden/" + name + extension;
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

class GoldenTest : public ProgramTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTest, ListingAndS19MatchTheFilesBesideTheSource) {
  const GoldenCase& c = GetParam();
  const std::string source = ReadWholeFile(GoldenPath(c.name, ".asm"));
  ASSERT_FALSE(source.empty()) << GoldenPath(c.name, ".asm");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string base = dir.path().toStdString() + "/" + c.name + ".";
  SetAutoCreateS19(1);
  SetMaxErrors(c.maxErrors);
  SelectMicrocomputer(c.microcomputer);

  EXPECT_EQ(Assemble(source, base), c.result);
  const std::string listing = Listing();
  const std::string s19 = ReadWholeFile(base + "s19");
  if (std::getenv("MURGO_UPDATE_GOLDEN") != nullptr) {
    WriteWholeFile(GoldenPath(c.name, ".lst"), listing);
    WriteWholeFile(GoldenPath(c.name, ".s19"), s19);
    return;
  }
  EXPECT_EQ(listing, ReadWholeFile(GoldenPath(c.name, ".lst")));
  EXPECT_EQ(s19, ReadWholeFile(GoldenPath(c.name, ".s19")));
  // A failed assembly leaves an empty S19 file.
  if (c.result == 0) { EXPECT_TRUE(s19.empty()); }
}

INSTANTIATE_TEST_SUITE_P(Sources, GoldenTest, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
