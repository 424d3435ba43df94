// Every text the board operations write to the log, in one place.
#pragma once

namespace boardtext {

// Connection and identification.
inline constexpr const char* kNoBoardOnAnyPort = "No 9S12 found on any COM1-COM9\n";
// Takes the unsigned port number that FindBoardPort returned.
inline constexpr const char* kBoardFoundOn = "9S12 found on COM%01u\n";
inline constexpr const char* kNoBoardOn = "No 9S12 was found on COM%01u\n";
// Takes the port number, the device path and the reason, in that order; the reason may already end
// with kDeviceGroup.
inline constexpr const char* kPortUnusable = "COM%u is %s: %s\n";
// Has no line end because it is appended to the reason inside kPortUnusable.
inline constexpr const char* kDeviceGroup = " (the device belongs to group %s)";
// Has no line end: ConnectBoard adds the device name, a line end and the description.
inline constexpr const char* kDeviceIsA = "Device is a ";
inline constexpr const char* kCantReadDeviceId = "Can't read Device ID\n";
inline constexpr const char* kPurgeFailed = "The purge failed\n";
// Stands in for the family name, so it too has no line end.
inline constexpr const char* kIdFormat = "ID = $%02X";
// A board that has stopped answering, with the port it was reached on ("COM1 (/dev/ttyUSB0)").
inline constexpr const char* kNoAnswerOn = "The 9S12 does not answer on %s\n";
inline constexpr const char* kNoAnswerRunStopped =
    "The 9S12 does not answer on %s: the run has stopped\n";

// Registers and memory.
inline constexpr const char* kRegistersRead = "Registers read\n";
// ReadBoardRegisters logs this for a success on either the second or the third of its ordinary
// tries.
inline constexpr const char* kRegistersReadSecond = "Registers read on the second try\n";
// Logged only when the registers are read after a reconnection, which follows three failed tries.
inline constexpr const char* kRegistersReadThird = "Registers read on the third try\n";
inline constexpr const char* kRegistersNotRead = "The 9S12 registers could not be read\n";
inline constexpr const char* kRegistersWritten = "Registers written\n";
// By try (1..3): one byte, more bytes.
inline constexpr const char* kByteRead[3] = {"1 byte  read from $%04X\n",
                                             "1 byte  read from $%04X on the second try\n",
                                             "1 byte  read from $%04X on the third try\n"};
// Indexed by the try number less one. The count is printed with %d, so callers cast their unsigned
// count to int.
inline constexpr const char* kBytesRead[3] = {"%d bytes read from $%04X\n",
                                              "%d bytes read from $%04X on the second try\n",
                                              "%d bytes read from $%04X on the third try\n"};
// There is no one-byte variant as there is for reads; a count of 1 uses these texts too.
inline constexpr const char* kBytesWritten[3] = {"%d bytes written at $%04X\n",
                                                 "%d bytes written at $%04X on the second try\n",
                                                 "%d bytes written at $%04X on the third try\n"};

// Programming.
inline constexpr const char* kErase4000Failed = "The 9S12 EEPROM $4000 to $7FFF could not be erased\n";
inline constexpr const char* kEraseC000Failed = "The 9S12 EEPROM $C000 to $FFFF could not be erased\n";
inline constexpr const char* kErase8000Failed = "The 9S12 EEPROM $8000 to $BFFF could not be erased\n";
inline constexpr const char* kErased = "The 9S12 EEPROM is erased\n";
// Logged once for each run, so a program with gaps or more than 256 bytes gives several of these
// lines.
inline constexpr const char* kProgrammed = "%d bytes programmed at $%04X\n";
// The download ends after this line, with the earlier runs already on the board.
inline constexpr const char* kNotProgrammed = "%d bytes could not be programmed at $%04X\n";
// Logged when the vector reads $FFFF, the value of two erased bytes.
inline constexpr const char* kNoResetVector = "No reset vector\n";
// Logged when either of the two bytes at the vector's target cannot be read from the simulator's
// memory.
inline constexpr const char* kVectorOutside =
    "Reset vector should point into memory. It is set to $%04X\n";
// Logged when the two bytes at the target are both $00 or both $FF.
inline constexpr const char* kVectorNotCode =
    "Reset vector points to memory not programmed with machine code. It is set to $%04X\n";
inline constexpr const char* kPcNotSet = "PC could not set to $%04X\n";

// Breakpoints and run.
inline constexpr const char* kBreakpointInViewBox =
    "Can't set a breakpoint at $%04X because it is also included in the ViewBox/Stack window\n";
inline constexpr const char* kCouldNotSetBreakpoint = "Couldn't set breakpoint at $%04X.\n";
// Takes two addresses, unlike the single form above, so the text must be chosen by the number of
// breakpoints.
inline constexpr const char* kCouldNotSetBreakpoints =
    "Couldn't set breakpoints at $%04X and $%04X.\n";
inline constexpr const char* kBreakpointActive = "Breakpoint at $%04X is active.\n";
inline constexpr const char* kScanpointActive = "Scanpoint at $%04X is active.\n";
inline constexpr const char* kBreakpointsActive = "Breakpoints at $%04X and $%04X are active.\n";
inline constexpr const char* kScanpointsActive = "Scanpoints at $%04X and $%04X are active.\n";
// The scanpoint address comes first and the breakpoint address second; both print alike, so
// swapped arguments would go unnoticed.
inline constexpr const char* kScanAndBreakActive =
    "Scanpoint at $%04X and breakpoint at $%04X are active.\n";
inline constexpr const char* kTwoBreakpointsOnly =
    "Because of hardware limitations, a maximum of two breakpoints are allowed.\n";
// The adjacent literals join into one line, so the space before the closing quote is needed.
inline constexpr const char* kOneBesideRunToCursor =
    "Because one breakpoint is used for the RunToCursor command, only one other breakpoint is "
    "active\n";

}  // namespace boardtext
