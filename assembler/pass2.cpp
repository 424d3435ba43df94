// Pass 2 of one source line: the frame shared by every kind of line, the label checks and the
// encoding of instructions up to the stored bytes.
#include <cstdio>
#include <optional>
#include <vector>

#include "assembler/asm_errors.h"
#include "assembler/branch_offsets.h"
#include "assembler/assembly_io.h"
#include "assembler/document_io.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_dispatch.h"
#include "assembler/pass2_line.h"
#include "assembler/s19_output.h"
#include "assembler/source_coloring.h"
#include "assembler/symbol_table.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "platform/rich_text.h"
#include "platform/wait_cursor.h"

namespace {

// Assembles one source line for each call of AssembleLinePass2: the line is cut into fields, its
// label is checked against pass 1, its bytes are stored, and then it is painted and its errors
// reported. A Pass2Line carries the message, flags and operand spans from the helpers back to the
// frame. The location counter, cycle total and error counts live in the document and run on from
// line to line, so StartPass2 must come first and the lines must follow in order. Instruction
// bytes have to add up to the size pass 1 counted, or later labels get phasing errors.
std::string FormatAddress(const char* format, std::uint32_t value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value & 0xFFFF);
  return text;
}

// Call it last for a row, once the address, code and cycle columns are filled.
void FinishWithSource(Pass2Line& line) {
  line.listingLine.Source(line.source.text);
  WriteListingLine(line.doc.Io->listing, line.listingLine);
}

// The op or the operand form is not in the instruction table.
void ReportUnencodable(Pass2Line& line, const std::string& op, std::int32_t mode) {
  CMurgoDoc& doc = line.doc;
  // The counter stays where it is, as pass 1 also breaks off when this record is not found.
  line.listingLine.UnencodedInstruction(doc.LocationCounter);
  line.listingLine.CycleFillers();
  FinishWithSource(line);
  const bool verbose = GetVerboseErrors() != 0;
  InstructionRecord record;
  if (FindInstructionByMnemonic(op, record)) {
    // The parser accepted these fields one by one, but the op refuses the operand as a whole, so
    // they are marked bad after the fact.
    for (OperandFieldSpan& span : line.spans) {
      if (span.fieldClass == kFieldValue) span.fieldClass = kFieldBadValue;
      if (span.fieldClass == kFieldRegister) span.fieldClass = kFieldBadRegister;
    }
    line.message = "The " + op + " doesn't support this operand";
    if (verbose) {
      std::int32_t lowest = 0;
      // Picks the help by the lowest mode from 2 to 70 that the op has a record for: with records
      // in modes 5 and 9 it shows the help for 5. It stays 0 if none is found.
      for (std::int32_t m = 2; m <= 70; ++m) {
        if (FindInstructionRecord(op, static_cast<std::uint32_t>(m), record)) {
          lowest = m;
          break;
        }
      }
      line.message += doc.OperandHelp(lowest, op);
    }
    return;
  }
  line.message = "Undefined op code";
  line.undefinedOp = true;
  // The empty mnemonic asks for examples by mode alone, since an unknown op has no records to
  // choose from.
  if (line.operandError && verbose) line.message += doc.OperandHelp(mode, "");
}

// Looks for the record in the same order as pass 1: inherent, then the parsed operand, then the
// promoted mode. A change to that order in one pass alone would let the sizes drift apart.
void AssembleInstruction(Pass2Line& line) {
  CMurgoDoc& doc = line.doc;
  const std::string& op = line.fields.operation;
  line.instruction = true;
  // Has to run before any byte is emitted, because EmitByte moves the counter and the label names
  // the first byte.
  CheckLabel(line, doc.LocationCounter);

  InstructionRecord record;
  OperandBytes bytes{};
  std::int32_t mode = kModeInherent;
  if (!FindInstructionRecord(op, kModeInherent, record)) {
    mode = ParseInstructionOperand(doc, op, line.fields.operand, bytes, line.spans);
    if (mode < 0) {
      line.message += "Operand error";
      mode = -mode;
      line.operandError = true;
    }
    mode = PromoteModeByRecords(op, mode, &bytes);
  } else {
    line.spans = OperandFieldSpans{};
  }

  const std::int32_t count = doc.OperandByteCount(mode);
  if (!FindInstructionRecord(op, static_cast<std::uint32_t>(mode), record)) {
    ReportUnencodable(line, op, mode);
    return;
  }
  const bool verbose = GetVerboseErrors() != 0;
  // An operand error does not stop the encoding; the bytes are still stored so that the following
  // lines keep their addresses.
  if (line.operandError && verbose) line.message += doc.OperandHelp(mode, op);

  const std::uint32_t start = doc.LocationCounter;
  line.listingLine.StartCode(start);
  std::vector<std::uint8_t> code(record.opcode, record.opcode + record.opcodeLength);
  // A negative count means the operand sits inside the opcode: $10 with bytes[0] = $06 becomes
  // $16, and the code grows no longer.
  if (count < 0) {
    if (!code.empty()) code.back() |= bytes[0];
  } else if (mode == kModeImmediate8) {
    // The value is in the second operand byte here; the general loop below would store bytes[0]
    // instead.
    code.push_back(bytes[1]);
  } else if (IsBranchMode(mode)) {
    const BranchLine branch{
        mode, bytes, start, op, line.fields.operand, line.operandError, doc.CpuFamily, verbose};
    AppendBranchBytes(branch, code, line.message, line.spans);
  } else {
    for (std::int32_t k = 0; k < count && k < static_cast<std::int32_t>(bytes.size()); ++k) {
      code.push_back(bytes[static_cast<std::size_t>(k)]);
    }
  }

  for (std::uint8_t byte : code) {
    EmitByte(line, byte);
    line.listingLine.AppendCode(byte, 2, 1);
  }
  line.listingLine.FinishCode();
  // Gets the running total before this instruction's own cycles are added to it.
  line.listingLine.InstructionCycles(record.cycles, doc.CycleTotal, record.cyclePattern);
  doc.CycleTotal += record.cycles;
  FinishWithSource(line);
}

}  // namespace

void CheckLabel(Pass2Line& line, std::uint32_t compare) {
  const std::string& label = line.fields.label;
  if (label.empty()) return;
  // Tested first because the symbol keeps the address of the first definition, so the second line
  // would otherwise show up as a phasing error.
  if (line.doc.IsDuplicateLabel(label)) {
    line.message += "\nLabel previously defined";
    return;
  }
  std::uint32_t value = 0;
  // Symbols hold 16 bits, so a counter an org moved past $FFFF compares by its low 16 bits.
  if (LookupSymbol(label, value) && value == (compare & 0xFFFF)) return;
  line.message += "\nPhasing error";
  if (GetVerboseErrors()) {
    char detail[96];
    std::snprintf(detail, sizeof detail,
                  "\nThis line was at address $%04X in pass 1, now in pass 2 it is $%04X", value,
                  compare & 0xFFFF);
    line.message += detail;
  }
}

void EmitByte(Pass2Line& line, std::uint8_t byte) {
  CMurgoDoc& doc = line.doc;
  // The store stands first in the condition so that it is tried even when the report budget is 0;
  // with the two tests swapped, later bytes would no longer be stored.
  if (!StoreAssembledByte(static_cast<std::uint16_t>(doc.LocationCounter), byte) &&
      doc.AddressErrorsLeft != 0) {
    --doc.AddressErrorsLeft;
    line.message = FormatAddress("Can't program address $%04X", doc.LocationCounter);
    if (GetVerboseErrors()) {
      line.message +=
          "\nUse org statements to place code at addresses which exist on the particular uC you "
          "are using";
    }
  }
  // Moves on for a refused byte as well, which keeps the counter in step with pass 1.
  doc.LocationCounter += 1;
  if (doc.LocationCounter > 0xFFFF) doc.LocationCounter = 0;
}

std::uint32_t CMurgoDoc::AssembleLinePass2() {
  DocumentIo io(*this, DocumentIo::Reach::kOneLine);
  if (Io == nullptr || Io->source == nullptr) return 0;
  const bool coloring = IsColoringPass() != 0;
  if (CurrentLine >= LineCount) return 0;
  // The error limit ends an assembly but not a colouring pass.
  if (!coloring && ErrorCount >= AssemblyErrorLimit()) return 0;

  std::optional<platform::WaitCursor> wait;
  if (!coloring && io.Made()) wait.emplace();
  Pass2Line line(*this);
  line.coloring = coloring;
  line.listing = !coloring && Io->listing != nullptr && Io->listing->TakesListingLines();
  line.listingLine.SetWritten(line.listing);
  SetLocationCounter(LocationCounter);
  if (line.listing) Io->listing->SetFormat(kColorBlack, false);
  ClearAsmErrors();

  line.source = Io->source->ReadLine(static_cast<long>(CurrentLine));
  line.fields = CutSourceFields(line.source.text);
  const SourceFields& fields = line.fields;
  // Lives across the directives' own painting and PaintPass2Line, and is closed by the reset
  // before the reports are written.
  std::optional<LineColorChanges> colorChanges(std::in_place);

  if (fields.kind == SourceLineKind::Empty) {
    ++CurrentLine;
    return 1;
  }
  if (fields.kind == SourceLineKind::CommentOrBlank) {
    line.listingLine.BlankColumn();
    line.listingLine.CycleFillers();
    FinishWithSource(line);
  } else if (fields.operation.empty()) {
    CheckLabel(line, LocationCounter);
    line.listingLine.ValueColumn(LocationCounter);
    line.listingLine.CycleFillers();
    FinishWithSource(line);
  } else {
    if (fields.openString != 0) {
      line.message = " unterminated string ";
      if (GetVerboseErrors()) {
        line.message += "\nThe operand seems to have a string, but there is no matching ";
        line.message += fields.openString;
        line.message += " ";
      }
    }
    const DirectiveKind directive = FindDirective(fields.operation);
    if (directive != DirectiveKind::kNone) {
      AssembleDirective(line, directive);
    } else {
      AssembleInstruction(line);
    }
  }

  // Waits until the line is assembled, because the spans and flags it may paint by are set there.
  PaintPass2Line(line);
  colorChanges.reset();
  // A failed org or equ leaves its text pending in the expression errors and line.message empty,
  // so both are tested. A line adds one error however many messages it has.
  if (!line.message.empty() || GetAsmErrorLength() != 0) {
    ++ErrorCount;
    if (FirstErrorLine == -1) FirstErrorLine = static_cast<std::int32_t>(CurrentLine);
  }
  // Must come before ClearAsmErrors, while a pending expression error can still be read.
  WriteLineReports(*Io, line.source.text, line.message, CurrentLine, coloring);
  ClearAsmErrors();
  ++CurrentLine;
  return 1;
}
