// The microcomputer window until its form arrives: a read-only text of the derivative, the CPU
// registers and the View Box lines, redrawn at every update of the document.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "platform/command_target.h"
#include "platform/document.h"

class CUCDoc;

namespace platform {
class FileDocument;
}

class CUCRegistersView : public QPlainTextEdit, public platform::View {
  Q_OBJECT
 public:
  explicit CUCRegistersView(CUCDoc* doc, QWidget* parent = nullptr);
  ~CUCRegistersView() override;

  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;
  // The text the window shows.
  static std::string RegistersText(const CUCDoc& doc);

 private:
  CUCDoc* doc_;
};

// The document template's factories of the microcomputer document and its window.
std::unique_ptr<platform::FileDocument> NewUCDoc();
QWidget* NewUCView(platform::FileDocument* doc);
