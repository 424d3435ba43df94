/*
 * Turns tables of command ids into Qt actions and keeps their state in step with the command
 * chain. MakeAction stores the id on the action as a property, and the update methods read it back
 * to query the chain and apply the answer. Prompts and icons are read while the actions are built,
 * so they should be set before the Build calls.
 */
#include "platform/widgets/command_tables.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

namespace platform {
namespace {
constexpr const char* kCommandIdProperty = "murgoCommandId";
}

// An action without the property gives an invalid QVariant, whose toUInt is 0; separators are
// skipped by the update methods that way.
unsigned CommandIdOf(const QAction* action) {
  return action ? action->property(kCommandIdProperty).toUInt() : 0;
}

CommandBinder::CommandBinder(ChainProvider chain, QObject* parent)
    : QObject(parent), chain_(std::move(chain)) {}

QAction* CommandBinder::MakeAction(QObject* parent, const std::string& text, unsigned id) {
  auto* action = new QAction(QString::fromStdString(text), parent);
  action->setProperty(kCommandIdProperty, id);
  const std::string prompt = StatusPrompt(id);
  if (!prompt.empty()) {
    action->setStatusTip(QString::fromStdString(prompt));
    // Shift+F1 (What's This) on the item or button tells the same.
    action->setWhatsThis(QString::fromStdString(prompt));
  }
  connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
  // The prompt is looked up at each hover, unlike the status tip above, which keeps the text it
  // had when the action was built.
  connect(action, &QAction::hovered, this,
          [this, id] { emit PromptChanged(QString::fromStdString(StatusPrompt(id))); });
  return action;
}

void CommandBinder::BuildMenuBar(QMenuBar* bar, std::span<const MenuSpec> menus) {
  // Clearing the bar drops the actions but not the menus, which the bar owns as children. They go
  // by deleteLater, so a rebuild may be started by a command from one of them.
  for (QAction* action : bar->actions())
    if (action->menu()) action->menu()->deleteLater();
  bar->clear();
  for (const MenuSpec& menuSpec : menus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(menuSpec.title));
    for (const MenuItemSpec& item : menuSpec.items) {
      if (item.id == 0) {
        menu->addSeparator();
      } else {
        menu->addAction(MakeAction(menu, item.text, item.id));
      }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    // Also run once now, so the items have their state before the menu first opens.
    UpdateMenu(menu);
  }
}

void CommandBinder::BuildToolbar(QToolBar* toolbar, std::span<const ToolbarButtonSpec> buttons) {
  for (const ToolbarButtonSpec& button : buttons) {
    if (button.id == 0) {
      toolbar->addSeparator();
      continue;
    }
    QAction* action = MakeAction(toolbar, ToolTip(button.id), button.id);
    action->setToolTip(QString::fromStdString(ToolTip(button.id)));
    if (icons_) action->setIcon(icons_(button.id));
    toolbar->addAction(action);
  }
  UpdateToolbar(toolbar);
}

void CommandBinder::BuildAccelerators(QWidget* window, std::span<const AcceleratorKey> keys) {
  for (const AcceleratorKey& key : keys) {
    auto* action = new QAction(window);
    action->setProperty(kCommandIdProperty, key.id);
    action->setShortcut(QKeySequence(QString::fromUtf8(key.keys)));
    action->setShortcutContext(Qt::WindowShortcut);
    const unsigned id = key.id;
    // These actions are not in a menu or toolbar and get no updates here; whether the command runs
    // is decided by the chain when the key is pressed.
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    window->addAction(action);
  }
}

std::string CommandBinder::StatusPrompt(unsigned id) const {
  auto it = prompts_.find(id);
  if (it == prompts_.end()) return {};
  // "Save the file\nSave" gives "Save the file"; without a newline find returns npos and the whole
  // text is the prompt.
  return it->second.substr(0, it->second.find('\n'));
}

std::string CommandBinder::ToolTip(unsigned id) const {
  auto it = prompts_.find(id);
  if (it == prompts_.end()) return {};
  const std::size_t newline = it->second.find('\n');
  // The same text gives "Save" here; without a newline the whole text serves as the tip too.
  return newline == std::string::npos ? it->second : it->second.substr(newline + 1);
}

CommandUpdate CommandBinder::Query(unsigned id) const {
  const std::vector<CommandTarget*> chain = chain_();
  return RouteUpdate(chain, id);
}

bool CommandBinder::Execute(unsigned id) {
  const std::vector<CommandTarget*> chain = chain_();
  return RouteCommand(chain, id);
}

void CommandBinder::Apply(QAction* action, const CommandUpdate& update) {
  action->setEnabled(update.IsEnabled());
  // An action becomes checkable the first time its command reports a check, so commands that never
  // do so show no check box. Once checkable it stays so.
  if (update.IsChecked() != action->isChecked()) {
    action->setCheckable(true);
    action->setChecked(update.IsChecked());
  }
  if (update.Text()) action->setText(QString::fromStdString(*update.Text()));
}

void CommandBinder::UpdateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    const unsigned id = CommandIdOf(action);
    if (id != 0) Apply(action, Query(id));
  }
}

void CommandBinder::UpdateToolbar(QToolBar* toolbar) {
  for (QAction* action : toolbar->actions()) {
    const unsigned id = CommandIdOf(action);
    if (id == 0) continue;
    Apply(action, Query(id));
    // A button has no text of its own to rename: keep its tool tip.
    action->setText(QString::fromStdString(ToolTip(id)));
  }
}

}  // namespace platform
