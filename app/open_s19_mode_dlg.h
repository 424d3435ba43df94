// "Open S19 Mode": which listing and map files of an outside tool Open S19 reads, and their
// columns and search strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/validated_dialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The public members carry the dialog's data: the caller fills them before the dialog opens and
// reads them after it is accepted. The private pointers are the matching controls, created in the
// constructor and owned by Qt's parent tree, so nothing here deletes them.
class COpenS19ModeDlg : public CValidatedDialog {
  Q_OBJECT
 public:
  explicit COpenS19ModeDlg(QWidget* parent = nullptr);
  void OnInitDialog() override;
  bool SaveAndValidate() override;

  std::string MapExtension;
  std::string MapPrimarySearch;
  std::string MapSecondarySearch;
  // Columns count from 0, and SaveAndValidate accepts 0..100.
  std::uint32_t MapAddressColumn = 0;
  std::uint32_t MapSymbolColumn = 0;
  std::string ListingExtension;
  // 1 for absolute, 0 for relative; any value above 0 selects the absolute button at opening.
  std::uint32_t AbsoluteAddresses = 0;
  std::uint32_t ImportMetrowerks = 0;
  std::uint32_t CAddressColumn = 0;
  std::uint32_t CLabelColumn = 0;
  std::uint32_t AsmAddressColumn = 0;
  std::uint32_t AsmLabelColumn = 0;
  std::array<std::string, 8> CListingNames;
  std::array<std::string, 6> AsmListingNames;

  QRadioButton* AbsoluteButton() const { return absolute_; }
  QRadioButton* RelativeButton() const { return relative_; }
  QLineEdit* ListingExtensionEdit() const { return listingExtension_; }

 private:
  void OnRelative();
  QLineEdit* mapExtension_;
  QLineEdit* mapPrimary_;
  QLineEdit* mapSecondary_;
  QLineEdit* mapAddress_;
  QLineEdit* mapSymbol_;
  QLineEdit* listingExtension_;
  QRadioButton* absolute_;
  QRadioButton* relative_;
  QCheckBox* metrowerks_;
  QLineEdit* cAddress_;
  QLineEdit* cLabel_;
  QLineEdit* asmAddress_;
  QLineEdit* asmLabel_;
  // Must be as long as CListingNames, and asmNames_ as long as AsmListingNames, because they are
  // copied index by index.
  std::array<QLineEdit*, 8> cNames_{};
  std::array<QLineEdit*, 6> asmNames_{};
  bool metrowerksAtOpening_ = false;
};
