// Message boxes behind an interface: the program shows them with Qt, tests capture the texts and
// give the answers. Styles and answers keep the Windows numbers.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Buttons (low four bits) and icons.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconStop = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;

// Answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual int Show(const std::string& text, const std::string& caption, unsigned style) = 0;
};

// Shows a message box through the installed service and returns the answer. Without a service
// the text goes to the standard error stream and the answer is the first button's.
int ShowMessageBox(const std::string& text, unsigned style = kMbOk,
                   const std::string& caption = "Murgo");

// Installs a service (null: none); returns the one it replaces. The caller keeps ownership.
MessageBoxService* SetMessageBoxService(MessageBoxService* service);
MessageBoxService* GetMessageBoxService();

// The first button's answer for a style.
int DefaultAnswer(unsigned style);

// Records every message box; answers from a queue, then with the first button.
class CapturedMessageBoxes : public MessageBoxService {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    unsigned style;
  };
  CapturedMessageBoxes();
  ~CapturedMessageBoxes() override;
  int Show(const std::string& text, const std::string& caption, unsigned style) override;

  std::vector<Shown> shown;
  std::deque<int> answers;

 private:
  MessageBoxService* previous_;
};

}  // namespace platform
