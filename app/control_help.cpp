#include "app/control_help.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "app/uc_form_view.h"
#include "platform/help_topics.h"

namespace {

// OK is 1 and Cancel 2 in both Run Mode dialogs.
constexpr ControlTopic kRunMode[] = {
    {1051, 2}, {1049, 3},  {1050, 4},  {1043, 5},  {1044, 6},  {1052, 7},  {1059, 8},
    {1055, 9}, {1060, 10}, {1061, 11}, {1115, 12}, {1198, 13}, {1228, 14}, {1231, 17},
    {1, 15},   {2, 16},    {1053, 29}, {1291, 30}, {1292, 31},
};
constexpr ControlTopic kRunModeReal[] = {
    {1051, 2},  {1049, 3}, {1043, 5}, {1044, 6},   {1055, 9},   {1115, 12},
    {1231, 17}, {1, 15},   {2, 16},   {1343, 320}, {1344, 323}, {1345, 324},
};
// The microcomputer form: Enter, Find, Registers, D,X,Y, Remove, Remove All, View Box list, Add,
// Break/Scan list, Break/Scan Remove, Break/Scan Remove All; then the Address, Format, Data and
// Break/Scan address fields, the run indicator, the mode switch and Sample, on topics of their
// own; the two Help buttons lead to the page they open.
constexpr ControlTopic kForm[] = {
    {1019, 0x12},
    {9002, 0x13},
    {1003, 0x14},
    {9003, 0x15},
    {1004, 0x16},
    {9001, 0x17},
    {1000, 0x18},
    {1023, 0x19},
    {1041, 0x1A},
    {1010, 0x1B},
    {9004, 0x1C},
    {ucform::kAddressEdit, FormControlTopic(ucform::kAddressEdit)},
    {ucform::kFormatEdit, FormControlTopic(ucform::kFormatEdit)},
    {ucform::kDataEdit, FormControlTopic(ucform::kDataEdit)},
    {ucform::kBreakEdit, FormControlTopic(ucform::kBreakEdit)},
    {ucform::kRunIndicator, FormControlTopic(ucform::kRunIndicator)},
    {ucform::kModeSwitch, FormControlTopic(ucform::kModeSwitch)},
    {ucform::kSampleButton, FormControlTopic(ucform::kSampleButton)},
    {ucform::kViewBoxHelpButton, kViewBoxHelpTopic},
    {ucform::kBreakHelpButton, kBreakScanHelpTopic},
};

}  // namespace

std::span<const ControlTopic> RunModeControlTopics() { return kRunMode; }
std::span<const ControlTopic> RunModeRealControlTopics() { return kRunModeReal; }
std::span<const ControlTopic> FormControlTopics() { return kForm; }

ControlHelp::ControlHelp(QWidget* window, std::span<const ControlTopic> table, bool whatsThisMenu)
    : QObject(window), window_(window), table_(table), whatsThisMenu_(whatsThisMenu) {
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (!TopicOf(child)) continue;
    child->installEventFilter(this);
    // The menu comes from here, not from the control's own.
    if (whatsThisMenu_) child->setContextMenuPolicy(Qt::DefaultContextMenu);
  }
}

unsigned ControlHelp::TopicOf(const QWidget* control) const {
  for (const QWidget* w = control; w && w != window_; w = w->parentWidget()) {
    bool numeric = false;
    const unsigned id = w->objectName().toUInt(&numeric);
    if (!numeric) continue;
    for (const ControlTopic& row : table_)
      if (row.controlId == id) return row.topic;
    return 0;
  }
  return 0;
}

bool ControlHelp::HelpOnFocus() const {
  const unsigned topic = TopicOf(QApplication::focusWidget());
  if (topic) platform::ShowHelpTopic(topic);
  return topic != 0;
}

bool ControlHelp::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // F1 belongs to the control's help, not to the main window's shortcut.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
          static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && TopicOf(control)) {
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
          static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (const unsigned topic = TopicOf(control)) {
          platform::ShowHelpTopic(topic);
          return true;
        }
      }
      break;
    case QEvent::QueryWhatsThis:
      // What's This mode (Shift+F1): a control with a topic takes the click.
      if (TopicOf(control)) {
        event->accept();
        return true;
      }
      break;
    case QEvent::WhatsThis:
      if (const unsigned topic = TopicOf(control)) {
        platform::ShowHelpTopic(topic);
        return true;
      }
      break;
    case QEvent::ContextMenu:
      if (whatsThisMenu_) {
        if (const unsigned topic = TopicOf(control)) {
          QMenu menu(control);
          QAction* item = menu.addAction(kWhatsThisText);
          connect(item, &QAction::triggered, [topic] { platform::ShowHelpTopic(topic); });
          menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
          return true;
        }
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
