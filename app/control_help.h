// Help on the controls of a window: F1 on the focused control opens its topic; where asked,
// a right click on a control offers a one-item "What's This?" menu that opens it too. Controls
// are known by their ids (the object names); a control without a table entry has no help, and
// entries for controls the window lacks do nothing.
#pragma once

#include <QObject>
#include <span>

class QWidget;

struct ControlTopic {
  unsigned controlId;
  unsigned topic;
};

// The topic of a control of the microcomputer form that has no older topic number: 0x50000 (the
// framework's base of control help numbers) plus the control's id.
constexpr unsigned FormControlTopic(unsigned controlId) { return 0x50000 + controlId; }

// The tables of the two Run Mode dialogs and of the microcomputer form.
std::span<const ControlTopic> RunModeControlTopics();
std::span<const ControlTopic> RunModeRealControlTopics();
std::span<const ControlTopic> FormControlTopics();

class ControlHelp : public QObject {
  Q_OBJECT
 public:
  // Watches every control of the window that has an entry; with whatsThisMenu a right click on
  // such a control opens the "What's This?" menu.
  ControlHelp(QWidget* window, std::span<const ControlTopic> table, bool whatsThisMenu);

  // The topic of a control (or of the control that contains it); 0 when it has none.
  unsigned TopicOf(const QWidget* control) const;
  // F1 on the focused control: true when it had a topic (and it was opened).
  bool HelpOnFocus() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::span<const ControlTopic> table_;
  bool whatsThisMenu_;
};

// The "What's This?" menu's one item; its text.
inline constexpr const char* kWhatsThisText = "What's This?";
