// The application object: start-up and shut-down in their fixed order, the profile settings,
// the selection of the simulated microcomputer, the idle hook, and the application's commands
// (File New/Open/Exit, recent files, About, Help topics, Processor, the mode switches and the
// board connection).
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/board_link_port.h"
#include "platform/command_target.h"
#include "platform/idle_hook.h"
#include "platform/ini_profile.h"

class CMainFrame;
class QWidget;

namespace platform {
class Document;
class HelpWindow;
class MdiDocManager;
class QtMessageBoxes;
}  // namespace platform

// The command line as the program reads it.
struct CCommandLineInfo {
  enum ShellCommand {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileNothing
  };
  bool showSplash = true;
  ShellCommand shellCommand = FileNew;
  std::string fileName;
  std::string printerName;
  std::string driverName;
  std::string portName;

  // Flags start with '-' or '/': "p", "pt" (then file, printer, driver, port); "nosplash",
  // "Embedding" and "Automation" turn the splash off; any other flag is passed over.
  static CCommandLineInfo Parse(const std::vector<std::string>& arguments);
};

struct PageMarginsTwips {
  int left = 1000, top = 1440, right = 1000, bottom = 1440;  // twips
};

inline constexpr const char* kLogFileName = "TheLog.RTF";
inline constexpr const char* kListFileName = "TheList.RTF";

// Document template resource ids.
inline constexpr unsigned kIdrUcType = 130;
inline constexpr unsigned kIdrIoType = 131;
inline constexpr unsigned kIdrPlotType = 132;
inline constexpr unsigned kIdrStackType = 133;
inline constexpr unsigned kIdrScopeType = 135;

class CMurgoApp : public QObject, public platform::CommandTarget {
  Q_OBJECT
 public:
  // The profile is read from and written to profilePath; the board link defaults to none.
  explicit CMurgoApp(std::filesystem::path profilePath,
                     std::unique_ptr<BoardLinkPort> board = nullptr);
  ~CMurgoApp() override;

  bool InitInstance(const std::vector<std::string>& arguments);
  int ExitInstance();

  void LoadSettings();
  void SaveSettings();
  void SelectMicrocomputer(std::uint32_t code);
  // Mode/Processor...: the dialog, then ApplyProcessorChoice on OK.
  void OnProcessor();
  void ApplyProcessorChoice(std::uint32_t code, std::uint32_t ePeriodNs);

  // The idle handler: true asks for another idle call.
  bool OnIdle(long idleCount);

  static void ResetLogFile();
  static void ResetListFile();
  // The printer selection named on the command line, in the device-names layout; empty when
  // the command line names no printer.
  std::vector<std::uint8_t> MakeDevNames() const;
  void NotifyPrinterChanged(bool update);
  static int PrinterChangedEventType();

  // The application's commands.
  void OnEditorOnly();
  void OnMirrorToAsm();
  void OnReal9S12();
  void OnConnect();
  void OnAppAbout();

  CMainFrame* MainFrame() const;
  platform::MdiDocManager* DocManager() const;
  BoardLinkPort& Board() { return *board_; }
  const CCommandLineInfo& CommandLine() const { return commandLine_; }
  const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  // The path first in the recent-file list; replaced (when given) leaves it: the window that
  // showed it shows path now.
  void AddToRecentFileList(const std::string& path, const std::string& replaced = {});

  std::vector<QWidget*> ProgramViews;
  PageMarginsTwips PageMargins;
  static constexpr int kMaxMruFiles = 16;  // the recent-file list's largest size
  int MruFileCount = 8;
  int MirrorToAsm = 0;
  int EditorOnly = 0;
  int MaximizeWindow = 1;

 protected:
  // Offers every event to the splash window first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RegisterTemplates();
  void OpenListingWindow();
  void OpenLogWindow();
  void CloseOutputDocument(platform::Document* doc);
  void AddCommands();
  void LoadRecentFileList();
  void SaveRecentFileList();

  std::filesystem::path profilePath_;
  platform::IniProfile profile_;
  std::unique_ptr<BoardLinkPort> board_;
  CCommandLineInfo commandLine_;
  QPointer<CMainFrame> mainFrame_;
  std::unique_ptr<platform::QtMessageBoxes> messageBoxes_;
  std::unique_ptr<platform::HelpWindow> help_;
  std::unique_ptr<platform::IdleHook> idleHook_;
  std::vector<std::string> recentFiles_;
};

// The one application object; null before it is made.
CMurgoApp* TheApp();
