#include "assembler/assemble_command.h"

#include "assembler/murgo_doc.h"
#include "assembler/s19_output.h"
#include "assembler/symbol_table.h"
#include "engine/execution.h"
#include "engine/registry.h"
#include "engine/settings.h"

std::int32_t AssembleProgram(CMurgoDoc& doc, const std::string& s19BasePath, AssemblyIo* io) {
  // The document's own ends come back however the assembly ends.
  struct IoScope {
    CMurgoDoc& doc;
    AssemblyIo* previous;
    ~IoScope() { doc.Io = previous; }
  } ioScope{doc, doc.Io};
  if (io != nullptr) doc.Io = io;
  doc.FirstErrorLine = -1;
  if (IsRunning()) HaltSimulation();
  SetS19Target(&doc, s19BasePath);
  ClearSymbolTable();
  const bool s19 = GetAutoCreateS19() != 0;
  if (s19) OpenS19();
  // The file is closed on every way out, a failed or abandoned assembly included; only a
  // successful one keeps its records.
  struct S19Closer {
    bool open;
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
