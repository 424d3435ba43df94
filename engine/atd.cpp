/*
 * Models the A/D converter and the signal source that feeds it, both kept in the engine's atd
 * state and paced by the cycle counter. The two sides meet in the input array: StepSource and
 * NoiseTick write a channel's level, and AtdConversionTick reads it and stores it in the chip's
 * result registers. Each side records the cycle of its next event, and its tick acts only when the
 * counter equals that value, so the tick has to run on that very cycle. SelectAtdResultRegisters
 * must have filled the register table before a sequence can deliver its results to the selected
 * chip.
 */
#include "engine/atd.h"

#include <algorithm>

#include "engine/chip_description.h"
#include "engine/engine_state.h"
#include "engine/family_record.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace {

AtdState& Atd() { return Engine().atd; }
AnalogSource& Source() { return Engine().atd.source; }
std::uint32_t Now() { return Engine().timeBase.cycleCounter; }

constexpr std::uint32_t kMaxSequenceLength = kAtdResultRegisters;
constexpr std::int64_t kFullScaleMillivolts = 5000;

const ChipAtd& Converter() { return Chip().atd; }

constexpr std::uint8_t kMult = 0x10;
constexpr std::uint8_t kS8cm = 0x40;

bool Is9s12() { return Converter().wordResults; }

// A mask without exactly one bit gives 0, the same answer as mask 0x01, so a caller that must tell
// them apart asks HasOneBit first.
std::uint32_t ChannelOfMask(std::uint8_t mask) {
  for (std::uint32_t bit = 0; bit < 8; ++bit) {
    if (mask == (1u << bit)) return bit;
  }
  return 0;
}

// mask & (mask - 1) drops the lowest set bit: 0x08 & 0x07 leaves 0, while 0x0C & 0x0B leaves 0x08,
// so a second bit shows. Zero needs its own test because it would pass as well.
bool HasOneBit(std::uint8_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

void SetRegisterBits(std::uint32_t address, std::uint8_t bits) {
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) | bits));
}

void StepSource() {
  AnalogSource& s = Source();
  AtdState& atd = Atd();
  // The next step is booked before the shape is looked up, so a shape without a table leaves the
  // input alone but still moves the schedule on.
  s.nextStepCycle = Now() + s.stepCycles;
  DeviceScheduleChanged();
  std::uint32_t tableValue = 0;
  if (s.shape == kShapeSlidePot) {
    tableValue = atd.slidePotValue;
  } else if (const WaveTable* table = AnalogWaveTable(s.shape)) {
    tableValue = (*table)[s.waveIndex % kWavePoints];
  } else {
    return;
  }
  // The ripple now in force is part of the new level, because NoiseTick subtracts that same offset
  // from the channel before it adds the next one.
  const std::uint32_t level =
      AnalogLevel(s.minMillivolts, s.maxMillivolts, tableValue, s.noiseOffset);
  std::uint32_t& input = atd.inputs[s.channel % kAtdChannels];
  const bool changed = input != level;
  input = level;
  s.waveIndex = (s.waveIndex + 1) % kWavePoints;
  const std::uint8_t pins = ReadIO(s.port);
  // The port is written on every step, even when the level is unchanged; only the report below
  // depends on a change.
  WriteIO(s.port, static_cast<std::uint8_t>(level >= kAtdDigitalHighLevel ? (pins | s.pinMask)
                                                                          : (pins & ~s.pinMask)));
  if (changed) ReportPortChange(kIOHintAnalogSource);
}

}  // namespace

// --- Inputs

void ResetAtd() {
  AtdState& atd = Atd();
  atd.inputs.fill(0);
  atd.inputs[12] = 1020;
  atd.inputs[14] = 512;
  atd.conversionActive = 0;
}

void SetAtdInput(std::uint32_t channel, std::uint32_t value) {
  if (channel < kAtdChannels) Atd().inputs[channel] = std::min(value, kAtdFullScale);
}

std::uint32_t GetAtdInput(std::uint32_t channel) {
  return channel < kAtdChannels ? Atd().inputs[channel] : 0;
}

std::uint32_t GetAtdInputByMask(std::uint8_t mask) { return Atd().inputs[ChannelOfMask(mask)]; }

// --- Converter settings

void SetAtdResolution(std::uint32_t bits) { Atd().resultBits = bits; }
std::uint32_t GetAtdResolution() { return Atd().resultBits; }

void SetAtdSequenceLength(std::uint32_t length) {
  // Eight result registers: a longer sequence would write past them.
  Atd().sequenceLength = (length == 0 || length > kMaxSequenceLength) ? kMaxSequenceLength : length;
}
std::uint32_t GetAtdSequenceLength() { return Atd().sequenceLength; }

void SetAtdResultFormat(std::uint32_t rightJustified, std::uint32_t signedResult) {
  Atd().rightJustified = rightJustified;
  Atd().signedResult = signedResult;
}
std::uint32_t GetAtdRightJustified() { return Atd().rightJustified; }
std::uint32_t GetAtdSignedResult() { return Atd().signedResult; }

void SelectAtdResultRegisters() {
  auto& registers = Atd().resultRegisters;
  const ChipAtd& converter = Converter();
  // The old table is kept for comparison, so that selecting the same registers again, as
  // AnalogSourceSetup may do, does not stop a running sequence.
  const auto previous = registers;
  for (std::uint32_t i = 0; i < registers.size(); ++i) {
    // Conversions beyond the last result register (the 6811 has four) reuse it.
    const std::uint32_t last = converter.resultCount == 0 ? 0 : converter.resultCount - 1;
    // With four result registers, conversions 0 to 3 use slots 0 to 3 and conversions 4 to 7 all
    // use slot 3.
    const std::uint32_t slot = std::min(i, last);
    registers[i] = converter.firstResult + slot * converter.resultStep;
  }
  // A sequence started on another converter would write its flags into this one's registers.
  if (registers != previous) Atd().conversionActive = 0;
}

std::uint32_t GetAtdResultRegister(std::uint32_t conversion) {
  return conversion < Atd().resultRegisters.size() ? Atd().resultRegisters[conversion] : 0;
}

// --- Conversions

void AtdStartConversion(std::uint8_t control) {
  AtdState& atd = Atd();
  const FamilyAtd& rules = SelectedFamily().atd;
  if (rules.conversionCycles == 0) return;  // no converter
  if (!rules.selectableLength) {
    atd.sequenceLength = 4;
  } else if (!Is9s12()) {  // the 9S12 takes its length from ATDCTL3
    atd.sequenceLength = (control & kS8cm) ? 8 : 4;
  }
  const std::uint32_t delay = rules.conversionCycles;
  atd.conversionActive = 1;
  atd.sequenceIndex = 0;
  atd.startChannel = control & 0x0F;
  atd.nextConversionCycle = Now() + delay;
  // The new event cycle must be stored before the schedule change is announced; the same order
  // holds wherever this file books a step and announces it.
  DeviceScheduleChanged();
  atd.multiChannel = control & kMult;
  if (atd.multiChannel && !Is9s12()) {
    // The group of 8 or 4 channels that holds the start channel.
    atd.startChannel &= atd.sequenceLength == 8 ? 8 : 12;
  }
}

bool IsAtdConversionActive() { return Atd().conversionActive; }

// Signed formats first shift the range to -512 .. 511. Input 0 then becomes 0xFE00 right justified
// at 10 bits, 0xFF80 right justified at 8 bits and 0x8000 left justified at either width.
// Multiplying by 64 puts the ten bits at the top of the word, and at 8 bits the two lowest are
// masked off: unsigned 513 gives 0x8040 at 10 bits but 0x8000 at 8.
std::uint32_t AtdResultWord(std::uint32_t value) {
  const AtdState& atd = Atd();
  const std::int32_t v = static_cast<std::int32_t>(value);
  const std::int32_t centred = v - 512;
  std::int32_t word = 0;
  if (atd.resultBits == 8) {
    if (atd.rightJustified) {
      word = atd.signedResult ? ((centred >> 2) & 0xFFFF) : ((v / 4) & 0xFF);
    } else {
      word = atd.signedResult ? ((centred * 64) & 0xFF00) : ((v & 0x3FC) * 64);
    }
  } else if (atd.rightJustified) {
    word = atd.signedResult ? (centred & 0xFFFF) : v;
  } else {
    word = atd.signedResult ? ((centred * 64) & 0xFFC0) : ((v & 0x3FF) * 64);
  }
  return static_cast<std::uint32_t>(word) & 0xFFFF;
}

void AtdConversionTick() {
  AtdState& atd = Atd();
  if (Now() != atd.nextConversionCycle) return;
  const FamilyAtd& rules = SelectedFamily().atd;
  const bool s12 = Is9s12();
  // A family with one conversion per start finishes here: the flag is set and the sequence ends,
  // whatever its length. The result itself is still stored below.
  if (rules.oneConversionPerStart) {
    SetRegisterBits(Converter().sequenceStatus, Converter().sequenceCompleteMask);
    atd.conversionActive = 0;
  } else {
    atd.nextConversionCycle = Now() + rules.conversionCycles;
  }

  // The remainder keeps the index inside the eight registers and the flag 1 << i inside one byte.
  const std::uint32_t i = atd.sequenceIndex % kAtdResultRegisters;
  std::uint32_t channel = atd.startChannel;
  if (atd.multiChannel) {
    channel += atd.sequenceIndex;
    // On the 9S12 a multi-channel sequence wraps after channel 7: a start at 6 reads 6, 7, 0, 1.
    // The other families need no wrap because AtdStartConversion aligned the start to its group.
    if (s12) channel %= 8;
  }
  const std::uint32_t v = atd.inputs[channel % kAtdChannels];
  const std::uint32_t result = atd.resultRegisters[i];
  const auto ccf = static_cast<std::uint8_t>(1u << i);
  if (rules.resultFlags && s12) {
    SetRegisterBits(Converter().conversionFlags, ccf);
    const std::uint32_t word = AtdResultWord(v);
    WriteIO(result, static_cast<std::uint8_t>(word >> 8));
    WriteIO(result + 1, static_cast<std::uint8_t>(word));
  } else {
    if (rules.resultFlags) SetRegisterBits(Converter().conversionFlags, ccf);
    // Byte results keep the upper eight of the ten bits: 1023 gives 255 and 512 gives 128. The
    // resolution and format settings play no part here.
    WriteIO(result, static_cast<std::uint8_t>(v / 4));
  }

  ++atd.sequenceIndex;
  if (atd.sequenceIndex >= atd.sequenceLength) {
    atd.conversionActive = 0;
    if (rules.resultFlags) {
      // Writing the whole register also removes the conversion count left by the earlier ticks.
      // Families without result flags only have the completion bit added, so their other status
      // bits survive.
      WriteIO(Converter().sequenceStatus, Converter().sequenceCompleteMask);
    } else if (!rules.oneConversionPerStart) {
      SetRegisterBits(Converter().sequenceStatus, Converter().sequenceCompleteMask);
    }
  } else if (rules.resultFlags) {
    // Until the sequence completes, its status register counts the conversions.
    WriteIO(Converter().sequenceStatus, static_cast<std::uint8_t>(atd.sequenceIndex));
  }
}

// --- Analog source

std::uint32_t AnalogLevel(std::uint32_t minMillivolts, std::uint32_t maxMillivolts,
                          std::uint32_t tableValue, std::int32_t offset) {
  // 64 bits: millivolts typed far out of range must clamp, not wrap.
  const std::int64_t low = minMillivolts;
  const std::int64_t high = maxMillivolts;
  // Both terms are truncated separately: 1000 to 4000 mV at table value 512 gives 204 + 307 = 511.
  // An inverted source makes the second term negative: 4000 down to 1000 mV gives 818 - 307 = 511.
  const std::int64_t level =
      low * 1023 / kFullScaleMillivolts + (high - low) * tableValue / kFullScaleMillivolts + offset;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(level, 0, kAtdFullScale));
}

void UpdateAnalogSourceTiming() {
  AnalogSource& s = Source();
  const std::uint64_t cycleTime = GetCycleTime();
  if (cycleTime == 0) return;
  // The factor 10 / 4 is 1000 / 400, one share per waveform point, and 100 / 4 below is 1000 / 40
  // for the ripple. With a cycle time of 500 and both periods at 1000, a waveform step takes 10000
  // / 2000 = 5 cycles and a ripple step 50. A cycle time of 0 leaves the old steps in place.
  s.stepCycles =
      static_cast<std::uint32_t>(std::uint64_t{s.periodMicroseconds} * 10 / (cycleTime * 4));
  s.noiseStepCycles =
      static_cast<std::uint32_t>(std::uint64_t{s.noisePeriodMicroseconds} * 100 / (cycleTime * 4));
}

void AnalogSourceSetup(std::uint32_t active, std::uint32_t shape, std::uint32_t maxMillivolts,
                       std::uint32_t minMillivolts, std::uint32_t periodMicroseconds,
                       std::uint32_t noiseMillivolts, std::uint32_t noisePeriodMicroseconds,
                       std::uint32_t port, std::uint8_t pinMask) {
  AnalogSource& s = Source();
  s.maxMillivolts = maxMillivolts;
  s.minMillivolts = minMillivolts;
  Atd().slidePotValue = 512;
  s.noiseOffset = 0;
  s.noiseMillivolts = noiseMillivolts;
  s.noisePeriodMicroseconds = noisePeriodMicroseconds;
  s.periodMicroseconds = periodMicroseconds;
  // Needs both periods stored above, and has to come before the next step and ripple cycles are
  // computed from its results.
  UpdateAnalogSourceTiming();
  s.port = port;
  s.pinMask = pinMask;
  s.shape = shape;
  s.waveIndex = 0;
  s.noiseIndex = 0;
  // A mask with no bit or several bits keeps the previous channel instead of falling back to
  // channel 0.
  if (HasOneBit(pinMask)) s.channel = ChannelOfMask(pinMask);
  s.noiseActive = 0;
  s.active = active;
  if (!active) return;
  s.nextStepCycle = Now() + s.stepCycles;
  DeviceScheduleChanged();
  SelectAtdResultRegisters();
  if (noiseMillivolts != 0) {
    s.noiseActive = 1;
    s.nextNoiseCycle = Now() + s.noiseStepCycles;
  }
}

std::uint32_t GetAnalogSourceLevel() { return Atd().inputs[Source().channel % kAtdChannels]; }

void SetSlidePotValue(std::uint32_t value) {
  Atd().slidePotValue = value;
  AnalogSource& s = Source();
  if (s.shape != kShapeSlidePot) return;
  // Moving the due cycle to the present makes the equality test in AnalogSourceTick succeed, so
  // the new position reaches the channel and its pin at once rather than at the next step.
  s.nextStepCycle = Now();
  AnalogSourceTick();
}

std::uint32_t GetSlidePotValue() { return Atd().slidePotValue; }
bool IsAnalogSourceActive() { return Source().active; }
bool IsAnalogNoiseActive() { return Source().noiseActive; }

void AnalogSourceTick() {
  if (Now() == Source().nextStepCycle) StepSource();
}

void NoiseTick() {
  AnalogSource& s = Source();
  if (Now() != s.nextNoiseCycle) return;
  s.nextNoiseCycle = Now() + s.noiseStepCycles;
  const std::int32_t ripple = AnalogRippleTable()[s.noiseIndex % kRipplePoints];
  const auto offset = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{ripple} * s.noiseMillivolts / kFullScaleMillivolts,
                               -std::int64_t{kAtdFullScale}, kAtdFullScale));
  std::uint32_t& input = Atd().inputs[s.channel % kAtdChannels];
  // The old ripple is taken out before the new one goes in, so ripples do not pile up between
  // waveform steps. With 1000 mV of ripple, a table value of 511 gives offset 102: input 512
  // becomes 614, and a following offset of 0 brings it back to 512.
  input = static_cast<std::uint32_t>(std::clamp<std::int32_t>(
      static_cast<std::int32_t>(input) - s.noiseOffset + offset, 0, kAtdFullScale));
  s.noiseOffset = offset;
  s.noiseIndex = (s.noiseIndex + 1) % kRipplePoints;
}

// Shape, levels, periods and the active flags are kept, so a running source carries on with the
// same setup.
void AnalogSourceReset() {
  AnalogSource& s = Source();
  s.nextStepCycle = s.stepCycles;
  s.noiseIndex = 0;
  s.waveIndex = 0;
  s.nextNoiseCycle = s.noiseStepCycles;
  s.noiseOffset = 0;
  DeviceScheduleChanged();
}
