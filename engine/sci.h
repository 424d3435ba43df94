// The engine's serial interface (SCI) and the terminal wired to its pins.
//
// The transmitter and the receiver shift frames bit by bit in simulated time: TickDevices
// steps them once per cycle while they are busy, and they drive the TxD and RxD pin levels in
// the port registers. A transmitted character appears in the terminal window ("TheCRT.RTF");
// a key typed there is shifted into the receiver. When the SCI's bit time and the terminal's
// differ by more than 5 %, characters arrive garbled in both directions.
//
// The families' register handlers reach the model through the data-register handlers below,
// the control-register functions and SetSciBitCycles; the model reads and writes the status
// and data registers with the raw accesses.
#pragma once

#include <cstdint>

// Status bits (first status register) and RAF (second status register, CPU12 only).
inline constexpr std::uint8_t kSciTdre = 0x80;
inline constexpr std::uint8_t kSciTc = 0x40;
inline constexpr std::uint8_t kSciRdrf = 0x20;
inline constexpr std::uint8_t kSciOr = 0x08;
inline constexpr std::uint8_t kSciFe = 0x02;
inline constexpr std::uint8_t kSciRaf = 0x01;

// --- Terminal mode: 0 ASCII, 1 Hex, 2 Decimal.
void SetTerminalMode(std::uint32_t mode);
std::uint32_t GetTerminalMode();

// --- Registers. Chooses the status and data registers for the selected derivative and a pin
// mask (on the MC9S12DP512 the mask tells SCI0 from SCI1; any other mask, a detached terminal
// included, gives SCI0), and remembers the mask.
void SelectSciRegisterAddresses(std::uint8_t pinMask);
// The same with the remembered mask: a derivative selection runs it, so that the model never
// addresses another chip's registers.
void UpdateSciRegisterAddresses();
std::uint32_t GetSciStatusAddress();
std::uint32_t GetSciStatus2Address();
std::uint32_t GetSciDataAddress();

// --- Status flags: each changes one bit of its register. TDRE and RDRF also set or withdraw
// the transmit and receive requests (with TIE and RIE); RAF exists only on the CPU12.
void SciSetTDRE(std::uint32_t on);
void SciSetTC(std::uint32_t on);
void SciSetRDRF(std::uint32_t on);
void SciSetFE(std::uint32_t on);
void SciSetOR(std::uint32_t on);
void SciSetRAF(std::uint32_t on);
bool SciIsRDRF();
bool SciIsTDRE();

// --- Pins: set (level non-zero) or clear the pin's bit; the I/O views hear of a change. Nothing
// without an attached pin.
void SciDriveRxD(std::uint32_t level);
void SciDriveTxD(std::uint32_t level);

// --- Terminal wiring and rate. (0, 0, 0) detaches a pin; each call chooses the registers again
// by the given mask (or, when this pin is detached, by the other pin's).
void SetTerminalRxD(std::uint32_t connected, std::uint32_t address, std::uint8_t mask);
void SetTerminalTxD(std::uint32_t connected, std::uint32_t address, std::uint8_t mask);
// A baud from 300 to 500000 sets the terminal's bit time; any other value means no rate. The
// rates count as unmatched until SetSciBitCycles runs again.
void SetTerminalBaud(std::uint32_t baud);
std::uint32_t GetTerminalBitTime();
bool IsTerminalBaudSet();

// --- Bit rate: E cycles per bit (the baud-register handlers, each CPU reset); recomputes the
// rate match. 0 turns the baud generator off: no frame starts, and a frame under way waits
// until a rate is set again.
void SetSciBitCycles(std::uint32_t cycles);
std::uint32_t GetSciBitCycles();
std::uint32_t GetSciRatesMatch();

// --- Control: a control-register write (enables, interrupt enables and the vector).
void SetSciReceiverControl(std::uint32_t re, std::uint32_t rie, std::uint32_t vector);
void SetSciTransmitterControl(std::uint32_t te, std::uint32_t tie, std::uint32_t vector);

// --- Data register: a CPU write and a CPU read. The address of a read is not used: both SCIs
// of a part that has two reach the one model.
void SciWriteTDR(std::uint8_t value);
std::uint8_t SciReadRDR(std::uint32_t address);

// --- Per-cycle steps (TickDevices), each only while its side is busy.
bool IsSciTransmitterActive();
bool IsSciReceiverBusy();
bool IsSciReceiverEnabled();
bool IsSciReceiveInterruptEnabled();
void SciTransmitTick();
void SciReceiveTick();

// --- Whether the program waits for input, as a person at the terminal sees it (the headless
// driver types then). The cycle the transmitter last fell idle (a frame finished with nothing
// behind it, the transmitter switched off), and the E cycles of one character (ten bits).
std::uint32_t SciTransmitterIdleSince();
std::uint32_t SciCharacterCycles();
// While on, the CPU's reads of the receiver's status register are counted: its read handler is
// wrapped, so that a run that does not watch pays nothing. Off puts the handler back. A new
// derivative's register map ends a watch.
void WatchSciStatusReads(bool on);
std::uint32_t SciStatusReadCount();

// --- Keys typed in the terminal. TerminalKey starts a frame at once when the receiver is idle,
// else queues the byte; 0 when the queue (63 bytes) is full and the byte was dropped.
std::uint32_t TerminalKey(std::uint8_t byte);
// Takes the oldest waiting byte; 0 when none waits.
std::uint32_t TerminalKeyPop(std::uint8_t& out);

// The SCI's part of ResetSimulation: both shifters idle, the key queue empty, receiver and
// transmitter off, TDRE set and the other flags clear. Bit rate, wiring and terminal rate stay.
void SciReset();

// --- Register handlers shared by the families' handler tables.
std::uint32_t WriteSciData(std::uint32_t address, std::uint8_t value);
std::uint8_t ReadSciData(std::uint32_t address);
// SCCR1 of the MC68HC05C8 and the 6811 parts: only 0 is modelled.
std::uint32_t WriteSccr1(std::uint32_t address, std::uint8_t value);

// --- A terminal without the I/O-device window (the headless driver, through AttachTerminalToSci
// in output/terminal_window.h): wires the terminal to the first SCI's RxD and TxD pins of the
// selected derivative, in ASCII mode, and lets its rate follow the SCI's, so the rates always
// match. Returns 0 when the derivative has no SCI (nothing is then wired).
std::uint32_t WireTerminalToSci();
// Undoes it: pins detached, no terminal rate.
void UnwireTerminalFromSci();
