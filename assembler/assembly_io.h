// Where an assembly reads its source and where it writes what it makes: a line source, the
// listing and log text sinks, the colour sink of the source and the sink of its S19 records. The
// program document connects them to its editor, to the listing and log windows and to the S19
// file; a test or murgo-headless connects them to strings, so the assembler needs no text
// control and no file.
#pragma once

#include <cstddef>
#include <string_view>

#include "assembler/source_line.h"
#include "platform/char_format.h"

class AsmLineSource {
 public:
  virtual ~AsmLineSource() = default;
  // Lines of the source; the last one has no line break (an empty text is one empty line).
  virtual long LineCount() = 0;
  // Line lineIndex whole, its line break included unless it is the last line; past the last
  // line a line with pastEnd set.
  virtual SourceLine ReadLine(long lineIndex) = 0;
  // The lines are a file's bytes read as UTF-8 because all of them are valid UTF-8 (a character
  // without a Windows-1252 code then comes from such a file, which may be Windows-1252 that
  // passes for UTF-8 by chance, and its error says how the file was read).
  virtual bool IsUtf8File() const { return false; }
};

class AsmTextSink {
 public:
  virtual ~AsmTextSink() = default;
  // The format of the text written next: a colour, bold or not.
  virtual void SetFormat(platform::ColorRef color, bool bold) = 0;
  virtual void Write(std::string_view text) = 0;
  // Empties the sink before an assembly writes its listing.
  virtual void Clear() = 0;
  // A listing that keeps only the header, the reports, the symbol table and the verdict says
  // no: pass 2 then makes no listing line text.
  virtual bool TakesListingLines() const { return true; }
};

class AsmColorSink {
 public:
  virtual ~AsmColorSink() = default;
  // Paints the source's characters [start, end) (editor positions: UTF-16 units) with a format
  // in a rich-edit control's way (the members in its mask change). formatKey names the format;
  // the same key always comes with the same format.
  virtual void Paint(long start, long end, std::size_t formatKey,
                     const platform::CharFormat& format) = 0;
};

// The S19 records of an assembly. The S19 file is one such sink (assembler/s19_file_sink.h);
// a caller may keep the records in memory instead (assembler/text_sinks.h).
class AsmRecordSink {
 public:
  virtual ~AsmRecordSink() = default;
  // One record whole, its CR LF included, in assembly order; after an error-free assembly the
  // end record comes last.
  virtual void Write(std::string_view record) = 0;
  // The assembly succeeded and its end record was written: the records take their place. False,
  // with the reason in failure, when they could not (what was there before then stays); the
  // assembly then fails.
  virtual bool Keep(std::string& failure) = 0;
  // The assembly failed: its records are dropped and the target left empty, as a failed
  // assembly leaves its S19 file. False when that could not be done.
  virtual bool Discard() = 0;
  // The assembly ended before its end (its document was closed): nothing is written.
  virtual void Abandon() { Discard(); }
};

// What one assembly uses; a missing sink takes nothing (no listing window, no log window, no
// colouring). Without a source there is nothing to assemble. Without a record sink the S19
// records (made while automatic S19 output is on) go to the S19 file.
struct AssemblyIo {
  AsmLineSource* source = nullptr;
  AsmTextSink* listing = nullptr;
  AsmTextSink* log = nullptr;
  AsmColorSink* colors = nullptr;
  AsmRecordSink* records = nullptr;
};
