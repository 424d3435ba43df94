// The Mode menu of the microcomputer window: the speed ladders of the two speed settings, their
// menu texts, and the exchange of the run options with the Run Mode dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/family_record.h"  // the illegal-instruction notes

class CUCDoc;
class CRunModeDlg;
class CRunModeRealDlg;

// Slider positions 1..7 of the Simulation Speed and Screen Update Period dialogs.
int SpeedPositionOf(std::uint32_t instructionsPerUpdate);
std::uint32_t InstructionsPerUpdateAt(int position);
int UpdatePeriodPositionOf(std::uint32_t updatePeriodMs);
std::uint32_t UpdatePeriodAt(int position);

// One rung up (faster) or down (slower); the end rungs and values off the ladder stay.
std::uint32_t FasterInstructionsPerUpdate(std::uint32_t value);
std::uint32_t SlowerInstructionsPerUpdate(std::uint32_t value);
std::uint32_t FasterUpdatePeriod(std::uint32_t value);
std::uint32_t SlowerUpdatePeriod(std::uint32_t value);

// Menu text and state of Simulate Faster and Simulate Slower for the present value.
struct LadderItem {
  std::string text;
  bool enabled;
};
LadderItem FasterItem(bool realMode, std::uint32_t value);
LadderItem SlowerItem(bool realMode, std::uint32_t value);

// The dialogs filled from the present options, and the options taken from them after OK.
void FillRunModeDialog(const CUCDoc& doc, CRunModeDlg& dlg);
void ApplyRunModeDialog(CUCDoc& doc, const CRunModeDlg& dlg);
void FillRunModeRealDialog(const CUCDoc& doc, CRunModeRealDlg& dlg);
void ApplyRunModeRealDialog(CUCDoc& doc, const CRunModeRealDlg& dlg);
