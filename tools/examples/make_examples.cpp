// murgo-make-examples FOLDER: writes FOLDER/<base>.uc for every example, and FOLDER/<base>.io
// where the example wires devices, through the program's documents: a new microcomputer
// document of the example's part, and a new I/O-device document whose attach sheet is filled
// in and applied as a user would. Exits 1 when a document refuses something.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/uc_doc.h"
#include "engine/settings.h"
#include "iodevices/attach_pages.h"
#include "iodevices/io_doc.h"
#include "platform/message_box.h"
#include "tools/examples/example_table.h"

namespace {

constexpr std::uint32_t kTerminalBaud = 9600;

bool Refused(const platform::CapturedMessageBoxes& boxes, const std::string& what) {
  if (boxes.shown.empty()) return false;
  for (const auto& shown : boxes.shown) std::cerr << what << ": " << shown.text << "\n";
  return true;
}

bool WriteIoFile(const Example& example, const std::string& path,
                 const platform::CapturedMessageBoxes& boxes) {
  bool applyFailed = false;
  CIODoc io;
  if (!io.OnNewDocument()) {
    Refused(boxes, path);
    return false;
  }
  SheetPages pages;
  io.LoadSheetPages(pages);
  for (std::size_t i = 0; i < example.devices.leds.size() && example.devices.leds[i]; ++i) {
    pages.devices.leds[i].pin.name = example.devices.leds[i];
  }
  if (example.devices.rxd) {
    pages.devices.crt.rxdName = example.devices.rxd;
    pages.devices.crt.txdName = example.devices.txd;
    pages.devices.crt.baud = kTerminalBaud;
  }
  io.ApplySheetPages(pages, [&](const std::string& text) {
    std::cerr << path << ": " << text << "\n";
    applyFailed = true;
  });
  const bool saved = io.OnSaveDocument(path);
  io.OnCloseDocument();
  return saved && !applyFailed && !Refused(boxes, path);
}

bool WriteExample(const Example& example, const std::string& folder) {
  const std::string base = folder + "/" + example.base;
  platform::CapturedMessageBoxes boxes;
  // The program as it starts with a new profile; a new microcomputer document starts on the
  // selected part, as after Mode/Processor.
  ApplyProfileDefaults();
  ApplyStartupOptions();
  SetMicrocomputer(example.code);
  std::unique_ptr<platform::FileDocument> uc = NewUCDoc();
  if (!uc->OnNewDocument() || GetMicrocomputer() != example.code) {
    std::cerr << base << ".uc: the part " << example.code << " was not selected\n";
    return false;
  }
  bool ok = uc->OnSaveDocument(base + ".uc") && !Refused(boxes, base + ".uc");
  if (ok && example.hasIoFile()) ok = WriteIoFile(example, base + ".io", boxes);
  uc->OnCloseDocument();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc != 2) {
    std::cerr << "usage: murgo-make-examples FOLDER\n";
    return 2;
  }
  QApplication application(argc, argv);
  const std::string folder = argv[1];
  bool ok = true;
  for (const Example& example : Examples()) ok = WriteExample(example, folder) && ok;
  return ok ? 0 : 1;
}
