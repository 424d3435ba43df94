// A choice from a list of names with OK and Cancel beside it: File/New's choice of a document
// type when there are several, and the Window menu's choice among more windows than it lists.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace platform {

class ChoiceListDialog : public QDialog {
  Q_OBJECT
 public:
  // title: the dialog's; label: the list's, with its access key.
  ChoiceListDialog(const QString& title, const QString& label, const QStringList& names,
                   QWidget* parent = nullptr);
  // The chosen line; -1 when none is selected.
  int Chosen() const;
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};

// File/New's: "New".
class NewTypeDialog : public ChoiceListDialog {
  Q_OBJECT
 public:
  explicit NewTypeDialog(const QStringList& names, QWidget* parent = nullptr)
      : ChoiceListDialog("New", "&New", names, parent) {}
};

}  // namespace platform
