// Sinks that keep what an assembly writes in memory: a listing or log as text with its format
// changes, the source colours as the list of paints, the S19 records as the text of the file.
// murgo-headless and the tests use them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assembly_io.h"

class TextSink : public AsmTextSink {
 public:
  struct FormatRun {
    std::size_t offset;  // where the format starts in the text
    platform::ColorRef color;
    bool bold;
    bool operator==(const FormatRun&) const = default;
  };

  // listingLines false: pass 2 writes no listing lines here, only the rest of the listing.
  explicit TextSink(bool listingLines = true) : listingLines_(listingLines) {}

  void SetFormat(platform::ColorRef color, bool bold) override;
  void Write(std::string_view text) override;
  void Clear() override;
  bool TakesListingLines() const override { return listingLines_; }

  const std::string& Text() const { return text_; }
  // One run per format change that text followed.
  const std::vector<FormatRun>& Runs() const { return runs_; }

 private:
  std::string text_;
  std::vector<FormatRun> runs_;
  platform::ColorRef color_ = 0;
  bool bold_ = false;
  bool listingLines_;
};

class ColorPaintList : public AsmColorSink {
 public:
  struct PaintRecord {
    long start;
    long end;
    std::size_t formatKey;
    platform::CharFormat format;
  };
  void Paint(long start, long end, std::size_t formatKey,
             const platform::CharFormat& format) override;
  const std::vector<PaintRecord>& Paints() const { return paints_; }

 private:
  std::vector<PaintRecord> paints_;
};

// One assembly's S19 records, byte for byte what the S19 file would hold: the records of a
// successful assembly, nothing after a failed one.
class S19RecordText : public AsmRecordSink {
 public:
  void Write(std::string_view record) override;
  bool Keep(std::string& failure) override;
  bool Discard() override;
  const std::string& Text() const { return text_; }
  // The assembly succeeded and its records were kept.
  bool Kept() const { return kept_; }

 private:
  std::string text_;
  bool kept_ = false;
};
