// Help by context number: the program asks for a topic, a service shows it. The program's help
// text is not part of the program; the desktop service shows one page per topic.
#pragma once

#include <vector>

namespace platform {

class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void ShowTopic(unsigned contextId) = 0;
  virtual void ShowContents() = 0;
  // Closes whatever windows the service opened (the program is ending).
  virtual void CloseWindows() {}
};

// Opens a topic / the contents through the installed service; nothing without one.
void ShowHelpTopic(unsigned contextId);
void ShowHelpContents();
void CloseHelpWindows();
HelpService* SetHelpService(HelpService* service);
HelpService* GetHelpService();

// Records the topics asked for; installs itself for its lifetime. Contents count as topic 0.
class CapturedHelp : public HelpService {
 public:
  CapturedHelp();
  ~CapturedHelp() override;
  void ShowTopic(unsigned contextId) override { topics.push_back(contextId); }
  void ShowContents() override { topics.push_back(0); }
  std::vector<unsigned> topics;

 private:
  HelpService* previous_;
};

}  // namespace platform
