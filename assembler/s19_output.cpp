/*
 * Turns assembled bytes into S1 record text and stores them in simulated memory. OpenS19 chooses
 * the sink; StoreAssembledByte then hands bytes to S19PutByte, which grows the one pending record
 * held in the shared S19Writer and sends it on when the addresses break or it is full.
 * FinishS19Output completes the records after a good pass, and CloseS19 ends the output and
 * releases the sink. The committed flag tells CloseS19 that the records are already kept.
 */
#include "assembler/s19_output.h"

#include "assembler/assembler_state.h"
#include "assembler/assembly_io.h"
#include "assembler/rich_text_helpers.h"
#include "assembler/symbol_table.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace {

constexpr const char* kEndRecord = "S903F0000C\r\n";

S19Writer& Writer() { return Assembler().s19Writer; }

void PutHex2(char* at, std::uint32_t value) {
  at[0] = HexDigitBits4(value);
  at[1] = HexDigitBits0(value);
}

// The count covers two address bytes, one data byte and the checksum, hence 4. Byte 0x56 at 0x1234
// sums to 0x12 + 0x34 + 4 + 0x56 = 0xA0; the record carries the complement 0x5F, giving
// S1041234565F and the line end.
void StartRecord(S19Writer& w, std::uint32_t address, std::uint8_t byte) {
  w.count = 4;
  w.checksum = ((address >> 8) + (address & 0xFF) + 4 + byte) & 0xFF;
  char* t = w.text;
  t[0] = 'S';
  t[1] = '1';
  PutHex2(t + 2, w.count);
  t[4] = HexDigitBits12(address);
  t[5] = HexDigitBits8(address);
  t[6] = HexDigitBits4(address);
  t[7] = HexDigitBits0(address);
  PutHex2(t + 8, byte);
  PutHex2(t + 10, 255 - w.checksum);
  t[12] = '\r';
  t[13] = '\n';
  w.length = 14;
  w.nextAddress = address + 1;
}

}  // namespace

char HexDigit(std::uint32_t value) { return "0123456789ABCDEF"[value & 0xF]; }
char HexDigitBits12(std::uint32_t value) { return HexDigit(value >> 12); }
char HexDigitBits8(std::uint32_t value) { return HexDigit(value >> 8); }
char HexDigitBits4(std::uint32_t value) { return HexDigit(value >> 4); }
char HexDigitBits0(std::uint32_t value) { return HexDigit(value); }

std::string S19BasePathOf(const std::string& sourcePath) {
  const std::size_t slash = sourcePath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The last dot may belong to a directory: in "dir.v2/prog" it is at 3, before the name's start
  // at 7, so the whole path is kept and a dot appended.
  const std::size_t dot = sourcePath.find_last_of('.');
  // A dot that starts the name (a hidden file) is no extension.
  if (dot == std::string::npos || dot <= nameStart) return sourcePath + ".";
  return sourcePath.substr(0, dot + 1);
}

std::string S19FileNameOf(const std::string& basePath) {
  return basePath.empty() ? std::string("untiled.s19") : basePath + "s19";
}

std::string S19OutputFileName() {
  const S19Writer& w = Writer();
  return w.explicitName.empty() ? S19FileNameOf(GetS19BasePath()) : w.explicitName;
}

void SetS19FileName(const std::string& path) { Writer().explicitName = path; }

std::uint32_t OpenS19(AsmRecordSink* records) {
  S19Writer& w = Writer();
  w.ForgetRecord();
  w.committed = false;
  w.failure.clear();
  w.sink = records;
  if (w.sink == nullptr) {
    if (!w.file.Open(S19OutputFileName())) {
      // Kept in the writer so that FinishS19Output, called later, still reports it and returns
      // false although no output is open.
      w.failure = w.file.Failure();
      SetS19FileOpen(0);
      platform::ShowMessageBox("Can't create S19 file");
      return 0;
    }
    w.sink = &w.file;
  }
  SetS19FileOpen(1);
  return 1;
}

void ReportOutputFailure(const std::string& text, AsmTextSink* listing, AsmTextSink* log) {
  const std::string line = "##### " + text + "\n";
  if (listing != nullptr) {
    listing->SetFormat(kColorRed, true);
    listing->Write(line);
  }
  if (log != nullptr) {
    log->SetFormat(kColorRed, true);
    log->Write(line);
  }
}

namespace {

// The pending record and the end record go to the sink, which then keeps them; false, with the
// reason in the writer, when it could not.
bool CompleteRecords(S19Writer& w) {
  // The pending record has to precede the end record. Forgetting it afterwards keeps a later call
  // from writing it again.
  w.WritePending();
  w.ForgetRecord();
  w.sink->Write(kEndRecord);
  SetS19FileOpen(0);
  std::string failure;
  w.committed = w.sink->Keep(failure);
  if (!w.committed) w.failure = failure;
  return w.committed;
}

}  // namespace

bool FinishS19Output(AsmTextSink* listing, AsmTextSink* log) {
  S19Writer& w = Writer();
  // CompleteRecords clears the open flag, so a second call does not write the end record twice.
  // With no output open and no failure stored, the result is true.
  if (w.failure.empty() && IsS19FileOpen() && w.sink != nullptr) CompleteRecords(w);
  if (w.failure.empty()) return true;
  ReportOutputFailure(w.failure, listing, log);
  return false;
}

std::uint32_t CloseS19(std::uint32_t keep) {
  S19Writer& w = Writer();
  // Sampled before the flag is cleared, since the branches below depend on whether the output was
  // still open.
  const bool open = IsS19FileOpen() && w.sink != nullptr;
  SetS19FileOpen(0);
  std::uint32_t result = 0;
  if (w.committed) {
    result = 1;
  } else if (open && keep != 0) {
    result = w.failure.empty() && CompleteRecords(w) ? 1 : 0;
  } else if (open) {
    // A failed assembly leaves an empty file; one that could not write its file leaves the
    // file that was there before.
    result = w.sink->Discard() && w.failure.empty() ? 1 : 0;
  } else if (w.sink != nullptr) {
    // Also a target released while open (its document closed) ends here, leaving nothing
    // behind.
    w.sink->Abandon();
  }
  w.file.Abandon();
  // The sink pointer is dropped here, so a caller's sink must live until this call. explicitName
  // is not reset and also names the next output.
  w.sink = nullptr;
  w.ForgetRecord();
  w.failure.clear();
  w.committed = false;
  return result;
}

void S19PutByte(std::uint32_t address, std::uint8_t byte) {
  S19Writer& w = Writer();
  if (!IsS19FileOpen() || w.sink == nullptr) return;
  // The marker 0x20000 cannot be mistaken for a real successor: after a byte at 0xFFFF,
  // nextAddress is 0x10000.
  if (w.nextAddress == kNoRecordPending) {
    StartRecord(w, address, byte);
    return;
  }
  if (address != w.nextAddress) {
    w.WritePending();
    StartRecord(w, address, byte);
    return;
  }
  w.count += 1;
  PutHex2(w.text + 2, w.count);
  // The extra 1 accounts for the count growing by one. Adding 0x78 to the record of 0x56 at 0x1234
  // gives 0xA0 + 0x78 + 1 = 0x119, cut to 0x19, so the new checksum digits are E6 and the text is
  // S10512345678E6.
  w.checksum = (w.checksum + byte + 1) & 0xFF;
  char* end = w.text + w.length - 4;  // the old checksum digits
  PutHex2(end, byte);
  PutHex2(end + 2, 255 - w.checksum);
  end[4] = '\r';
  end[5] = '\n';
  w.length += 2;
  w.nextAddress = address + 1;
  // One data byte makes 14 characters and each further byte adds 2, so the 30th brings the length
  // to 72 and closes the record, within the 80 characters of text.
  if (w.length > 70) {
    w.WritePending();
    w.ForgetRecord();
  }
}

std::uint32_t StoreAssembledByte(std::uint16_t address, std::uint8_t byte) {
  if (IsColoringPass()) return 1;
  // The record gets the byte before the regions are searched, so an address outside all of them
  // still reaches the S19 output.
  if (GetAutoCreateS19() && IsS19FileOpen()) S19PutByte(address, byte);
  const auto holds = [address](const MemoryRegion& region) {
    return region.start <= address && address <= region.end;
  };
  // The first region holding the address takes the byte, both ends included; where ranges overlap,
  // this order decides.
  if (holds(GetIoRegion())) {
    WriteIO(address, byte);
  } else if (holds(GetRomRegion())) {
    StoreRom(address, byte);
  } else if (holds(GetRamRegion())) {
    StoreRam(address, byte);
  } else if (holds(GetEepromRegion())) {
    StoreEeprom(address, byte);
  } else if (holds(GetExtRamRegion())) {
    StoreExtRam(address, byte);
  } else {
    FormatSimError("Try to set to undefined address 0x%04X.\n", address);
    return 0;
  }
  return 1;
}
