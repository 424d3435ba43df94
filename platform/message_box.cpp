/*
 * Passes each message box to the one installed service, or prints it and takes the default answer
 * when there is none. A capturing object installs itself when constructed and puts the earlier
 * service back when destroyed, so nested ones must end in reverse order.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace platform {
namespace {
MessageBoxService* g_messageBoxService = nullptr;
}

int DefaultAnswer(unsigned style) {
  // The mask drops the icon: 0x24 leaves 4, so the answer is yes (6).
  switch (style & 0xF) {
    case kMbYesNoCancel:
    case kMbYesNo:
      return kIdYes;
    default:
      return kIdOk;
  }
}

int ShowMessageBox(const std::string& text, unsigned style, const std::string& caption) {
  if (g_messageBoxService) return g_messageBoxService->Show(text, caption, style);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return DefaultAnswer(style);
}

MessageBoxService* SetMessageBoxService(MessageBoxService* service) {
  MessageBoxService* previous = g_messageBoxService;
  g_messageBoxService = service;
  return previous;
}

MessageBoxService* GetMessageBoxService() { return g_messageBoxService; }

CapturedMessageBoxes::CapturedMessageBoxes() : previous_(SetMessageBoxService(this)) {}

CapturedMessageBoxes::~CapturedMessageBoxes() { SetMessageBoxService(previous_); }

int CapturedMessageBoxes::Show(const std::string& text, const std::string& caption,
                               unsigned style) {
  shown.push_back({text, caption, style});
  if (answers.empty()) return DefaultAnswer(style);
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace platform
