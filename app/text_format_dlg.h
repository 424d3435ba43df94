// "Assembly Text Format": the colour of each token class of the source colouring and the
// effects of the comment and illegal classes.
#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "platform/char_format.h"

class QCheckBox;
class QPushButton;

class CAsmTextFormatDlg : public QDialog {
  Q_OBJECT
 public:
  // Colour members in the token order Normal, Comment, Label, Number, Illegal Number, PseudoOp,
  // Opcode, Illegal Opcode, String, Illegal String.
  enum ColorIndex {
    kNormal,
    kComment,
    kLabel,
    kNumber,
    kIllegalNumber,
    kPseudoOp,
    kOpcode,
    kIllegalOpcode,
    kString,
    kIllegalString
  };

  explicit CAsmTextFormatDlg(QWidget* parent = nullptr);
  void OnInitDialog();
  void SaveAndValidate();
  int DoModal();
  void accept() override;

  // The system colour dialog; replaced in tests. Empty when cancelled.
  std::function<std::optional<QColor>(const QColor&)> ChooseColor;
  // The colour button of a class opens the chooser; its OK stores the colour at once.
  void OnColorButton(ColorIndex index);

  std::array<platform::ColorRef, 10> Colors{};
  bool CommentBold = false, CommentItalic = false;
  bool IllegalNumberBold = false, IllegalNumberItalic = false, IllegalNumberStrikeout = false;
  bool IllegalStringBold = false, IllegalStringItalic = false, IllegalStringStrikeout = false;
  bool IllegalOpcodeBold = false, IllegalOpcodeItalic = false, IllegalOpcodeStrikeout = false;

 private:
  void ShowColor(ColorIndex index);
  std::array<QPushButton*, 10> colorButtons_{};
  std::array<QCheckBox*, 11> effects_{};
  std::array<bool*, 11> effectMembers_{};
};
