// The stack window: the simulated stack from SP up to the stack's bottom, and the Memory Box, a
// chosen address range of memory in a typed value format.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/document.h"

class CStackDoc;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace platform {
class FileDocument;
}

inline constexpr const char* kInvalidStackBase =
    "The stack base address is invalid. Choose a valid literal constant.";
inline constexpr const char* kIllegalAddress = "illegal address";
// The most memory the Memory Box shows at once.
inline constexpr std::uint32_t kMemoryBoxLimit = 0x200;

// The stack list from the top item (SP + topOffset) up to the bottom, one value per line in the
// format; empty when SP is above the bottom or more than 99 bytes below it.
std::vector<std::string> StackListLines(std::uint32_t sp, std::uint32_t topOffset,
                                        std::uint32_t bottom, const std::string& format);
// The Memory Box lines for the typed beginning and end texts.
std::vector<std::string> MemoryBoxLines(const std::string& beginText, const std::string& endText,
                                        const std::string& format);

class CStackView : public QWidget, public platform::View, public platform::CommandTarget {
  Q_OBJECT
 public:
  explicit CStackView(CStackDoc* doc, QWidget* parent = nullptr);
  ~CStackView() override;

  void OnInitialUpdate();
  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;

  void FillStackList();
  void FillMemoryBox();
  // The "Enter" button.
  void OnEnter();
  void OnAutomatic();
  void OnManual();

  // The pop-up menu (resource 134) with every item's state.
  std::unique_ptr<QMenu> BuildContextMenu();
  // File/Print and Print Preview: the window as it stands, below the common page header.
  void OnPrint();
  void OnPrintPreview();
  bool PaintPage(QPainter& painter, QPrinter& printer);
  bool PrintToPdf(const std::string& path);

  // The controls, for the tests.
  QListWidget* StackList() const { return stackList_; }
  QListWidget* MemoryBoxList() const { return memoryBoxList_; }
  QLineEdit* StackFormatEdit() const { return stackFormatEdit_; }
  QLineEdit* BottomEdit() const { return bottomEdit_; }
  QLineEdit* MemoryBoxFormatEdit() const { return memoryBoxFormatEdit_; }
  QLineEdit* MemoryBoxBeginEdit() const { return memoryBoxBeginEdit_; }
  QLineEdit* MemoryBoxEndEdit() const { return memoryBoxEndEdit_; }
  QRadioButton* AutomaticRadio() const { return automatic_; }
  QRadioButton* ManualRadio() const { return manual_; }

 private:
  void BuildControls();
  void contextMenuEvent(QContextMenuEvent* event) override;
  void AddCommands();
  void ReadMembersFromEngine();
  void ControlsToMembers();
  // Writes the members into the edits; an edit the user has changed since is left alone unless
  // force is set.
  void MembersToControls(bool force);
  static void MarkMicrocomputerModified();
  void TakeEngineChanges();

  // The engine's texts as this window last saw them.
  struct EngineTexts {
    std::string stackFormat, memoryBoxFormat, memoryBoxBegin, memoryBoxEnd;
    static EngineTexts Read();
  };
  EngineTexts seen_;

  CStackDoc* doc_;
  QWidget* page_ = nullptr;  // the whole form, inside its scroll area
  std::string stackFormat_;
  std::string bottomText_;
  std::string memoryBoxFormat_;
  std::string memoryBoxBegin_;
  std::string memoryBoxEnd_;

  QListWidget* stackList_ = nullptr;
  QLineEdit* stackFormatEdit_ = nullptr;
  QPushButton* enter_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QLineEdit* bottomEdit_ = nullptr;
  QListWidget* memoryBoxList_ = nullptr;
  QLineEdit* memoryBoxFormatEdit_ = nullptr;
  QLineEdit* memoryBoxBeginEdit_ = nullptr;
  QLineEdit* memoryBoxEndEdit_ = nullptr;
};

// The document template's factory of the stack window.
QWidget* NewStackView(platform::FileDocument* doc);
