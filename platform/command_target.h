// Command handling by table: a target keeps {id range, handler, update handler} rows; a command
// travels along a chain of targets (active view, its document, its frame, the application) until
// one handles it. A command that nobody handles is disabled.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// What an update handler may change on a menu item or toolbar button.
class CommandUpdate {
 public:
  explicit CommandUpdate(unsigned id) : id_(id) {}
  unsigned Id() const { return id_; }

  void Enable(bool on = true) { enabled_ = on; }
  void SetCheck(bool on = true) { checked_ = on; }
  void SetText(std::string text) { text_ = std::move(text); }

  bool IsEnabled() const { return enabled_; }
  bool IsChecked() const { return checked_; }
  // Empty when no handler renamed the item.
  const std::optional<std::string>& Text() const { return text_; }

 private:
  unsigned id_;
  bool enabled_ = false;
  bool checked_ = false;
  std::optional<std::string> text_;
};

class CommandTarget {
 public:
  using Handler = std::function<void(unsigned id)>;
  using UpdateHandler = std::function<void(CommandUpdate&)>;

  virtual ~CommandTarget() = default;

  // True when this target has a handler for id (and ran it).
  virtual bool OnCommand(unsigned id);
  // True when this target answers for id. A row with a handler but no update handler enables the
  // command; a row with only an update handler lets it decide.
  virtual bool OnUpdateCommand(CommandUpdate& update);

  // Adds a row for the ids first..last (inclusive). Later rows do not replace earlier ones: the
  // first row that holds an id answers for it.
  void AddCommand(unsigned id, Handler handler, UpdateHandler update = nullptr);
  void AddCommandRange(unsigned first, unsigned last, Handler handler,
                       UpdateHandler update = nullptr);
  void AddUpdate(unsigned id, UpdateHandler update);

 private:
  struct Row {
    unsigned first;
    unsigned last;
    Handler handler;
    UpdateHandler update;
  };
  const Row* FindRow(unsigned id, bool wantHandler, bool wantUpdate) const;
  std::vector<Row> rows_;
};

// Sends the command along the chain (null entries are skipped); false when nobody handled it.
bool RouteCommand(std::span<CommandTarget* const> chain, unsigned id);
// Asks the chain for the state of id; disabled when nobody answers.
CommandUpdate RouteUpdate(std::span<CommandTarget* const> chain, unsigned id);

}  // namespace platform
