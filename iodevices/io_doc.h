// The I/O-device document: the one owner of the devices wired to the simulated chip's pins.
// It pushes the settings of the devices that the engine runs by itself (terminal, analog
// source, DC-motor plant, key bounce, IR patterns) into the engine when a file is loaded, and
// detaches the terminal and the analog source when it closes. At most one is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/io_notify.h"
#include "iodevices/attach_pages.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_file.h"
#include "iodevices/io_device_table.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/file_document.h"

inline constexpr const char* kOnlyOneIoDoc =
    "Only one I/O port allowed open at a time, close other one first.";
// When the engine has no room for another port listener.
inline constexpr const char* kIoDocUnheard =
    "The I/O devices cannot be connected to the simulated microcomputer's pins: the simulator "
    "has no room for another port listener.";
inline constexpr const char* kTerminalFileName = "TheCRT.RTF";
// Command of the IO menu item Black Background.
inline constexpr unsigned kIdBlackBackground = 32900;
// Command of the IO menu item Load Robot Map...
inline constexpr unsigned kIdLoadRobotMap = cmd::kIoLoadRobotMap;

// The IR remote's pattern outputs from its slot: each port on when named, the idle level the
// first key pattern's first bit.
void ApplyIrPatternOutputs(const IrRemoteSlot& ir);
// Both pattern outputs off, with the idle level.
void PatternOutputsOff(char idle);
// The analog source and the DC-motor plant from their slots (off when not attached).
void StartAnalogSource(const AnalogSourceSlot& analog);
void StartPlant(const DcMotorSlot& motor);

class CIODoc;

// The commands of the attach sheet and of the robot map, which open dialogs, join every new I/O
// document once the desktop layer is in the program (it sets this when it starts).
using IODocCommandSet = void (*)(CIODoc& doc);
void SetIODocDesktopCommands(IODocCommandSet add);

class CIODoc : public platform::FileDocumentOf<platform::Document>,
               public platform::CommandTarget,
               public PortListener {
 public:
  CIODoc();
  ~CIODoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;

  // The file record of the present state: the slots, the engine's terminal mode (copied into
  // the slot first), key states and bounce time.
  std::vector<std::uint8_t> Serialize();
  // The present state as the file holds it: the slots, the engine's terminal mode (copied into
  // the slot first), key states and bounce time, and the version of the file read.
  IoFileContents PresentContents();
  // Puts a read file into effect: the slots, then the engine's devices.
  void ApplyFile(const IoFileContents& file);
  // Starts the devices in the engine again from the slots and the engine's key states, as the
  // file put them there. A microcomputer document that starts its machine while this document
  // is open (a microcomputer file opened after this one) has detached them.
  void RestartDevicesInEngine();

  // Creates "TheCRT.RTF" in the current directory, or empties it; a failure is ignored.
  static void CreateCrtFile();
  // Creates the terminal file and opens it as the terminal window.
  static void OpenTerminalWindow();

  // IO/Black Background: toggles the view colours between the dark and the light scheme.
  void OnBlackBackground();
  std::string BlackBackgroundMenuText() const;

  // The attach sheet: the document's on-page fields into the draft, and the draft checked
  // against the selected derivative, stored and put into effect, with every message through the
  // sink.
  void LoadSheetPages(SheetPages& pages);
  // An IO menu command: the sheet with the command's page first; OK applies it.
  void OnIoDevice(unsigned id);
  // The IO commands need a microcomputer document and the simulator (not real 9S12 mode).
  static bool CanAttachDevices();
  void ApplySheetPages(SheetPages& pages, const AttachMessageSink& message = ShowAttachMessage);

  // True when the address is one of the keypad's ports, and for the hint of a bouncing key,
  // with or without a keypad.
  bool IsKeypadPort(std::int32_t address) const;

  // The keypad matrix: row levels and pressed keys give the column and AND-gate levels, which
  // are written into the chip's input ports.
  void ScanKeypad();
  bool IsKeypadAttached() const;

  // The device models, one per kind, each bound to its slot; a model whose slot names no pin is
  // not attached and is neither drawn nor run.
  const IoDeviceModelList& Models() const { return models_; }
  IODeviceModel& Model(IoDeviceKind kind) const;

  // A port changed (the engine's port listener; hint: the port register address or one of the
  // engine's negative hints): the models that react to ports run, whether or not a window shows
  // them. The document listens while it is the open I/O document. A change that arrives while
  // one is served (a pin the devices drive notifies again) waits its turn, and is not queued
  // twice.
  void OnPortChange(std::int32_t hint) override;
  // A device changed outside a port write (a click, the attach sheet, a step or reset of the
  // microcomputer): the models that react to ports run a full pass, then the views are marked.
  void OnDevicesChanged();
  // The views only mark themselves for their next paint. An update that arrives while one is
  // served waits its turn, and is not queued twice.
  void UpdateAllViews(platform::View* sender, long hint = 0,
                      const std::uint32_t* hintObject = nullptr) override;
  void RunDeviceLogic();
  void RunDeviceLogic(std::int32_t hint);
  // Forces every attached switch's level back onto its pin.
  void DriveSwitches();
  // The simulation reset's share (the engine's port listener): the device models' running
  // state.
  void OnSimulationReset() override;
  const Hd44780Controller& Lcd() const;
  Hd44780Controller& Lcd();
  const RobotCarModel& Robot() const;
  RobotCarModel& Robot();
  // IO/Load Robot Map...: a text file chosen by the user becomes the car's field.
  void OnLoadRobotMap();
  // Reads the map (at most 10,200 bytes) and resets the microcomputer; a file that cannot be
  // read gives its message and a blank map.
  void LoadRobotMap(const std::string& path);

  IoDevices Devices;

 private:
  // A run of the device logic (views false) or an update of the views, with its hint.
  struct PendingUpdate {
    bool views = false;
    bool hasHint = false;
    std::uint32_t hint = 0;
    bool operator==(const PendingUpdate&) const = default;
  };
  // Serves the update, or queues it while one is served.
  void Update(const PendingUpdate& update, platform::View* sender, long hintCode);
  void ServeUpdate(const PendingUpdate& update, platform::View* sender, long hintCode);
  static std::int32_t HintOf(const PendingUpdate& update);
  void BuildDeviceModels();
  // Registers the document as the engine's port listener and as the open one; false, with a
  // message, when the engine has no room for another listener (the devices are detached).
  bool Register();
  void Unregister();

  std::vector<PendingUpdate> pendingUpdates_;
  IoDeviceModelList models_;
  // The models that react to port changes, in the order they run.
  std::array<IODeviceModel*, kIoPortChangeOrder.size()> portModels_{};
  bool updating_ = false;
  // The version of the file read (devices of older files start differently); a new document's
  // is this program's.
  std::uint32_t fileVersion_ = kIoFileVersion;

  // The engine's share of a new document: terminal pins detached, keys released, no bounce,
  // pattern outputs off. Done for an accepted document, and for a refused second one too: its
  // start has reset these settings, which stay so until the open document is applied or loaded
  // again. A file that cannot be read changes nothing.
  void StartDevices();
  // The second-document refusal (message and engine share above); true when refused.
  bool RefuseAsSecond();
  void OpenCompanionFiles(const std::string& path);
};
