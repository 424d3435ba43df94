/*
 * Builds the Open S19 Mode dialog and moves its values between the public members and the Qt
 * controls. The constructor creates the controls, OnInitDialog loads them from the members, and
 * SaveAndValidate copies them back once the six column numbers have passed their range check. The
 * radio buttons work differently: their click handlers write AbsoluteAddresses straight away.
 * Rules that join several fields, such as the distance between two columns, are left to
 * ApplyOpenS19Mode.
 */
#include "app/open_s19_mode_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialog_fields.h"

namespace {

// The edit starts without a parent; the layout it is added to hands it to the enclosing widget,
// which then owns it. The length limit also cuts text set by code, so a longer stored value
// appears shortened and is saved that way on OK.
QLineEdit* TextEdit(int maxLength) {
  auto* edit = new QLineEdit;
  // The framework's length check: longer input cannot be typed.
  edit->setMaxLength(maxLength);
  return edit;
}

// Only the width is limited here; SaveAndValidate checks the number itself.
QLineEdit* NumberEdit() {
  auto* edit = new QLineEdit;
  edit->setMaximumWidth(50);
  return edit;
}

}  // namespace

COpenS19ModeDlg::COpenS19ModeDlg(QWidget* parent) : CValidatedDialog(parent) {
  setWindowTitle("Open S19 Mode");
  auto* layout = new QGridLayout(this);

  auto* map = new QGroupBox("Import Symbol Table from the Map file");
  auto* mapForm = new QFormLayout(map);
  // Three characters is also the limit that ApplyOpenS19Mode enforces, so the two must change
  // together.
  mapExtension_ = TextEdit(3);
  mapPrimary_ = TextEdit(40);
  mapSecondary_ = TextEdit(40);
  mapAddress_ = NumberEdit();
  mapSymbol_ = NumberEdit();
  mapForm->addRow("Map filename extension", mapExtension_);
  mapForm->addRow(new QLabel("blank\nmeans\nno map."));
  mapForm->addRow("Search String", mapPrimary_);
  mapForm->addRow("Search String", mapSecondary_);
  mapForm->addRow(new QLabel("Symbols begin in line after Search Strings"));
  mapForm->addRow("Address Column", mapAddress_);
  mapForm->addRow("Symbol Column", mapSymbol_);
  mapForm->addRow(new QLabel("0 means\nfirst\ncolumn."));
  layout->addWidget(map, 0, 0);

  auto* listing = new QGroupBox("Listing File Parameters");
  auto* listingLayout = new QVBoxLayout(listing);
  auto* extensionRow = new QFormLayout;
  listingExtension_ = TextEdit(3);
  extensionRow->addRow("Listing filename extension", listingExtension_);
  extensionRow->addRow(new QLabel("blank means\nno listing."));
  listingLayout->addLayout(extensionRow);
  absolute_ = new QRadioButton("Address Field contains absolute addresses");
  relative_ = new QRadioButton("Address Field contains relative addresses");
  // Both radio buttons get the same parent, which makes them exclusive: checking one unchecks the
  // other. OnInitDialog and OnRelative rely on this and set just one.
  listingLayout->addWidget(absolute_);
  listingLayout->addWidget(relative_);
  metrowerks_ = new QCheckBox("Import Metrowerks listing files");
  listingLayout->addWidget(metrowerks_);
  auto* columns = new QHBoxLayout;
  auto* cBox = new QGroupBox("C listings");
  auto* cForm = new QFormLayout(cBox);
  cAddress_ = NumberEdit();
  cLabel_ = NumberEdit();
  cForm->addRow("Address Column", cAddress_);
  cForm->addRow("Label Column", cLabel_);
  auto* asmBox = new QGroupBox("Assembly listings");
  auto* asmForm = new QFormLayout(asmBox);
  asmAddress_ = NumberEdit();
  asmLabel_ = NumberEdit();
  asmForm->addRow("Address Column", asmAddress_);
  asmForm->addRow("Label Column", asmLabel_);
  columns->addWidget(cBox);
  columns->addWidget(asmBox);
  listingLayout->addLayout(columns);
  layout->addWidget(listing, 0, 1);

  auto* cNames = new QGroupBox("Metrowerks C Listing Files");
  auto* cNamesLayout = new QGridLayout(cNames);
  // The names fill two columns row by row: index 5 goes to row 5 / 2 = 2, column 5 % 2 = 1.
  for (std::size_t i = 0; i < cNames_.size(); ++i) {
    cNames_[i] = TextEdit(25);
    cNamesLayout->addWidget(cNames_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  layout->addWidget(cNames, 1, 0);
  auto* asmNames = new QGroupBox("Metrowerks Assembly Listing Files");
  auto* asmNamesLayout = new QGridLayout(asmNames);
  // The same row-by-row order, so six names take three rows.
  for (std::size_t i = 0; i < asmNames_.size(); ++i) {
    asmNames_[i] = TextEdit(25);
    asmNamesLayout->addWidget(asmNames_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  layout->addWidget(asmNames, 1, 1);

  // The clicked signal answers the user alone. The setChecked calls in OnInitDialog and OnRelative
  // do not emit it, so they never run these handlers.
  connect(absolute_, &QRadioButton::clicked, this, [this] { AbsoluteAddresses = 1; });
  connect(relative_, &QRadioButton::clicked, this, [this] { OnRelative(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &COpenS19ModeDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &COpenS19ModeDlg::reject);
  // The buttons span both columns below the four groups.
  layout->addWidget(buttons, 2, 0, 1, 2);
}

void COpenS19ModeDlg::OnRelative() {
  // Metrowerks listings hold absolute addresses: the choice snaps back.
  if (metrowerksAtOpening_) {
    AbsoluteAddresses = 1;
    // Qt has already checked the relative button by the time the click arrives, so the display
    // must be turned back along with the value.
    absolute_->setChecked(true);
    return;
  }
  AbsoluteAddresses = 0;
}

void COpenS19ModeDlg::OnInitDialog() {
  auto text = [](const std::string& s) { return QString::fromStdString(s); };
  mapExtension_->setText(text(MapExtension));
  mapPrimary_->setText(text(MapPrimarySearch));
  mapSecondary_->setText(text(MapSecondarySearch));
  mapAddress_->setText(QString::number(MapAddressColumn));
  mapSymbol_->setText(QString::number(MapSymbolColumn));
  listingExtension_->setText(text(ListingExtension));
  (AbsoluteAddresses > 0 ? absolute_ : relative_)->setChecked(true);
  // Taken once, at opening, for OnRelative; any nonzero value counts as on.
  metrowerksAtOpening_ = ImportMetrowerks != 0;
  metrowerks_->setChecked(ImportMetrowerks);
  cAddress_->setText(QString::number(CAddressColumn));
  cLabel_->setText(QString::number(CLabelColumn));
  asmAddress_->setText(QString::number(AsmAddressColumn));
  asmLabel_->setText(QString::number(AsmLabelColumn));
  // The loop runs over the controls and indexes the names with the same number, so both arrays
  // must keep equal lengths.
  for (std::size_t i = 0; i < cNames_.size(); ++i) cNames_[i]->setText(text(CListingNames[i]));
  for (std::size_t i = 0; i < asmNames_.size(); ++i)
    asmNames_[i]->setText(text(AsmListingNames[i]));
}

bool COpenS19ModeDlg::SaveAndValidate() {
  // The numbers go into locals first: if one is refused, no member has changed yet.
  std::uint32_t mapAddress = 0, mapSymbol = 0, cAddress = 0, cLabel = 0, asmAddress = 0,
                asmLabel = 0;
  // Each column must lie in 0..100. The checks stop at the first one that fails, so later fields
  // are not looked at until it is corrected.
  if (!ExchangeUnsigned(mapAddress_, 0, 100, mapAddress) ||
      !ExchangeUnsigned(mapSymbol_, 0, 100, mapSymbol) ||
      !ExchangeUnsigned(cAddress_, 0, 100, cAddress) ||
      !ExchangeUnsigned(cLabel_, 0, 100, cLabel) ||
      !ExchangeUnsigned(asmAddress_, 0, 100, asmAddress) ||
      !ExchangeUnsigned(asmLabel_, 0, 100, asmLabel))
    return false;
  auto text = [](QLineEdit* edit) { return edit->text().toStdString(); };
  // From here on nothing can be refused. AbsoluteAddresses is not among the copies, as the radio
  // handlers keep it current.
  MapExtension = text(mapExtension_);
  MapPrimarySearch = text(mapPrimary_);
  MapSecondarySearch = text(mapSecondary_);
  MapAddressColumn = mapAddress;
  MapSymbolColumn = mapSymbol;
  ListingExtension = text(listingExtension_);
  // The check state is stored as 1 or 0.
  ImportMetrowerks = metrowerks_->isChecked();
  CAddressColumn = cAddress;
  CLabelColumn = cLabel;
  AsmAddressColumn = asmAddress;
  AsmLabelColumn = asmLabel;
  for (std::size_t i = 0; i < cNames_.size(); ++i) CListingNames[i] = text(cNames_[i]);
  for (std::size_t i = 0; i < asmNames_.size(); ++i) AsmListingNames[i] = text(asmNames_[i]);
  return true;
}
