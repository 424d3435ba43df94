#include "app/screen_update_dlg.h"

namespace {

// The labels follow the values the positions stand for: never at 1, then from every 5 sec
// down to every 0.5 sec.
constexpr CSliderPositionDlg::Texts kUpdatePeriodTexts = {
    "Screen Update Period",
    "Time between screen updates when running on the real 9S12",
    {"None", "5 sec", "4 sec", "3 sec", "2 sec", "1 sec", "0.5 sec"},
    "Less frequent updates",
    "More frequent updates",
};

}  // namespace

CUpdatePeriodDlg::CUpdatePeriodDlg(QWidget* parent)
    : CSliderPositionDlg(kUpdatePeriodTexts, parent) {}
