/*
 * Runs one assembly from the output check to the closing of the S19 file. The S19 target and name
 * are set before the file is opened, and the symbol table is emptied before pass 1. Two scope
 * objects undo the temporary state on every return: one restores the document's Io, the other
 * closes the S19 file with the verdict.
 */
#include "assembler/assemble_command.h"

#include "assembler/assembler_state.h"
#include "assembler/murgo_doc.h"
#include "assembler/s19_output.h"
#include "assembler/symbol_table.h"
#include "assembler/document_io.h"
#include "engine/execution.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/atomic_file.h"

std::string OutputOverSource(const AssemblyFiles& files) {
  if (files.source.empty()) return "";
  if (GetAutoCreateS19() != 0) {
    const std::string s19 =
        files.s19File.empty() ? S19FileNameOf(files.s19BasePath) : files.s19File;
    if (platform::IsSameFile(s19, files.source)) return s19;
  }
  if (!files.listing.empty() && platform::IsSameFile(files.listing, files.source))
    return files.listing;
  return "";
}

std::string OutputOverSourceText(const std::string& output) {
  return "Not assembled: the output file " + output + " is the source file itself";
}

std::int32_t AssembleProgram(CMurgoDoc& doc, const AssemblyFiles& files, AssemblyIo* io) {
  // The document's own ends come back however the assembly ends.
  struct IoScope {
    CMurgoDoc& doc;
    AssemblyIo* previous;
    ~IoScope() {
      doc.Io = previous;
      Assembler().sourceIsUtf8File = false;
    }
  } ioScope{doc, doc.Io};
  if (io != nullptr) doc.Io = io;
  // With io given, its source alone decides, and a null source counts as not UTF-8; the editor's
  // flag matters only without io.
  Assembler().sourceIsUtf8File = io != nullptr
                                     ? io->source != nullptr && io->source->IsUtf8File()
                                     : doc.EditorReadAsUtf8File;
  // Reset ahead of the output check, so a refused assembly does not keep the error line of an
  // earlier one.
  doc.FirstErrorLine = -1;
  if (IsRunning()) HaltSimulation();
  // Checked before the target, the symbol table and the S19 file are touched, so a refusal leaves
  // all three as they were.
  const std::string clash = OutputOverSource(files);
  if (!clash.empty()) {
    DocumentIo ends(doc, DocumentIo::Reach::kOneLine);
    ReportOutputFailure(OutputOverSourceText(clash), doc.Io != nullptr ? doc.Io->listing : nullptr,
                        doc.Io != nullptr ? doc.Io->log : nullptr);
    return 0;
  }
  SetS19Target(&doc, files.s19BasePath);
  SetS19FileName(files.s19File);
  ClearSymbolTable();
  // Read once, so that opening and closing agree on whether there is S19 output.
  const bool s19 = GetAutoCreateS19() != 0;
  // The records go to the caller's sink, else to the S19 file.
  if (s19) OpenS19(io != nullptr ? io->records : nullptr);
  // The file is closed on every way out, a failed or abandoned assembly included; only a
  // successful one keeps its records.
  struct S19Closer {
    bool open;
    // Stays 0 until AssembleAll has returned 1, so leaving early discards the records. Being
    // declared after ioScope, the closer is destroyed first and CloseS19 runs while doc.Io is
    // still the one used by the passes.
    std::uint32_t keep = 0;
    ~S19Closer() {
      if (open) CloseS19(keep);
    }
  } closer{s19};
  doc.CpuFamily = GetCpuFamily();
  doc.RunPass1();
  const std::int32_t result = doc.AssembleAll();
  closer.keep = result == 1 ? 1 : 0;
  return result;
}

std::int32_t AssembleProgram(CMurgoDoc& doc, const std::string& s19BasePath, AssemblyIo* io) {
  return AssembleProgram(doc, AssemblyFiles{s19BasePath, "", "", ""}, io);
}
