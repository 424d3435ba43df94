// Small pieces shared by the option dialogs: the framework's data-exchange checks of unsigned
// and text edits, with its standard messages.
#pragma once

#include <QLineEdit>

class QDialogButtonBox;
#include <cstdint>
#include <string>

// "Please enter an integer between 1 and 20."
std::string RangeMessage(std::int64_t low, std::int64_t high);

// Reads an unsigned edit; outside [low, high] (or no number) shows the range message, selects
// the field and answers false.
bool ExchangeUnsigned(QLineEdit* edit, std::uint32_t low, std::uint32_t high, std::uint32_t& value);

// Gives the OK and Cancel buttons their dialog ids (1 and 2) as object names.
void NameOkCancel(QDialogButtonBox* buttons);
