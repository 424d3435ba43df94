/*
 * Forwards help requests to one installed service, held as a plain pointer and not owned here;
 * without a service the requests do nothing.
 */
#include "platform/help_topics.h"

namespace platform {
namespace {
HelpService* g_helpService = nullptr;
}

void ShowHelpTopic(unsigned contextId) {
  if (g_helpService) g_helpService->ShowTopic(contextId);
}

void ShowHelpContents() {
  if (g_helpService) g_helpService->ShowContents();
}

void CloseHelpWindows() {
  if (g_helpService) g_helpService->CloseWindows();
}

HelpService* SetHelpService(HelpService* service) {
  HelpService* previous = g_helpService;
  g_helpService = service;
  return previous;
}

HelpService* GetHelpService() { return g_helpService; }

CapturedHelp::CapturedHelp() : previous_(SetHelpService(this)) {}
// Captures can nest as long as they end in the reverse order of their creation.
CapturedHelp::~CapturedHelp() { SetHelpService(previous_); }

}  // namespace platform
