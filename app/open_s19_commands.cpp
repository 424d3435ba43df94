// The Open S19 commands' dialogs: the file dialog and the Open S19 Mode dialog.
#include <QApplication>
#include <QFileDialog>

#include "app/open_s19.h"
#include "app/open_s19_mode_dlg.h"
#include "app/uc_doc.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "platform/letter_case.h"
#include "platform/message_box.h"

namespace {

// The open-file dialog; only an existing file in an existing folder can be chosen.
std::string AskForS19File() {
  // Cancelling gives a null QString, which becomes an empty string here; OnOpenS19 takes that as
  // no choice.
  return QFileDialog::getOpenFileName(
             QApplication::activeWindow(), QString::fromUtf8(kOpenS19Title), QString(),
             QStringLiteral("Object Files (*.s19 *.S19 *.sx *.SX);;All Files (*)"))
      .toStdString();
}

}  // namespace

void OnOpenS19(CUCDoc& doc) {
  // A chooser set on the document replaces the dialog, and an empty result from it counts as a
  // cancel too.
  const std::string chosen = doc.ChooseS19File ? doc.ChooseS19File() : AskForS19File();
  if (chosen.empty()) return;
  // The path is stored before the load starts, so that OnOpenS19Again can use it without asking. A
  // cancelled choice has returned above and leaves the earlier path in place.
  doc.LastS19File = chosen;
  LoadS19File(doc, doc.LastS19File);
}

void OnOpenS19Again(CUCDoc& doc) {
  // With no file chosen yet there is nothing to repeat, so the command asks for one.
  if (doc.LastS19File.empty()) {
    OnOpenS19(doc);
    return;
  }
  LoadS19File(doc, doc.LastS19File);
}

namespace {

// An empty text has no delimiter and passes, which lets a blank extension through.
bool HasDelimiter(const std::string& text) {
  for (char c : text) {
    if (c == '\0' || c == '\r' || c == '\n' || c == ':' || c == ' ' || c == '\t') return true;
  }
  return false;
}

void Warn(const char* text) {
  platform::ShowMessageBox(text, platform::kMbOk | platform::kMbIconExclamation);
}

}  // namespace

void FillOpenS19Mode(CUCDoc& doc, COpenS19ModeDlg& dlg) {
  // This must come before the settings are read below: AbsoluteAddresses then shows 1 whenever the
  // Metrowerks import is on.
  if (doc.ImportMetrowerksListings) SetListingAbsoluteAddresses(1);
  dlg.MapExtension = GetMapExtension();
  dlg.MapPrimarySearch = GetMapPrimarySearchString();
  dlg.MapSecondarySearch = GetMapSecondarySearchString();
  dlg.MapAddressColumn = GetMapAddressColumn();
  dlg.MapSymbolColumn = GetMapSymbolColumn();
  dlg.ListingExtension = GetListingExtension();
  dlg.AbsoluteAddresses = GetListingAbsoluteAddresses();
  dlg.ImportMetrowerks = doc.ImportMetrowerksListings;
  dlg.CAddressColumn = GetListingAddressColumn();
  dlg.CLabelColumn = GetListingLabelColumn();
  dlg.AsmAddressColumn = GetAsmListingAddressColumn();
  dlg.AsmLabelColumn = GetAsmListingLabelColumn();
  dlg.CListingNames = doc.CListingNames;
  dlg.AsmListingNames = doc.AsmListingNames;
}

void ApplyOpenS19Mode(CUCDoc& doc, const COpenS19ModeDlg& dlg) {
  // The document counts as modified after OK even if the values are unchanged or some are refused
  // below.
  doc.SetModifiedFlag(true);
  const std::string listing = platform::UpperCase(dlg.ListingExtension);
  // A refused extension leaves the earlier one in force, and the remaining fields are still
  // applied.
  if (listing.size() > 3) {
    Warn(kExtensionTooLongLst);
  } else if (HasDelimiter(listing)) {
    Warn(kIrregularExtensionLst);
  } else {
    SetListingExtension(listing);
  }
  // The label column must lie at least 5 to the right of the address column: 2 and 7 pass (6 < 7),
  // 2 and 6 do not. On failure both are replaced, so that a valid pair is always set.
  if (dlg.CAddressColumn + 4 < dlg.CLabelColumn) {
    SetListingAddressColumn(dlg.CAddressColumn);
    SetListingLabelColumn(dlg.CLabelColumn);
  } else {
    Warn(kListingColumnsOrder);
    SetListingAddressColumn(2);
    SetListingLabelColumn(16);
  }
  const std::string map = platform::UpperCase(dlg.MapExtension);
  if (map.size() > 3) {
    // Too long an extension keeps the earlier one, while a missing search string below clears it
    // and so turns the map off.
    Warn(kExtensionTooLongMap);
  } else if (!map.empty() && dlg.MapPrimarySearch.empty() && dlg.MapSecondarySearch.empty()) {
    Warn(kMapNeedsSearchString);
    SetMapExtension("");
  } else {
    SetMapExtension(map);
  }
  SetMapAddressColumn(dlg.MapAddressColumn);
  SetMapSymbolColumn(dlg.MapSymbolColumn);
  // The search strings and columns are stored even when the extension was refused.
  SetMapPrimarySearchString(dlg.MapPrimarySearch);
  SetMapSecondarySearchString(dlg.MapSecondarySearch);
  doc.ImportMetrowerksListings = dlg.ImportMetrowerks;
  doc.CListingNames = dlg.CListingNames;
  // The Metrowerks import overrides the radio buttons' choice, using the check box as it stood at
  // OK.
  SetListingAbsoluteAddresses(dlg.ImportMetrowerks ? 1 : dlg.AbsoluteAddresses);
  // The same distance rule as for C listings, with 5 and 32 as the fallback pair.
  if (dlg.AsmAddressColumn + 4 < dlg.AsmLabelColumn) {
    SetAsmListingAddressColumn(dlg.AsmAddressColumn);
    SetAsmListingLabelColumn(dlg.AsmLabelColumn);
  } else {
    Warn(kAsmListingColumnsOrder);
    SetAsmListingAddressColumn(5);
    SetAsmListingLabelColumn(32);
  }
  doc.AsmListingNames = dlg.AsmListingNames;
}

void OnOpenS19Mode(CUCDoc& doc) {
  COpenS19ModeDlg dlg(QApplication::activeWindow());
  // The members must be filled before DoModal, because OnInitDialog copies them into the controls.
  FillOpenS19Mode(doc, dlg);
  if (dlg.DoModal() == QDialog::Accepted) ApplyOpenS19Mode(doc, dlg);
}
