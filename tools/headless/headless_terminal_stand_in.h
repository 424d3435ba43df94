// murgo-headless shows the terminal in its --terminal file only. An I/O file with a terminal
// opens the terminal window when none is open, and the desktop makes "TheCRT.RTF" in the working
// folder for it; while this stand-in (a terminal window without a view) is open, no such file is
// written. What the program sends to it goes nowhere; a --terminal window registered later takes
// its place.
#pragma once

#include "assembler/murgo_doc.h"
#include "output/window_roles.h"

class TerminalStandIn {
 public:
  TerminalStandIn() {
    if (GetTerminalDoc() != nullptr) return;
    RegisterTerminalView(&doc_);
    registered_ = true;
  }
  ~TerminalStandIn() {
    if (registered_) UnregisterTerminalView(&doc_);
  }
  TerminalStandIn(const TerminalStandIn&) = delete;
  TerminalStandIn& operator=(const TerminalStandIn&) = delete;

 private:
  CMurgoDoc doc_;
  bool registered_ = false;
};
