/*
 * Runs the whole application inside a private temporary directory and drives it through its main
 * frame. SetUp moves the process into that directory and starts capturing message boxes and help;
 * a test may then write a profile, and must call Start before Exit, Query, Execute or MenuTitles,
 * which use app_ unchecked. Exit reads back the profile that the application leaves. TearDown
 * undoes all this in reverse, with the application going first.
 */
#include "tests/app/support/app_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <fstream>
#include <sstream>

#include "app/main_frame.h"
#include "engine/engine_state.h"
#include "platform/widgets/mdi_doc_manager.h"

void AppFixture::SetUp() {
  ResetEngineState();
  // Taken before the directory changes, because TearDown returns here and SavePicture writes here.
  previousDir_ = std::filesystem::current_path();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite, test and process id together keep tests that run at the same time in separate
  // directories.
  dir_ = std::filesystem::temp_directory_path() /
         ("murgo_app_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
          std::to_string(::getpid()));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
  profilePath_ = dir_ / "Murgo.ini";
  boxes_ = std::make_unique<platform::CapturedMessageBoxes>();
  help_ = std::make_unique<platform::CapturedHelp>();
}

void AppFixture::TearDown() {
  // The application is destroyed and its pending events are processed while the captures are still
  // in place, so a late message box or help call is still caught.
  app_.reset();
  Pump();
  help_.reset();
  boxes_.reset();
  // Leave the directory before it is deleted; some platforms refuse to remove the current one.
  std::filesystem::current_path(previousDir_);
  std::filesystem::remove_all(dir_);
}

void AppFixture::WriteProfile(const std::string& text) {
  std::ofstream(profilePath_, std::ios::binary) << text;
}

CMurgoApp& AppFixture::Start(bool splash, std::unique_ptr<BoardLinkPort> board) {
  app_ = std::make_unique<CMurgoApp>(profilePath_, std::move(board));
  std::vector<std::string> arguments;
  if (!splash) arguments.push_back("-nosplash");
  EXPECT_TRUE(app_->InitInstance(arguments));
  Pump();
  return *app_;
}

std::string AppFixture::Exit() {
  app_->MainFrame()->close();
  // app_ itself stays alive after this, until TearDown resets it.
  app_->ExitInstance();
  std::string text = ReadFile(profilePath_);
  std::string lines;
  for (char c : text)
    if (c != '\r') lines += c;
  return lines;
}

std::string AppFixture::ReadFile(const std::filesystem::path& path) const {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::filesystem::path AppFixture::SavePicture(QWidget* widget, const std::string& name) const {
  const std::filesystem::path path = previousDir_ / (name + ".png");
  widget->grab().save(QString::fromStdString(path.string()));
  return path;
}

// Null also comes back when the document is not a FileDocument or the application has not been
// started.
QWidget* AppFixture::ActivateWindowOf(platform::Document* doc) {
  auto* file = dynamic_cast<platform::FileDocument*>(doc);
  platform::MdiDocManager* manager = app_ ? app_->DocManager() : nullptr;
  if (!file || !manager) return nullptr;
  const std::vector<platform::ChildFrame*> frames = manager->FramesOf(file);
  if (frames.empty()) return nullptr;
  manager->Area()->setActiveSubWindow(frames.front());
  Pump();
  return frames.front()->ViewWidget();
}

void AppFixture::Pump(int ms) {
  QElapsedTimer timer;
  timer.start();
  // The test comes after the body, so even Pump(0) processes events once.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (timer.elapsed() < ms);
}

platform::CommandUpdate AppFixture::Query(unsigned id) {
  return app_->MainFrame()->Binder()->Query(id);
}

bool AppFixture::Execute(unsigned id) { return app_->MainFrame()->Binder()->Execute(id); }

QStringList AppFixture::MenuTitles() {
  QStringList titles;
  for (QAction* action : app_->MainFrame()->menuBar()->actions()) titles << action->text();
  return titles;
}
