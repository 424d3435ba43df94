// One kind of device wired to the simulated chip's pins, as one model: what it does when a port
// changes, what it hands the engine's time base to run in simulated time, what a click on its
// schematic does, how it is placed and drawn in the I/O window and what its attach-sheet page
// adds to its settings' plain copy. Its settings stay in its slot of the document (IoDevices),
// the record the .IO file stores; the model reads and writes that slot and keeps the device's
// running state.
#pragma once

#include <cstdint>
#include <string>

#include "iodevices/attach_pages.h"
#include "iodevices/io_canvas.h"
#include "iodevices/io_device_table.h"

class CIODoc;
class IoLayoutPlanner;
class IoPageCheck;
class IoSchematics;
struct IoDevices;
struct IoFileContents;
struct IoHitRects;
struct IoPlacement;

class IODeviceModel {
 public:
  explicit IODeviceModel(CIODoc& doc) : doc_(doc) {}
  IODeviceModel(const IODeviceModel&) = delete;
  IODeviceModel& operator=(const IODeviceModel&) = delete;
  virtual ~IODeviceModel() = default;

  virtual IoDeviceKind Kind() const = 0;
  // True when its slot wires it to the chip (the pins the kind needs are named): only then is
  // it drawn.
  virtual bool IsAttached() const = 0;
  // True when the hint (a port register address or one of the engine's negative hints) belongs
  // to it, so that a hinted redraw updates it.
  virtual bool UsesPort(std::int32_t) const { return false; }

  // A port of the chip changed (hint as above; -1 after a change not tied to one port), at the
  // simulated time nowNs: the device samples its inputs and drives its outputs. Only the kinds
  // with a port turn in their descriptor are asked, so the others cost nothing per port write.
  virtual void OnPortChange(std::int32_t /*hint*/, std::uint32_t /*nowNs*/) {}
  // The simulation reset: the device's running state starts again.
  virtual void OnReset(std::uint32_t /*nowNs*/) {}
  // What the device does in simulated time on its own (waveforms, the motor plant, pattern
  // bits, key bounce) is run by the engine's time base: this hands it the slot's settings,
  // after a file was read.
  virtual void StartInEngine(const IoFileContents&) {}
  // The engine's share of a new document (also of one refused as a second): the device's
  // engine settings back to their defaults.
  virtual void ClearInEngine() {}
  // The document closes: the device is taken off the engine.
  virtual void DetachFromEngine() {}

  // Adds its placements (one per drawn unit) to a drawing pass's layout.
  virtual void Place(IoLayoutPlanner& planner) const = 0;
  // Draws one of its placements; sets its clickable rectangles.
  virtual void Draw(IoSchematics& schematics, const IoPlacement& place) const = 0;
  // A click (and the double click's own part) at p, in a pane whose last pass set hits.
  virtual void OnClick(const IoHitRects&, IoPoint, std::uint32_t& /*irJitter*/) {}
  virtual void OnDoubleClick(const IoHitRects&, IoPoint) {}

  // The attach sheet edits a draft (SheetPages): the document copies the fields the kind's list
  // marks as on the page into it and, on OK, back into the slot. A model adds only its own part:
  // - LoadPage: after its fields were copied in, what its page shows otherwise than the slot;
  // - CheckPage: OK's first phase, every device: the draft's pins checked against the selected
  //   derivative and resolved in the draft, a bad one reported and its name emptied;
  // - StorePage: the second phase, before its fields are stored: its own rules on the draft (a
  //   value the page may not store is put back, with a message), and ports that are resolved
  //   only after every device's check;
  // - PageStored: after they are stored: the slot's settings put into effect.
  virtual void LoadPage(SheetPages&) {}
  virtual void CheckPage(SheetPages&, IoPageCheck&) {}
  virtual void StorePage(SheetPages&, IoPageCheck&) {}
  virtual void PageStored(const SheetPages&, IoPageCheck&) {}

 protected:
  CIODoc& Doc() const { return doc_; }
  // The document's slots, which the model reads (and, outside drawing, writes).
  const IoDevices& Slots() const;
  IoDevices& Slots();

 private:
  CIODoc& doc_;
};
