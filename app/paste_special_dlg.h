// Edit/Paste Special...: chooses the form in which the clipboard's text is pasted, formatted
// (rich text) or as plain text.
#pragma once

#include <QDialog>

class QListWidget;
class QMimeData;

class CPasteSpecialDlg : public QDialog {
  Q_OBJECT
 public:
  enum Form { kFormatted, kPlain };
  // The forms that the clipboard's data offers, formatted first.
  explicit CPasteSpecialDlg(const QMimeData* data, QWidget* parent = nullptr);
  Form Chosen() const;
  QListWidget* Forms() const { return forms_; }

 private:
  QListWidget* forms_;
};
