// File/New's choice of a document type when there are several: a list of the types' names with
// OK and Cancel beside it.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace platform {

class NewTypeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewTypeDialog(const QStringList& names, QWidget* parent = nullptr);
  // The chosen line; -1 when none is selected.
  int Chosen() const;
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};

}  // namespace platform
