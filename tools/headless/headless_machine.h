// The microcomputer of a murgo-headless run: a microcomputer document as File/New makes it for a
// code, or as File/Open reads it from a .uc file (with its I/O and oscilloscope companions), its
// run options changed by --set as the Run Mode dialog changes them.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/document.h"
#include "tools/headless/headless_options.h"

class CUCDoc;
class CIODoc;
class CScopeDoc;

class HeadlessMachine {
 public:
  HeadlessMachine();
  ~HeadlessMachine();

  // The microcomputer document; false (after the reason on err) when the code or file is refused.
  bool Open(const HeadlessOptions& options, std::ostream& err);
  // The --set values, then the derivative again when an option of its tables changed.
  void ApplySettings(const HeadlessOptions& options, std::ostream& err);
  // The I/O and oscilloscope files of the command line; false after the reason on err.
  bool OpenDeviceFiles(const HeadlessOptions& options, std::ostream& err);

  CUCDoc& Doc() { return *doc_; }
  CIODoc* Io() { return io_.get(); }
  const std::vector<std::unique_ptr<CScopeDoc>>& Scopes() const { return scopes_; }
  // The file each oscilloscope was read from, in the order of Scopes().
  const std::vector<std::string>& ScopePaths() const { return scopePaths_; }

  // Companion files the microcomputer file brought: opened as the program's document host does.
  platform::Document* OpenCompanion(const std::string& path);

 private:
  std::unique_ptr<CUCDoc> doc_;
  // The microcomputer window, without a window: the View Box is recorded as the desktop does.
  platform::View view_;
  std::unique_ptr<CIODoc> io_;
  std::vector<std::unique_ptr<CScopeDoc>> scopes_;
  std::vector<std::string> scopePaths_;
  const HeadlessOptions* options_ = nullptr;
};
