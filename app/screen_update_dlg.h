// "Screen Update Period": the time between screen updates while the real 9S12 runs, from no
// updates at position 1 to every 0.5 sec at position 7.
#pragma once

#include "app/sim_speed_dlg.h"

class CUpdatePeriodDlg : public CSliderPositionDlg {
  Q_OBJECT
 public:
  explicit CUpdatePeriodDlg(QWidget* parent = nullptr);
};
