// The stack window's document (.STK). The file holds nothing: it marks that the project has a
// stack window. The window's settings live in the engine and are saved with the microcomputer.
#pragma once

#include <memory>
#include <string>

#include "platform/command_target.h"
#include "platform/file_document.h"

inline constexpr const char* kOnlyOneStackWindow = "Only one stack window can be open at a time!";

class CStackDoc : public platform::FileDocumentOf<platform::Document>,
                  public platform::CommandTarget {
 public:
  CStackDoc();
  ~CStackDoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;

 private:
  // A second stack window is refused with a message; true when this one may open.
  bool AcceptAsTheOnlyOne();
  void OpenCompanionFiles(const std::string& path);
};

// The document template's factory.
std::unique_ptr<platform::FileDocument> NewStackDoc();
