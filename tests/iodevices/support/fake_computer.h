// The microcomputer document as the device windows see it: a document that takes Reset.
#pragma once

#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/document.h"

class FakeComputer : public platform::Document, public platform::CommandTarget {
 public:
  FakeComputer() {
    AddCommand(cmd::kReset, [this](unsigned) { ++resets; });
  }
  int resets = 0;
};
