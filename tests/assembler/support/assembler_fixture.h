// Shared set-up of the assembler tests: a fresh engine and assembler per case, and program
// documents whose first view is a rich-text window holding a given text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "assembler/murgo_doc.h"
#include "platform/rich_edit_view.h"

class AssemblerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// A program document with its rich-text view; the view holds text (lines separated by "\n").
struct TextWindow {
  explicit TextWindow(std::string_view text = "");
  std::string Text() const { return view.GetText(); }

  CMurgoDoc doc;
  platform::RichEditView view;
};
