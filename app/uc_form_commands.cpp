// CUCView: the form's own commands: the clipboard on the focused field, help on each control,
// and the pop-up menu.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "app/control_help.h"
#include "app/popup_menus.h"
#include "app/print_support.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "platform/command_ids.h"
#include "platform/help_topics.h"

namespace {

// The fields in the order the clipboard commands look at them.
constexpr std::array<unsigned, 4> kFocusOrder = {ucform::kAddressEdit, ucform::kDataEdit,
                                                 ucform::kFormatEdit, ucform::kBreakEdit};

bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

}  // namespace

void CUCView::AddCommands() {
  using platform::CommandUpdate;
  auto focusedNotEmpty = [this](CommandUpdate& u) {
    const unsigned field = FocusedField();
    u.Enable(field && !Edit(field)->text().isEmpty());
  };
  AddCommand(
      cmd::kEditCopy, [this](unsigned) { OnCopy(); }, focusedNotEmpty);
  AddCommand(
      cmd::kEditCut, [this](unsigned) { OnCut(); }, focusedNotEmpty);
  AddCommand(
      cmd::kEditPaste, [this](unsigned) { OnPaste(); },
      [this](CommandUpdate& u) { u.Enable(FocusedField() && ClipboardHasText()); });
  AddCommand(cmd::kFormPopupHelp, [](unsigned) { platform::ShowHelpTopic(kFormHelpTopic); });
  auto paint = [this](QPainter& painter, QPrinter& printer) { return PaintPage(painter, printer); };
  AddCommand(cmd::kFilePrint,
             [this, paint](unsigned) { PrintWithDialog(this, doc_->GetTitle(), paint); });
  AddCommand(cmd::kFilePrintPreview, [this, paint](unsigned) { PrintPreview(this, paint); });
  AddUpdate(cmd::kPageSetup, [](CommandUpdate& u) { u.Enable(false); });
  controlHelp_ = new ControlHelp(this, FormControlTopics(), false);
  WatchFieldFocus();
}

void CUCView::WatchFieldFocus() {
  for (unsigned id : kFocusOrder) {
    Edit(id)->installEventFilter(this);
    // A right click on a field opens the form's menu, not the field's own.
    Edit(id)->setContextMenuPolicy(Qt::NoContextMenu);
  }
}

bool CUCView::eventFilter(QObject* watched, QEvent* event) {
  for (std::size_t i = 0; i < kFocusOrder.size(); ++i) {
    if (watched != Edit(kFocusOrder[i])) continue;
    if (event->type() == QEvent::FocusIn) {
      FocusFlags[i] = 1;
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      // The pop-up menu takes the focus for a moment; its commands still act on the field.
      FocusFlags[i] = 0;
    }
  }
  return QWidget::eventFilter(watched, event);
}

unsigned CUCView::FocusedField() const {
  for (std::size_t i = 0; i < kFocusOrder.size(); ++i)
    if (FocusFlags[i]) return kFocusOrder[i];
  return 0;
}

void CUCView::OnCopy() {
  const unsigned field = FocusedField();
  if (!field || Edit(field)->text().isEmpty()) return;
  QApplication::clipboard()->setText(Edit(field)->text());
}

void CUCView::OnCut() {
  const unsigned field = FocusedField();
  if (!field || Edit(field)->text().isEmpty()) return;
  QApplication::clipboard()->setText(Edit(field)->text());
  Edit(field)->clear();
}

void CUCView::OnPaste() {
  if (!ClipboardHasText()) return;
  const QString text = QApplication::clipboard()->text().left(kPasteLimit);
  // Every focused field takes the text.
  for (std::size_t i = 0; i < kFocusOrder.size(); ++i)
    if (FocusFlags[i]) Edit(kFocusOrder[i])->setText(text);
}

bool CUCView::OnControlHelp() { return controlHelp_->HelpOnFocus(); }

bool CUCView::OnCommand(unsigned id) {
  // F1 on a control with a topic opens it; elsewhere the main window's help.
  if (id == cmd::kHelp && OnControlHelp()) return true;
  return platform::CommandTarget::OnCommand(id);
}

std::unique_ptr<QMenu> CUCView::BuildContextMenu() {
  return BuildPopupMenu(this, kIdrFormPopup, {this, doc_});
}

void CUCView::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu = BuildContextMenu();
  menu->exec(
      PopupPosition(this, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard));
}

bool CUCView::PaintPage(QPainter& painter, QPrinter& printer) {
  return PrintWidgetPage(painter, printer, *page_, doc_->GetTitle());
}

bool CUCView::PrintToPdf(const std::string& path) {
  return PrintToPdfFile(
      path, [this](QPainter& painter, QPrinter& printer) { return PaintPage(painter, printer); });
}
