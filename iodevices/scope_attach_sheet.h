// The scope's attach sheet: eight channel pages, each the channel's name (six characters), its
// colour among nine and the kind of signal it watches. It edits a copy of the channels; the
// document applies them on OK.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>

#include "iodevices/scope_channels.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
namespace platform {
class SelectorWidget;
}

inline constexpr const char* kScopeSheetTitle = "Attach I/O signals to the scope";
inline constexpr int kScopeNameLength = 6;

class ScopeAttachPage : public QWidget {
 public:
  ScopeAttachPage(ScopeChannel& channel, QWidget* parent = nullptr);

  // What the page's controls do.
  void ChooseKind(std::uint32_t kind);
  void ChooseColor(int index);
  void TypeName(const QString& text);

  QLineEdit* NameEdit() const { return name_; }
  platform::SelectorWidget* ColorSelector() const { return colors_; }
  QLabel* PinLabel() const { return pin_; }

 private:
  void ShowPin();

  ScopeChannel& channel_;
  QLineEdit* name_;
  platform::SelectorWidget* colors_;
  QButtonGroup* kinds_;
  QLabel* pin_;
};

class ScopeAttachSheet : public QDialog {
 public:
  ScopeAttachSheet(ScopeChannels& channels, QWidget* parent = nullptr);
  ScopeAttachPage* Page(std::size_t channel) const { return pages_[channel]; }
  std::vector<std::string> TabCaptions() const;

 private:
  std::array<ScopeAttachPage*, kScopeChannelCount> pages_{};
  class QTabWidget* tabs_;
};

// How the view runs the sheet: modal in the program, replaced in tests. True for OK.
using ScopeSheetRunner = std::function<bool(ScopeAttachSheet&)>;
ScopeSheetRunner SetScopeSheetRunner(ScopeSheetRunner runner);
bool RunScopeAttachSheet(ScopeAttachSheet& sheet);
