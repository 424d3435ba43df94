/*
 * Builds a tabbed dialog over a draft that the caller owns. The constructor makes one form per
 * entry of kIoSheetOrder, lets BuildAttachPage bind it to the draft and then loads it. Pressing OK
 * runs the other way: accept() has the forms write back in tab order and closes the dialog only if
 * each succeeds. The page bindings keep references into the draft, so it must outlive the sheet.
 */
#include "iodevices/attach_sheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/family_record.h"
#include "iodevices/attach_page_form.h"
#include "platform/message_box.h"
#include "platform/widgets/dialog_runner.h"

void BuildAttachPage(AttachPageForm* form, IoDeviceKind kind, SheetPages& pages);

std::string AttachSheetTitle(std::uint32_t family) {
  return FamilyRecordOf(family).attachSheetTitle;
}

AttachSheet::AttachSheet(SheetPages& pages, IoDeviceKind first, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The command's page first, then the others in their order, from the top after the last.
  const auto start = static_cast<std::size_t>(DescriptorOf(first).sheetTab);
  for (std::size_t k = 0; k < kIoSheetOrder.size(); ++k) {
    const IoDeviceKind kind = kIoSheetOrder[(start + k) % kIoSheetOrder.size()];
    auto* form = new AttachPageForm(tabs_);
    BuildAttachPage(form, kind, pages);
    // The load handlers are registered while the page is built, so loading has to come after
    // BuildAttachPage.
    form->Load();
    // Indexed by kind and not by tab position, so Page() finds the form whichever page came first.
    forms_[static_cast<std::size_t>(kind)] = form;
    tabs_->addTab(form, DescriptorOf(kind).caption);
  }
}

std::vector<std::string> AttachSheet::TabCaptions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < tabs_->count(); ++i) captions.push_back(tabs_->tabText(i).toStdString());
  return captions;
}

AttachPageForm* AttachSheet::Page(IoDeviceKind kind) const {
  return forms_[static_cast<std::size_t>(kind)];
}

void AttachSheet::ShowPage(IoDeviceKind kind) { tabs_->setCurrentWidget(Page(kind)); }

void AttachSheet::accept() {
  for (int i = 0; i < tabs_->count(); ++i) {
    // The cast holds because the constructor adds nothing but AttachPageForm tabs.
    auto* form = static_cast<AttachPageForm*>(tabs_->widget(i));
    QString message;
    // Pages before the failing one have already written to the draft by then; the next OK stores
    // them again.
    if (!form->Store(message)) {
      tabs_->setCurrentIndex(i);
      platform::ShowMessageBox(message.toStdString(), platform::kMbOk | platform::kMbIconExclamation);
      return;
    }
  }
  QDialog::accept();
}

AttachSheetRunner SetAttachSheetRunner(AttachSheetRunner runner) {
  return platform::DialogRunner<AttachSheet>::Set(std::move(runner));
}

bool RunAttachSheet(AttachSheet& sheet) { return platform::DialogRunner<AttachSheet>::Run(sheet); }
