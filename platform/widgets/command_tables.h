// Menus, toolbar buttons and shortcut keys built from tables of {text, command id}. Every action
// carries its command id; a CommandBinder runs the update handlers over the actions (enable,
// check, rename) and sends triggered actions along the command chain.
#pragma once

#include <QIcon>
#include <QObject>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/command_target.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace platform {

// A menu item; id 0 is a separator. The text keeps the Windows form: '&' marks the mnemonic,
// a tab separates the shortcut text shown at the right.
struct MenuItemSpec {
  const char* text;
  unsigned id;
};
inline constexpr MenuItemSpec kSeparator{"", 0};

struct MenuSpec {
  const char* title;
  std::span<const MenuItemSpec> items;
};

// A toolbar button; id 0 is a separator. The icon is looked up by id.
struct ToolbarButtonSpec {
  unsigned id;
};

struct AcceleratorKey {
  const char* keys;  // Qt's portable form: "Ctrl+N", "Alt+Backspace", "Shift+F10"
  unsigned id;
};

// The command id of an action built from a table; 0 for other actions.
unsigned CommandIdOf(const QAction* action);

class CommandBinder : public QObject {
  Q_OBJECT
 public:
  // The chain of targets that commands travel, asked afresh each time.
  using ChainProvider = std::function<std::vector<CommandTarget*>()>;

  explicit CommandBinder(ChainProvider chain, QObject* parent = nullptr);

  // Fills the menu bar with the menus of the table (the old ones are removed).
  void BuildMenuBar(QMenuBar* bar, std::span<const MenuSpec> menus);
  // Adds the buttons; text and tool tip come from the prompt strings.
  void BuildToolbar(QToolBar* toolbar, std::span<const ToolbarButtonSpec> buttons);
  // Adds one window-wide shortcut action per row to the widget.
  void BuildAccelerators(QWidget* window, std::span<const AcceleratorKey> keys);

  // Status prompt and tool tip of a command: "prompt\ntip".
  void SetPrompts(std::map<unsigned, std::string> prompts) { prompts_ = std::move(prompts); }
  std::string StatusPrompt(unsigned id) const;
  std::string ToolTip(unsigned id) const;
  void SetIconProvider(std::function<QIcon(unsigned id)> provider) { icons_ = std::move(provider); }

  // Runs the update handlers of every menu item of the menu / every toolbar button.
  void UpdateMenu(QMenu* menu);
  void UpdateToolbar(QToolBar* toolbar);
  // Sends a command along the chain; false when it was disabled or nobody handled it.
  bool Execute(unsigned id);
  CommandUpdate Query(unsigned id) const;
  // An action that carries the command id, its prompt, and sends the command when triggered.
  QAction* MakeAction(QObject* parent, const std::string& text, unsigned id);

 signals:
  // A menu item or button is under the mouse: its status prompt (empty: none).
  void PromptChanged(const QString& prompt);

 private:
  void Apply(QAction* action, const CommandUpdate& update);

  ChainProvider chain_;
  std::map<unsigned, std::string> prompts_;
  std::function<QIcon(unsigned)> icons_;
};

}  // namespace platform
