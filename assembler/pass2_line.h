// The working state of pass 2 for one source line, shared by the line frame, the instruction
// encoding and the directives. Nothing of it survives the line.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/directives.h"
#include "assembler/listing_lines.h"
#include "assembler/operand_fields.h"
#include "assembler/source_line.h"

class CMurgoDoc;

struct Pass2Line {
  explicit Pass2Line(CMurgoDoc& document) : doc(document) {}

  CMurgoDoc& doc;
  bool coloring = false;
  bool listing = false;  // a listing window takes the line
  SourceLine source;
  SourceFields fields;
  std::string message;  // the line's own error message
  bool operandError = false;
  bool pseudoOp = false;
  bool instruction = false;
  bool undefinedOp = false;
  bool uncodedCharacter = false;  // a string held a character without a code (reported once)
  OperandFieldSpans spans{};
  ListingLine listingLine;
};

// Appends "\nLabel previously defined" or "\nPhasing error" when the line's label does not stand
// where pass 1 put it (compare: the address or value the label should have).
void CheckLabel(Pass2Line& line, std::uint32_t compare);
// Stores one byte at the location counter and moves the counter on; a refused address is
// reported (at most 10 times per assembly).
void EmitByte(Pass2Line& line, std::uint8_t byte);
// The directive lines.
void AssembleDirective(Pass2Line& line, DirectiveKind directive);
