// A fresh engine, a temporary current directory and a profile file in it, for tests of the
// whole application. Windows are offscreen; pictures of them go to the build directory.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/murgo_app.h"
#include "platform/command_target.h"
#include "platform/document.h"
#include "platform/help_topics.h"
#include "platform/message_box.h"

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the profile file before start-up.
  void WriteProfile(const std::string& text);
  // Starts the application (no splash unless asked for) on the board link given, or on the
  // program's own.
  CMurgoApp& Start(bool splash = false, std::unique_ptr<BoardLinkPort> board = nullptr);
  // Closes the main frame and runs the exit; returns the profile file's text with "\n" lines.
  std::string Exit();

  std::string ReadFile(const std::filesystem::path& path) const;
  // Saves a picture of the widget as <name>.png in the build directory; returns its path.
  std::filesystem::path SavePicture(QWidget* widget, const std::string& name) const;
  // Makes the first window of the document the active one; its view widget (null without one).
  QWidget* ActivateWindowOf(platform::Document* doc);
  // Processes pending events for the given time.
  static void Pump(int ms = 0);
  // The main frame's command binding: the menu state of a command, and the command run.
  platform::CommandUpdate Query(unsigned id);
  bool Execute(unsigned id);
  // The titles of the menu bar's menus.
  QStringList MenuTitles();

  std::filesystem::path dir_;
  std::filesystem::path profilePath_;
  std::filesystem::path previousDir_;
  std::unique_ptr<CMurgoApp> app_;
  std::unique_ptr<platform::CapturedMessageBoxes> boxes_;
  std::unique_ptr<platform::CapturedHelp> help_;
};
