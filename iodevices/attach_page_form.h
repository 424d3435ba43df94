// The controls of an attach page bound to the members of the sheet's draft: port boxes that
// resolve while the user types, labels, numbers with their ranges, colour boxes, radio groups.
// Load fills the controls from the draft; Store checks every number and writes the draft back.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "iodevices/io_device_table.h"
#include "iodevices/port_edit.h"

class QGridLayout;
class QLineEdit;

class AttachPageForm : public QWidget {
 public:
  explicit AttachPageForm(QWidget* parent = nullptr);

  // Fills the controls; a radio value outside its choices leaves every control empty.
  void Load();
  // Writes the draft; false with the first bad number's message and focus on it.
  bool Store(QString& message);

  // Builders: each adds its control at (row, column) of the page's grid.
  // A port box: its name is stored (the pin is resolved when OK checks the page), and with a
  // mask also the mask of the pin the box resolved.
  QLineEdit* Port(int row, int column, std::string& name, PortEditKind kind, int maxLength,
                  std::uint8_t* mask = nullptr);
  // A nibble's port box: its name and the nibble's mask the box chose are stored.
  QLineEdit* NibblePort(int row, int column, PinBinding& pin, int maxLength);
  QLineEdit* Text(int row, int column, std::string& text, int maxLength);
  QLineEdit* Unsigned(int row, int column, std::uint32_t& value, std::uint32_t min,
                      std::uint32_t max);
  QLineEdit* Double(int row, int column, double& value, double min, double max);
  QLineEdit* AnyDouble(int row, int column, double& value);
  // Red, green and blue boxes from (row, column) on: a ticked box is a full component of the
  // colour word, an unticked one none.
  void ColorChecks(int row, int column, std::uint32_t& color);
  void CheckWord(int row, int column, const QString& text, std::uint32_t& value);
  // Radio buttons for value first, first + 1, ... laid out from (row, column) down. A value
  // outside the choices empties the page, or checks the first button when anyOtherIsFirst.
  void Radio(int row, int column, const std::vector<QString>& texts, std::uint32_t& value,
             std::uint32_t first = 0, bool anyOtherIsFirst = false);
  void Caption(int row, int column, const QString& text, int columnSpan = 1);
  QGridLayout* Grid() const { return grid_; }
  // Runs after Load (a combo box, a multi-line text).
  void OnLoad(std::function<void()> load) { loaders_.push_back(std::move(load)); }
  void OnStore(std::function<bool(QString&)> store) { storers_.push_back(std::move(store)); }
  void OnRangeCheck(std::function<bool()> inRange) { rangeChecks_.push_back(std::move(inRange)); }

 private:
  QGridLayout* grid_;
  std::vector<std::function<void()>> loaders_;
  std::vector<std::function<bool(QString&)>> storers_;
  std::vector<std::function<bool()>> rangeChecks_;
};
