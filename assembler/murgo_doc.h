// The program document: the assembly source lives in its first view, a rich-text editor (one
// source line per paragraph); the log, listing and terminal windows are documents of this class
// too. This class holds the assembler's per-document state and entry points; the windows and
// commands of the front end are added by the application, never here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/mode_codes.h"
#include "assembler/operand_fields.h"
#include "platform/char_format.h"
#include "platform/document.h"

struct AssemblyIo;

namespace platform {
class RichTextControl;
}

// The ten token classes of the source colouring, in this order: Normal, Comment, Label, Number,
// Illegal Number, PseudoOp, Opcode, Illegal Opcode, String, Illegal String.
inline constexpr std::size_t kTokenFormatCount = 10;

class CMurgoDoc : public platform::Document {
 public:
  // The source editor: the first view as a rich-text control; null without a view.
  platform::RichTextControl* SourceEditor() const;

  // --- Assembly entry points. Each returns 0 when the document has no view.
  // Pass 1 over every line: defines the labels and records the duplicated ones.
  std::uint32_t RunPass1();
  // Pass 2 over every line with the listing header before and the sorted symbol table and the
  // verdict after; 1 when no error was counted.
  std::int32_t AssembleAll();

  // The frames around the line loops, each a complete step of the entry points above.
  std::uint32_t StartPass1();  // resets the pass-1 state; 0 without a view
  std::uint32_t StartPass2();  // resets the counters, clears the listing, writes the header
  std::int32_t FinishPass2();  // symbol table and verdict; the result of AssembleAll

  // Line routines: each handles line CurrentLine, advances it and returns nonzero, or returns 0
  // when no line is left (pass 2 also once the error limit is reached).
  std::uint32_t AssembleLinePass1();
  std::uint32_t AssembleLinePass2();

  // --- Labels that pass 1 met twice.
  void ClearDuplicateLabels();
  void AddDuplicateLabel(std::string_view label);  // an empty label is ignored
  bool IsDuplicateLabel(std::string_view label) const;

  // --- Operands.
  // Cuts an operand at the commas outside single quotes into four fields; the fourth takes
  // the rest, commas included. Sets start and end of each span, leaves the classes.
  static void SplitOperandFields(const std::string& operand, OperandFieldSpans& spans,
                                 OperandFields& fields);
  // Operand bytes of an addressing-mode code for CpuFamily; -1 when the byte is merged into
  // the last opcode byte.
  std::int32_t OperandByteCount(std::int32_t mode) const;

  std::int32_t ParseOperand6805(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  std::int32_t ParseOperand6808(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  std::int32_t ParseMovOperand6808(OperandBytes& bytes, const std::string& operand,
                                   OperandFieldSpans& spans);
  std::int32_t ParseLoopOperand6808(OperandBytes& bytes, const std::string& operand,
                                    OperandFieldSpans& spans);
  std::int32_t ParseOperand6811(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  std::int32_t ParseOperand6812(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  std::int32_t ParseRegisterPair(OperandBytes& bytes, const std::string& operand,
                                 OperandFieldSpans& spans);
  std::int32_t ParseCallOperand(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  std::int32_t ParseMovwOperand(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  std::int32_t ParseMovbOperand(OperandBytes& bytes, const std::string& operand,
                                OperandFieldSpans& spans);
  // Examples of the forms of a mode (and mnemonic) for verbose error reports.
  std::string OperandHelp(std::int32_t mode, const std::string& mnemonic);

  // --- Colouring.
  void LoadTokenFormats();
  void Recolor();

  // When this document shows the log, listing or terminal window, clears its modified flag so
  // that it never asks to be saved.
  void ClearOutputModified();

  // --- Assembler state.
  std::vector<std::string> DuplicateLabels;
  std::uint32_t LocationCounter = 0;
  std::uint32_t CurrentLine = 0;
  std::int32_t FirstErrorLine = -1;
  std::uint32_t LineCount = 0;
  std::uint32_t ErrorCount = 0;
  std::uint32_t AddressErrorsLeft = 0;
  std::uint32_t CycleTotal = 0;
  std::array<platform::CharFormat, kTokenFormatCount> TokenFormats{};
  std::uint32_t CpuFamily = 0;
  // Where the passes read the source and write the listing, the log and the colours. Set by
  // whoever runs them (a string assembly, the colouring); while it is null the entry points and
  // line routines use the document's editor and the listing and log windows.
  AssemblyIo* Io = nullptr;
  // The editor's text was opened from a plain file with bytes past ASCII, read as UTF-8 because
  // all of it is valid UTF-8: an assembly of the editor tells so with an error for a character
  // without a Windows-1252 code (AsmLineSource::IsUtf8File).
  bool EditorReadAsUtf8File = false;
};
