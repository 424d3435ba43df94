// A pin of the simulated chip changed: the engine tells its port listeners (the I/O-device
// document's models react there), then its output (a window marks itself for its next paint).
// The listeners also hear the simulation reset. The list is fixed: no allocation per change.
#pragma once

#include <cstddef>
#include <cstdint>

// Hints other than a port register address.
inline constexpr std::int32_t kIOHintAnalogSource = -2;
inline constexpr std::int32_t kIOHintPlant = -3;
inline constexpr std::int32_t kIOHintBouncingKey = -4;

// What hears the machine's pins, with no window needed.
class PortListener {
 public:
  // A pin changed: hint is its port register address or one of the values above.
  virtual void OnPortChange(std::int32_t hint) = 0;
  // The simulated machine was reset (after its output heard of it): the running state of what
  // is wired to the pins starts again.
  virtual void OnSimulationReset() = 0;

 protected:
  ~PortListener() = default;
};

inline constexpr std::size_t kMaxPortListeners = 4;

// Adds a listener (not owned) at the end of the list, once; false when the list is full.
bool AddPortListener(PortListener* listener);
// Takes it off the list; one not on it changes nothing.
void RemovePortListener(PortListener* listener);

// A port changed: every listener hears hint, in the order they were added, then the engine's
// output (engine/engine_output.h).
void ReportPortChange(std::int32_t hint);
// The reset's share of the listeners.
void ReportSimulationReset();
