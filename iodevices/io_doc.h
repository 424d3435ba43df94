// The I/O-device document: the one owner of the devices wired to the simulated chip's pins.
// It pushes the settings of the devices that the engine runs by itself (terminal, analog
// source, DC-motor plant, key bounce, IR patterns) into the engine when a file is loaded, and
// detaches the terminal and the analog source when it closes. At most one is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "iodevices/io_file.h"
#include "iodevices/io_slots.h"
#include "platform/command_target.h"
#include "platform/file_document.h"

inline constexpr const char* kOnlyOneIoDoc =
    "Only one I/O port allowed open at a time, close other one first.";
inline constexpr const char* kTerminalFileName = "TheCRT.RTF";
// Command of the IO menu item Black Background.
inline constexpr unsigned kIdBlackBackground = 32900;

class CIODoc : public platform::FileDocumentOf<platform::Document>, public platform::CommandTarget {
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
  // Puts a read file into effect: the slots, then the engine's devices.
  void ApplyFile(const IoFileContents& file);

  // Creates "TheCRT.RTF" in the current directory, or empties it; a failure is ignored.
  static void CreateCrtFile();

  // IO/Black Background: toggles the view colours between the dark and the light scheme.
  void OnBlackBackground();
  std::string BlackBackgroundMenuText() const;

  IoDevices Devices;

 private:
  // The engine's share of a new document: terminal pins detached, keys released, no bounce,
  // pattern outputs off. Done once the document is accepted, so that a refused second document
  // leaves the open one's settings alone.
  void StartDevices();
  void OpenCompanionFiles(const std::string& path);
};
