// Pass 1 of one source line: defines the labels and moves the location counter by the size of
// each statement, so that pass 2 finds every forward reference and lays the code out at the
// same addresses.
#include <optional>

#include "assembler/asm_errors.h"
#include "assembler/constant_list.h"
#include "assembler/assembly_io.h"
#include "assembler/document_io.h"
#include "assembler/directives.h"
#include "assembler/expression.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_dispatch.h"
#include "assembler/source_line.h"
#include "assembler/symbol_table.h"
#include "engine/registers.h"
#include "engine/tables.h"
#include "platform/rich_text.h"
#include "platform/wait_cursor.h"

namespace {

// After each single-byte step a counter above $FFFF becomes 0.
void ByteStep(std::uint32_t& counter, std::uint32_t bytes) {
  // A counter at $FFFE moved by 4 goes through $FFFF, 0 and 1 to 2.
  for (std::uint32_t k = 0; k < bytes; ++k) {
    ++counter;
    // The test sits inside the loop because EmitByte in pass 2 wraps after each stored byte, and
    // data lines must end at the same address in both passes.
    if (counter > 0xFFFF) counter = 0;
  }
}

// After a whole advance a counter above $FFFF comes back by $10000 once.
void BlockStep(std::uint32_t& counter) {
  // $FFF0 plus 32 gives $10010, which comes back as $0010.
  if (counter > 0xFFFF) counter -= 0x10000;
}

}  // namespace

// Handles the line at CurrentLine and returns 1, or returns 0 when there is no source or no line
// left. Expression errors are not counted here; pass 2 evaluates the operands again and does that.
std::uint32_t CMurgoDoc::AssembleLinePass1() {
  DocumentIo io(*this, DocumentIo::Reach::kOneLine);
  if (Io == nullptr || Io->source == nullptr || CurrentLine >= LineCount) return 0;
  SetLocationCounter(LocationCounter);
  ClearAsmErrors();

  std::optional<platform::WaitCursor> wait;
  if (!IsColoringPass() && io.Made()) wait.emplace();
  const SourceLine line = Io->source->ReadLine(static_cast<long>(CurrentLine));
  const SourceFields fields = CutSourceFields(line.text);

  // The first definition of a label wins. A second one leaves the symbol alone and enters the name
  // as a duplicate, so that CheckLabel in pass 2 reports each line carrying it, the first
  // included.
  const auto labelRule = [&](std::uint32_t value) {
    if (fields.label.empty()) return;
    std::uint32_t existing = 0;
    if (LookupSymbol(fields.label, existing)) {
      if (!IsDuplicateLabel(fields.label)) AddDuplicateLabel(fields.label);
    } else {
      DefineSymbol(fields.label, value);
    }
  };
  const std::string& op = fields.operation;
  const std::string& operand = fields.operand;
  std::int32_t value = 0;

  if (fields.kind != SourceLineKind::Statement) {
    // Nothing to define or size.
  } else if (op.empty()) {
    labelRule(LocationCounter);
  } else {
    const DirectiveKind directive = FindDirective(op);
    switch (directive) {
      case DirectiveKind::kOrg:
        if (operand.empty()) break;
        if (EvaluateExpression(operand, value, 0)) {
          LocationCounter = static_cast<std::uint32_t>(value);
        }
        // Comes after the move, so the label of an org names the new address, or the old one when
        // the operand failed.
        labelRule(LocationCounter);
        break;
      case DirectiveKind::kEqu:
        if (operand.empty()) break;
        // A failed equ still defines its label, as 0. If the operand does give a value in pass 2,
        // say 5, CheckLabel reports a phasing error there.
        if (!EvaluateExpression(operand, value, 0)) value = 0;
        labelRule(static_cast<std::uint32_t>(value) & 0xFFFF);
        break;
      case DirectiveKind::kSet:
        if (operand.empty()) break;
        // Bypasses labelRule so that a name can be set repeatedly without becoming a duplicate.
        if (EvaluateExpression(operand, value, 0) && !fields.label.empty()) {
          DefineSymbol(fields.label, static_cast<std::uint32_t>(value) & 0xFFFF);
        }
        break;
      case DirectiveKind::kConstants8:
      case DirectiveKind::kConstants16:
      case DirectiveKind::kConstants32:
        labelRule(LocationCounter);
        // Must equal what AssembleConstants emits: fdb 1,2,3 has to count 6 bytes.
        ByteStep(LocationCounter, ConstantListSize(operand, ConstantGroupOf(directive).itemSize));
        break;
      case DirectiveKind::kReserveBytes:
      case DirectiveKind::kReserveWords:
      case DirectiveKind::kReserveLongs: {
        labelRule(LocationCounter);
        const ReserveGroup group = ReserveGroupOf(directive);
        if (!EvaluateExpression(operand, value, 0)) break;
        // The cast turns a negative count into a huge one, so the limit test refuses it too.
        const auto count = static_cast<std::uint32_t>(value);
        if (count > group.limit) break;
        LocationCounter += group.factor * count;
        BlockStep(LocationCounter);
        break;
      }
      case DirectiveKind::kFcc: {
        labelRule(LocationCounter);
        // A bad string stores nothing (pass 2 reports it).
        const FccString fcc = CutFccString(operand);
        if (fcc.form == FccString::Form::kString) {
          ByteStep(LocationCounter, StoredLength(std::string_view(operand).substr(
                                        fcc.start, fcc.end - fcc.start)));
        }
        break;
      }
      case DirectiveKind::kEnd:
      case DirectiveKind::kAccepted:
        labelRule(LocationCounter);
        break;
      case DirectiveKind::kNone: {
        labelRule(LocationCounter);
        InstructionRecord record;
        std::int32_t mode = kModeInherent;
        if (!FindInstructionRecord(op, kModeInherent, record)) {
          OperandBytes bytes{};
          OperandFieldSpans spans{};
          mode = ParseInstructionOperand(*this, op, operand, bytes, spans);
          // A negative mode marks an operand error but still names the mode. The line keeps its
          // size, and the addresses after it stay in step with pass 2.
          if (mode < 0) mode = -mode;
          mode = PromoteModeByRecords(op, mode);
        }
        // Without a record the line takes no space; pass 2 emits nothing for it either.
        if (!FindInstructionRecord(op, static_cast<std::uint32_t>(mode), record)) break;
        LocationCounter += record.opcodeLength +
                           static_cast<std::uint32_t>(EncodedOperandBytes(CpuFamily, mode));
        BlockStep(LocationCounter);
        break;
      }
    }
  }
  ++CurrentLine;
  return 1;
}
