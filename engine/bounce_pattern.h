// Two time-driven input sources of the I/O view: the keypad's contact bounce and the IR
// remote's bit-pattern generator.
//
// A key the user has just changed toggles eight more times, 1/10, 1/5, 1/20, 1/10, 1/5, 1/20,
// 1/10 and 1/5 of the bounce time apart, and ends in the state the user gave it. The pattern
// generator sends a string of '0' and '1' on one or two input pins, one character per bit time
// (which may change linearly along the string), and hands every edge to InputPinChanged.
#pragma once

#include <cstdint>
#include <string>

#include "engine/bounce_pattern_state.h"

// --- Keypad and bounce ------------------------------------------------------------------------
// Keys are 0 to 15; other keys are ignored (and read as released).

void SetKeypadKeyState(std::uint32_t key, std::uint32_t state);
std::uint32_t GetKeypadKeyState(std::uint32_t key);
// The bounce schedule in cycles of the current clock; a time whose twentieth is under two
// cycles switches bounce off. Either way every key's next toggle comes 10 cycles from now.
void SetBounceTime(std::uint32_t microseconds);
std::uint32_t GetBounceTime();
// The key has just changed: it bounces when a bounce time is set.
void StartKeyBounce(std::uint32_t key);
void ScheduleBounce(std::uint32_t key);
void BounceKeyStep(std::uint32_t key);
// Per-cycle step; TickDevices runs it while any key bounces.
void BounceTick();
bool IsAnyKeyBouncing();
bool IsKeyBouncing(std::uint32_t key);
// The reset's part: no key bounces; the key states stay.
void BounceReset();

// --- Remote keys and the pattern generator ----------------------------------------------------

// Releases every remote key, then sets this one.
void SetRemoteKeyState(std::uint32_t key, std::uint32_t state);
std::uint32_t GetRemoteKeyState(std::uint32_t key);

// The two driven pins and the level between patterns ('1' or anything else for 0); releases the
// remote keys and drives the idle level.
void PatternSetup(std::uint32_t enabled1, std::uint32_t port1, std::uint8_t pinMask1,
                  std::uint32_t directionRegister1, std::uint8_t directionMask1,
                  std::uint32_t enabled2, std::uint32_t port2, std::uint8_t pinMask2,
                  std::uint32_t directionRegister2, std::uint8_t directionMask2,
                  char idleCharacter);
// The idle level on every enabled output whose pin is an input; no edge is reported.
void PatternDriveIdle();
// Starts sending: character 0 stays on the pins for the first bit time, each later character is
// driven in turn, and the last one stays. acceleration is the signed percentage by which the bit
// time shrinks over the whole string.
void PatternStart(std::uint32_t bitTimeMicroseconds, std::int32_t acceleration,
                  const std::string& pattern);
// Schedules the next drive; 1 when the pattern has ended.
std::uint32_t PatternNextBit();
// Per-cycle step; TickDevices runs it while a pattern is being sent.
void PatternTick();
bool IsPatternActive();
// The reset's part: no pattern, remote keys released, the idle level driven.
void PatternReset();
