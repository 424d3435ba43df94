// The CPU12 operands with a grammar of their own: the register pairs of tfr, exg and sex, the
// address and page of call, and the source and destination of movb and movw. The moves hand
// each part back to the general parser and combine the results.
#include <optional>

#include "assembler/asm_errors.h"
#include "assembler/cpu12_indexed_fields.h"
#include "assembler/cpu12_operand_rules.h"
#include "assembler/expression.h"
#include "assembler/murgo_doc.h"

namespace {

// Resets only the classes; the positions in the spans stay as they are.
void ClearClasses(OperandFieldSpans& spans) {
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldNotSet;
}

// --- Register pairs.

std::int32_t PairCode(std::string_view lower, bool destination) {
  struct Code {
    const char* name;
    std::int32_t code;
  };
  static constexpr Code kCodes[] = {{"a", 0}, {"b", 1}, {"ccr", 2}, {"d", 4},
                                    {"x", 5}, {"y", 6}, {"sp", 7},  {"s", 7}};
  // Code 3 is the one whose name depends on the side: tmp3 as a source, tmp2 as a destination. The
  // names the other way round are unknown and give -1.
  if (lower == (destination ? "tmp2" : "tmp3")) return 3;
  for (const Code& entry : kCodes) {
    if (lower == entry.name) return entry.code;
  }
  return -1;
}

// --- Moves.

struct SubParse {
  std::int32_t mode = kModeNoForm;
  OperandBytes bytes{};
  OperandFieldSpans spans{};
};

// A refused immediate counts too, so that a move with a faulty immediate is still reported as an
// immediate form.
bool IsImmediate(std::int32_t mode) {
  return mode == kModeImmediate8 || mode == Refused(kModeImmediate8);
}
bool IsAddress(std::int32_t mode) { return mode == kModeDirect || mode == kModeExtended; }
bool IsPcRegister(std::string_view lower) { return lower == "pc" || lower == "pcr"; }
// The wide offset modes count because the general parser measures pc offsets without the move's
// adjustment; PcPostbyte computes them again and decides whether they fit. The refused mode is
// included for the same reason.
bool IsPcMode(std::int32_t mode) {
  return IsModeIn(mode, kModeIndexed, kModeIndexed2) || mode == Refused(kModeIndexed2);
}

// A move address as 16 bits: a direct sub-parse left one byte.
std::uint32_t MoveAddress(const SubParse& part) {
  // The byte $40 of a direct address becomes $0040; an extended address is put together from its
  // high and low byte.
  if (part.mode == kModeDirect) return part.bytes[0];
  return static_cast<std::uint32_t>(part.bytes[0]) << 8 | part.bytes[1];
}

// The postbyte of a pc or pcr part whose offset the move evaluates itself; nullopt when the
// offset fails or does not fit five bits.
std::optional<std::uint8_t> PcPostbyte(const std::string& offsetField, std::string_view lowerReg,
                                       std::int32_t pcAdjust, std::uint32_t pcrLength,
                                       std::uint32_t location) {
  std::uint32_t n = 0;
  if (!Cpu12EvaluateValue(offsetField, n)) return std::nullopt;
  // Offsets on pc are corrected by the move's own adjustment, while pcr names a target whose
  // distance is taken from the instruction start plus pcrLength. "3,pc" with the adjustment -1
  // gives 2 and the postbyte $C2. The target $1003 at location $1000 with length 5 gives -2, that
  // is $FFFE, and the postbyte $DE.
  const std::uint32_t e = lowerReg == "pc" ? (n + static_cast<std::uint32_t>(pcAdjust)) & 0xFFFF
                                           : (n - location - pcrLength) & 0xFFFF;
  if (e <= 15) return static_cast<std::uint8_t>(0xC0 + e);
  // Accepts -16 to -1, which are $FFF0 to $FFFF after the 16-bit mask.
  if ((e & 0xFFF0) == 0xFFF0) return static_cast<std::uint8_t>(0xD0 + (e & 0xF));
  return std::nullopt;
}

// An indexed part of a move: accepted as a plain kModeIndexed form (an accumulator offset on pc
// among them: no offset to adjust) or as an n,pc or n,pcr form that fits.
std::optional<std::uint8_t> MovePostbyte(const SubParse& part, const std::string& offsetField,
                                         std::string_view lowerReg, std::int32_t pcAdjust,
                                         std::uint32_t pcrLength, std::uint32_t location,
                                         bool& pcPart) {
  // pcPart is set before any return, so that after a failure the caller can tell a pc offset that
  // does not fit from a part that is no usable indexed form.
  pcPart = IsPcRegister(lowerReg) && IsPcMode(part.mode) &&
           Cpu12AccumulatorOffset(Cpu12LowerField(offsetField)) < 0;
  if (pcPart) return PcPostbyte(offsetField, lowerReg, pcAdjust, pcrLength, location);
  // Only kModeIndexed is taken, because a move has room for one postbyte and no offset bytes
  // behind it; kModeIndexed1 and kModeIndexed2 end in nullopt.
  if (part.mode == kModeIndexed) return part.bytes[0];
  return std::nullopt;
}

// Copies a sub-parse's field class into the move's field, moving its start by the sub-parse's
// prefix shift.
void TakeClass(OperandFieldSpan& target, const OperandFieldSpan& sub) {
  // Meant for the first field of a sub-parse. The second field of an indexed pair takes over its
  // class alone and keeps the start found by the move's own split.
  target.fieldClass = sub.fieldClass;
  target.start += sub.start;
}

// What differs between movb and movw: the opcode byte of each source and destination pair, the
// modes of the two immediate forms, and the pc corrections of immediate to indexed. The
// corrections of the other forms are the same for both and stand in ParseMove. The flag word adds
// the second immediate byte.
struct MoveCodes {
  std::uint8_t immToExt, immToIdx, extToExt, extToIdx, idxToExt, idxToIdx;
  AddressingMode immExtMode, immIdxMode;
  std::int32_t immIdxPcAdjust;
  std::uint32_t immIdxPcrLength;
  bool word;
};

constexpr MoveCodes kMovb{
    0x0B, 0x08, 0x0C, 0x09, 0x0D, 0x0A, kModeMovbImmediateToExtended, kModeMovbImmediateToIndexed,
    -1,   5,    false};
constexpr MoveCodes kMovw{
    0x03, 0x00, 0x04, 0x01, 0x05, 0x02, kModeMovwImmediateToExtended, kModeMovwImmediateToIndexed,
    -2,   7,    true};

}  // namespace

std::int32_t CMurgoDoc::ParseRegisterPair(OperandBytes& bytes, const std::string& operand,
                                          OperandFieldSpans& spans) {
  ClearClasses(spans);
  ClearAsmErrors();
  if (operand.empty()) return kModeNoForm;
  OperandFields f;
  SplitOperandFields(operand, spans, f);
  // Exactly two fields are allowed: a missing second or a filled third or fourth gives no form at
  // all.
  if (f[1].empty() || !f[2].empty() || !f[3].empty()) return kModeNoForm;
  // Both fields are classed as registers first and a failing one is then overwritten. The source
  // is tested first, so when both are wrong only the source is marked.
  spans[0].fieldClass = spans[1].fieldClass = kFieldRegister;
  const std::int32_t source = PairCode(Cpu12LowerField(f[0]), false);
  if (source < 0) {
    spans[0].fieldClass = kFieldBadRegister;
    return kModeNoForm;
  }
  const std::int32_t destination = PairCode(Cpu12LowerField(f[1]), true);
  if (destination < 0) {
    spans[1].fieldClass = kFieldBadRegister;
    return kModeNoForm;
  }
  // The source goes into the high four bits and the destination into the low four: "a,x" gives $05
  // and "x,y" gives $56.
  bytes[0] = static_cast<std::uint8_t>(source * 16 + destination);
  // An 8-bit source (a, b or ccr, codes 0 to 2) into d, x, y or sp (codes from 4) is a sign
  // extension. "a,b" and "a,tmp2" stay plain pairs, since their destination codes 1 and 3 are
  // below 4.
  return (source <= 2 && destination >= 4) ? kModeRegisterPairSignExtend : kModeRegisterPair;
}

// The number of filled fields selects the grammar: two are an indirect form or address and page,
// three are an indexed form and page, and a fourth is an error. Apart from the indirect and
// accumulator forms, which the shared helpers encode, the bytes are written here, with the page
// last.
std::int32_t CMurgoDoc::ParseCallOperand(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  ClearClasses(spans);
  ClearAsmErrors();
  if (operand.empty()) return Refused(kModeCallExtended);
  OperandFields f;
  SplitOperandFields(operand, spans, f);
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  OperandFieldSpan& s3 = spans[2];
  // An empty first field is read as 0 if a second one follows, so ",x,5" means "0,x,5".
  if (f[0].empty()) {
    if (f[1].empty()) {
      s1.fieldClass = kFieldBadValue;
      return Refused(kModeCallExtended);
    }
    f[0] = "0";
  }
  if (f[1].empty()) {
    s1.fieldClass = kFieldBadValue;
    return Refused(kModeCallExtended);
  }
  if (!f[3].empty()) {
    spans[3].fieldClass = kFieldBadValue;
    return Refused(kModeCallExtended);
  }
  const std::string r1 = Cpu12LowerField(f[0]);
  const std::string r2 = Cpu12LowerField(f[1]);
  std::uint32_t value = 0;
  // This holds references and views to f[0], r1 and r2, not copies, so they must outlive it, and
  // the "0" for an empty field must already be in place.
  const Cpu12IndexedFields indexedFields{f[0], r1, r2, s1, s2, bytes, LocationCounter};

  if (f[2].empty()) {
    // The indirect forms come first because they also fill two fields but carry no page; read as
    // address and page, their register would be evaluated as a page number.
    if (const auto indirect = Cpu12IndirectIndexed(indexedFields)) return *indirect;
    // addr,page
    std::string pageField = f[1];
    Cpu12StripPrefix(pageField, '#', s2);
    std::uint32_t page = 0;
    // The page is evaluated before the address, so when both are faulty only the page field is
    // marked.
    if (!Cpu12EvaluateValue(pageField, page)) {
      s2.fieldClass = kFieldBadValue;
      return Refused(kModeCallExtended);
    }
    s2.fieldClass = kFieldValue;
    if (page > 255) return Refused(kModeCallExtended);
    std::string field = f[0];
    Cpu12StripPrefix(field, '>', s1);
    if (!Cpu12EvaluateValue(field, value)) {
      s1.fieldClass = kFieldBadValue;
      return Refused(kModeCallExtended);
    }
    s1.fieldClass = kFieldValue;
    // The address is stored high byte first and the page behind it: "$1234,5" gives $12 $34 $05.
    bytes[0] = Cpu12HighByte(value);
    bytes[1] = Cpu12LowByte(value);
    bytes[2] = Cpu12LowByte(page);
    return kModeCallExtended;
  }

  // indexed,page
  std::string pageField = f[2];
  Cpu12StripPrefix(pageField, '#', s3);
  std::uint32_t page = 0;
  if (!Cpu12EvaluateValue(pageField, page) || page > 255) {
    s3.fieldClass = kFieldBadValue;
    return Refused(kModeCallExtended);
  }
  s3.fieldClass = kFieldValue;
  // Puts the page at each place it can take behind a postbyte with none, one or two offset bytes.
  // An accepted form writes its own bytes and the page again below.
  bytes[1] = bytes[2] = bytes[3] = Cpu12LowByte(page);
  const std::uint8_t tail[] = {Cpu12LowByte(page)};
  // Tried before the first field is evaluated, so an accumulator name here means the register and
  // not a symbol of that name.
  if (const auto form = Cpu12AccumulatorIndexed(indexedFields, kModeCallIndexed, tail)) {
    return *form;
  }
  if (!Cpu12EvaluateValue(f[0], value)) {
    s1.fieldClass = kFieldBadValue;
    s2.fieldClass = kFieldRegister;
    // The refused mode depends on the register: pcr is reported as the kModeCallIndexed2 form, any
    // other as kModeCallIndexed.
    return Refused(r2 == "pcr" ? kModeCallIndexed2 : kModeCallIndexed);
  }
  s1.fieldClass = kFieldValue;
  s2.fieldClass = kFieldRegister;
  Cpu12IndexedBytes indexed;
  switch (Cpu12EncodeIndexed(r2, value, LocationCounter, 3, indexed)) {
    case Cpu12IndexedStatus::kEncoded:
      for (std::size_t k = 0; k < indexed.count; ++k) bytes[k] = indexed.bytes[k];
      // The page follows the index bytes: with a count of 2 it lands in bytes[2].
      bytes[indexed.count] = tail[0];
      return SameOffsetSize(kModeCallIndexed, indexed.mode);
    case Cpu12IndexedStatus::kBadCount:
    case Cpu12IndexedStatus::kBadRegister:
      break;
  }
  s1.fieldClass = kFieldBadValue;
  return Refused(kModeCallIndexed);
}

namespace {

// Splits the operand and chooses the move by the number of fields: two hold an immediate or
// address and an address, four hold two indexed parts, and three are ambiguous and are tried in
// two readings. Each part goes through ParseOperand6812 as an operand of its own; its bytes are
// then rearranged behind the opcode byte in bytes[0], and its classes are carried over to the
// spans of the whole operand.
std::int32_t ParseMove(CMurgoDoc& doc, const MoveCodes& codes, OperandBytes& bytes,
                       const std::string& operand, OperandFieldSpans& spans) {
  ClearClasses(spans);
  ClearAsmErrors();
  const std::int32_t immediateFailure = Refused(codes.immExtMode);
  if (operand.empty()) return immediateFailure;
  OperandFields f;
  CMurgoDoc::SplitOperandFields(operand, spans, f);
  // Empty fields followed by a filled one are read as 0: ",x,$1234" becomes "0,x,$1234" and
  // "#5,,x" becomes "#5,0,x".
  if (f[0].empty()) {
    if (f[1].empty()) return immediateFailure;
    f[0] = "0";
  }
  if (f[1].empty()) {
    if (f[2].empty()) {
      spans[0].fieldClass = kFieldBadValue;
      return immediateFailure;
    }
    f[1] = "0";
  }
  // Each part gets fresh bytes and spans, so parsing the second cannot overwrite what the first
  // produced.
  const auto parse = [&doc](const std::string& text) {
    SubParse part;
    part.mode = doc.ParseOperand6812(part.bytes, text, part.spans);
    return part;
  };
  const std::uint32_t location = doc.LocationCounter;

  // --- Two fields: IMM-EXT or EXT-EXT.
  if (f[2].empty()) {
    // Both parts are parsed before either is judged, so that both fields are classed even when the
    // move is refused.
    const SubParse source = parse(f[0]);
    const SubParse destination = parse(f[1]);
    TakeClass(spans[0], source.spans[0]);
    TakeClass(spans[1], destination.spans[0]);
    if (source.mode == kModeImmediate8 && IsAddress(destination.mode)) {
      const std::uint32_t address = MoveAddress(destination);
      std::size_t k = 0;
      bytes[k++] = codes.immToExt;
      // The parser leaves an immediate in two bytes; movb stores only the second. "#5,$1234"
      // becomes $0B $05 $12 $34 for movb, and for movw $03, both immediate bytes, $12 $34.
      if (codes.word) bytes[k++] = source.bytes[0];
      bytes[k++] = source.bytes[1];
      bytes[k++] = Cpu12HighByte(address);
      bytes[k] = Cpu12LowByte(address);
      return codes.immExtMode;
    }
    // Moves have no direct form, so MoveAddress widens a one-byte address: a source of $40 is
    // stored as $00 $40.
    if (IsAddress(source.mode) && IsAddress(destination.mode)) {
      const std::uint32_t from = MoveAddress(source);
      const std::uint32_t to = MoveAddress(destination);
      bytes[0] = codes.extToExt;
      bytes[1] = Cpu12HighByte(from);
      bytes[2] = Cpu12LowByte(from);
      bytes[3] = Cpu12HighByte(to);
      bytes[4] = Cpu12LowByte(to);
      return kModeMoveExtendedToExtended;
    }
    // An immediate can only be a source.
    if (IsImmediate(destination.mode)) spans[1].fieldClass = kFieldBadValue;
    return IsImmediate(source.mode) ? immediateFailure : Refused(kModeMoveExtendedToExtended);
  }

  // --- Four fields: IDX-IDX.
  if (!f[3].empty()) {
    // The split took the comma away; the parser needs it back to see an indexed operand.
    const SubParse source = parse(f[0] + "," + f[1]);
    const SubParse destination = parse(f[2] + "," + f[3]);
    TakeClass(spans[0], source.spans[0]);
    spans[1].fieldClass = source.spans[1].fieldClass;
    TakeClass(spans[2], destination.spans[0]);
    spans[3].fieldClass = destination.spans[1].fieldClass;
    bool pcPart = false;
    // The pc corrections depend on the side: a source offset on pc gets +1 and a destination
    // offset -1, and for pcr the lengths are 3 and 5.
    const auto from = MovePostbyte(source, f[0], Cpu12LowerField(f[1]), 1, 3, location, pcPart);
    const auto to = MovePostbyte(destination, f[2], Cpu12LowerField(f[3]), -1, 5, location, pcPart);
    // Both parts are checked before returning, so two offsets that do not fit are both marked.
    if (!from) spans[0].fieldClass = kFieldBadValue;
    if (!to) spans[2].fieldClass = kFieldBadValue;
    if (!from || !to) return Refused(kModeMoveIndexedToIndexed);
    bytes[0] = codes.idxToIdx;
    bytes[1] = *from;
    bytes[2] = *to;
    return kModeMoveIndexedToIndexed;
  }

  // --- Three fields, first read as source,n,r.
  const OperandFieldSpans split = spans;
  // Kept for the end of the method too, where its mode decides which refusal is reported if
  // neither reading works.
  const SubParse first = parse(f[0]);
  {
    // "$1234,2,x" fits this reading, with "2,x" as the destination; "2,x,$1234" would make
    // "x,$1234" the destination, so it is left to the second reading.
    const SubParse destination = parse(f[1] + "," + f[2]);
    TakeClass(spans[0], first.spans[0]);
    TakeClass(spans[1], destination.spans[0]);
    spans[2].fieldClass = destination.spans[1].fieldClass;
    const bool immediate = first.mode == kModeImmediate8;
    if (immediate || IsAddress(first.mode)) {
      const std::string reg = Cpu12LowerField(f[2]);
      // A pc destination is let through even if the general parser gave it a wide offset or
      // refused it, because MovePostbyte measures that offset again. Any other register must
      // already have a one-byte form.
      const bool pcForm = IsPcRegister(reg) && IsPcMode(destination.mode);
      if (pcForm || destination.mode == kModeIndexed) {
        const std::int32_t failure =
            Refused(immediate ? codes.immIdxMode : kModeMoveExtendedToIndexed);
        bool pcPart = false;
        // The immediate forms differ between movb and movw and take their correction from codes;
        // extended to indexed uses -2 and 7 for both.
        const std::int32_t adjust = immediate ? codes.immIdxPcAdjust : -2;
        const std::uint32_t length = immediate ? codes.immIdxPcrLength : 7;
        const auto postbyte =
            MovePostbyte(destination, f[1], reg, adjust, length, location, pcPart);
        // The source and the register have settled the form, so an offset that does not fit is
        // refused here and not tried in the second reading.
        if (!postbyte) {
          spans[1].fieldClass = kFieldBadValue;
          return failure;
        }
        std::size_t k = 0;
        // The postbyte comes before the immediate or the address although the source is written
        // first: movw "#5,2,x" gives $00, the postbyte, then the two immediate bytes.
        if (immediate) {
          bytes[k++] = codes.immToIdx;
          bytes[k++] = *postbyte;
          if (codes.word) bytes[k++] = first.bytes[0];
          bytes[k] = first.bytes[1];
          return codes.immIdxMode;
        }
        const std::uint32_t address = MoveAddress(first);
        bytes[k++] = codes.extToIdx;
        bytes[k++] = *postbyte;
        bytes[k++] = Cpu12HighByte(address);
        bytes[k] = Cpu12LowByte(address);
        return kModeMoveExtendedToIndexed;
      }
    }
    // The last two fields are a valid indexed operand whose offset needs bytes of its own, which a
    // move cannot hold. Stopping here puts the error on that offset.
    if (IsModeIn(destination.mode, kModeIndexed1, kModeIndexed2)) {
      spans[1].fieldClass = kFieldBadValue;
      return Refused(kModeMoveExtendedToIndexed);
    }
  }

  // --- Then as n,r,destination.
  spans = split;
  const SubParse source = parse(f[0] + "," + f[1]);
  const SubParse destination = parse(f[2]);
  TakeClass(spans[0], source.spans[0]);
  spans[1].fieldClass = source.spans[1].fieldClass;
  TakeClass(spans[2], destination.spans[0]);
  if (IsAddress(destination.mode)) {
    const std::string reg = Cpu12LowerField(f[1]);
    bool pcPart = false;
    // In the indexed to extended form an offset on pc gets +2, and for pcr the length is 3.
    const auto postbyte = MovePostbyte(source, f[0], reg, 2, 3, location, pcPart);
    if (postbyte) {
      const std::uint32_t address = MoveAddress(destination);
      bytes[0] = codes.idxToExt;
      bytes[1] = *postbyte;
      bytes[2] = Cpu12HighByte(address);
      bytes[3] = Cpu12LowByte(address);
      return kModeMoveIndexedToExtended;
    }
    // The part was a pc form whose offset fails or does not fit, so the refusal names indexed to
    // extended. Other failures go on to the common refusal below.
    if (pcPart) {
      spans[0].fieldClass = kFieldBadValue;
      return Refused(kModeMoveIndexedToExtended);
    }
  }
  // Marks the likely culprit before the refusal: a source offset too wide for one postbyte, or an
  // immediate written as the destination.
  if (IsModeIn(source.mode, kModeIndexed1, kModeIndexed2)) spans[0].fieldClass = kFieldBadValue;
  if (IsImmediate(destination.mode)) spans[2].fieldClass = kFieldBadValue;
  return Refused(IsImmediate(first.mode) ? codes.immIdxMode : kModeMoveExtendedToIndexed);
}

}  // namespace

std::int32_t CMurgoDoc::ParseMovbOperand(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  return ParseMove(*this, kMovb, bytes, operand, spans);
}

std::int32_t CMurgoDoc::ParseMovwOperand(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  return ParseMove(*this, kMovw, bytes, operand, spans);
}
