// "Simulation Speed" and "Screen Update Period": one seven-position slider each. The dialog
// keeps the position only; what each position stands for is the command's business.
#pragma once

#include <QDialog>
#include <array>

class QSlider;

inline constexpr int kSpeedSliderId = 1040;

class CSliderPositionDlg : public QDialog {
  Q_OBJECT
 public:
  // Labels under the ticks from position 1 to 7, the words at the two ends and the heading.
  struct Texts {
    const char* title;
    const char* heading;
    std::array<const char*, 7> tickLabels;
    const char* leftEnd;
    const char* rightEnd;
  };
  CSliderPositionDlg(const Texts& texts, QWidget* parent);

  void OnInitDialog();
  int DoModal();
  void accept() override;

  int Position = 1;  // 1..7
  QSlider* Slider() const { return slider_; }

 private:
  QSlider* slider_;
};

// Number of instructions per screen update: 1000 at position 1 ("Fast") to 1 at 7 ("Slow").
class CSpeedDlg : public CSliderPositionDlg {
  Q_OBJECT
 public:
  explicit CSpeedDlg(QWidget* parent = nullptr);
};
