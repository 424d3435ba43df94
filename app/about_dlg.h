// Help/About Murgo: the program's name, version and pictures.
#pragma once

#include <QDialog>

inline constexpr const char* kAboutTitle = "About Murgo";
inline constexpr const char* kAboutVersionLine = "Murgo Version 1.37";
inline constexpr const char* kAboutRealModeLine = "Murgo, with Real 9S12 mode";

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};
