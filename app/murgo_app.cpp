/*
 * Builds the application from its command line and profile, runs its start-up and shut-down, and
 * keeps the list of recently used files. InitInstance parses the arguments, loads the profile,
 * resets the engine and window registrations, makes the frame and only then adds the document
 * templates and opens the output windows, because those steps go through the frame's document
 * manager. After that, idle calls pass through OnIdle to the run loop. ExitInstance puts the
 * settings and recent files into the profile before writing it out, and the destructor takes the
 * frame down while the members it refers to still exist.
 */
#include "app/murgo_app.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "app/about_dlg.h"
#include "app/derivative_setup.h"
#include "app/help_pages.h"
#include "app/io_window.h"
#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/microcomputers.h"
#include "app/peripheral_defaults.h"
#include "app/plot_window.h"
#include "app/program_doc.h"
#include "app/program_edit_view.h"
#include "app/real_board_link.h"
#include "app/run_loop.h"
#include "app/scope_window.h"
#include "app/select_micro_dlg.h"
#include "app/splash_window.h"
#include "app/stack_doc.h"
#include "app/stack_view.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "assembler/symbol_table.h"
#include "engine/bus_cycles.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/editor_colors.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/doc_template.h"
#include "platform/file_document.h"
#include "platform/save_file.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/qt_services.h"

namespace {

// Set by the constructor and cleared by the destructor, so TheApp() is null outside the object's
// lifetime.
CMurgoApp* g_theApp = nullptr;

// Seven fields parted by newlines, the first of them empty; the fourth is the file filter's text
// and the fifth the extension. The field order has to stay, and the rows of kOtherTemplates follow
// the same layout.
constexpr const char* kProgramTemplateStrings =
    "\nMurgo\nProgram\nProgram Files (*.rtf)\n.RTF\nMurgo.Document\nMurgo Document";

struct TemplateRow {
  unsigned resourceId;
  const char* strings;
};
// The document types after the program's; their documents plug in as they are built.
constexpr TemplateRow kOtherTemplates[] = {
    {kIdrUcType,
     "\nMC68HCxx\nMicrocomputer\nMicrocomputer Files (*.uc)\n.UC\nMicrocomputer.Document\n"
     "Microcomputer Document"},
    {kIdrIoType,
     "\nIOdev\nI/O device\nI/O Device Files (*.io)\n.IO\nIOdevice.Document\nI/O Device Document"},
    {kIdrPlotType, "\nPlot\nPlot\nPlot Files (*.plt)\n.PLT\nPlot.Document\nPlot Document"},
    {kIdrStackType, "\nStack\nStack\nStack Files (*.stk)\n.STK\nStack.Document\nStack Document"},
    {kIdrScopeType,
     "\nScope\nOscilloscope\nOscilloscope Files (*.scp)\n.SCP\nOscilloscope.Document\n"
     "Oscilloscope Document"},
};

// Compares only what follows the last '/', and with exact letter case: "/tmp/TheLog.RTF" matches,
// "/tmp/thelog.rtf" does not.
bool IsOutputWindowName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name == kLogFileName || name == kListFileName || name == "TheCRT.RTF";
}

}  // namespace

CMurgoApp* TheApp() { return g_theApp; }

// Takes the arguments in one pass: flags are handled wherever they stand, the first other argument
// becomes the file name, and later ones count only as the names that follow the file after "pt".
CCommandLineInfo CCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
  CCommandLineInfo info;
  int printToLeft = 0;  // names still to come after "pt": printer, driver, port
  for (const std::string& argument : arguments) {
    // Flags start with '-' or, as on Windows, '/'; but an absolute path starts with '/' too, so
    // '/' makes a flag only of a flag's own name.
    const std::string name = argument.empty() ? std::string() : argument.substr(1);
    // This list decides between flag and path for a leading '/': "/p" is a flag, "/home/a.rtf" a
    // file. A new flag has to be added here as well as below, or its '/' form is taken for a file
    // name.
    const bool knownName = name == "pt" || name == "p" || name == "Embedding" ||
                           name == "Automation" || name == "nosplash";
    const bool flag = !argument.empty() && (argument[0] == '-' || (argument[0] == '/' && knownName));
    if (flag) {
      if (name == "pt") {
        info.shellCommand = FilePrintTo;
      } else if (name == "p") {
        info.shellCommand = FilePrint;
      } else if (name == "Embedding" || name == "Automation" || name == "nosplash") {
        info.showSplash = false;
      }
      continue;
    }
    if (info.fileName.empty()) {
      info.fileName = argument;
      // A bare file name means open, but a print command set by an earlier flag is kept.
      if (info.shellCommand == FileNew) info.shellCommand = FileOpen;
      // The count starts at the file name, so "pt" has to come before the file for the printer
      // names to be read.
      if (info.shellCommand == FilePrintTo) printToLeft = 3;
      continue;
    }
    // With "-pt a.rtf Laser drv LPT1" the count is 3 at "Laser", 2 at "drv" and 1 at "LPT1"; at 0
    // further arguments are dropped.
    if (printToLeft == 3) {
      info.printerName = argument;
    } else if (printToLeft == 2) {
      info.driverName = argument;
    } else if (printToLeft == 1) {
      info.portName = argument;
    }
    if (printToLeft > 0) --printToLeft;
  }
  return info;
}

// The profile is built from the member profilePath_, since the parameter has been moved from by
// then; this relies on profilePath_ being declared before profile_. A null board is replaced by a
// RealBoardLink, so Board() has an object to return.
CMurgoApp::CMurgoApp(std::filesystem::path profilePath, std::unique_ptr<BoardLinkPort> board)
    : profilePath_(std::move(profilePath)),
      profile_(profilePath_),
      board_(board ? std::move(board) : std::make_unique<RealBoardLink>()) {
  g_theApp = this;
  AddCommands();
}

CMurgoApp::~CMurgoApp() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  // The hook's callback uses this object and the frame, so it goes before either does.
  idleHook_.reset();
  // The frame holds a pointer to profile_ and callbacks that read recentFiles_, so it is deleted
  // here, ahead of the members. If it has already been destroyed, the QPointer is null and the
  // delete does nothing.
  delete mainFrame_.data();
  if (g_theApp == this) g_theApp = nullptr;
}

CMainFrame* CMurgoApp::MainFrame() const { return mainFrame_; }

// Null until InitInstance has made the frame, and again once the frame is gone.
platform::MdiDocManager* CMurgoApp::DocManager() const {
  return mainFrame_ ? mainFrame_->DocManager() : nullptr;
}

bool CMurgoApp::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the event here, so its receiver does not see it.
  if (CSplashWindow::SplashFilterMessage(event)) return true;
  return QObject::eventFilter(watched, event);
}

bool CMurgoApp::InitInstance(const std::vector<std::string>& arguments) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  commandLine_ = CCommandLineInfo::Parse(arguments);
  CSplashWindow::EnableSplash(commandLine_.showSplash);
  SetDefaultEditorColors();
  board_->SetComPort(0);
  LoadSettings();
  // Reads at most MruFileCount entries, so that count must have its final value by now.
  LoadRecentFileList();

  SetReal9S12Mode(0);
  board_->SetBoardTimeout(kStartupBoardTimeoutMs);
  SetShowLinkTraffic(1);
  UnregisterUCDoc(nullptr);
  ReleaseS19Target(nullptr);
  InitOpenSourceList();
  UnregisterIODoc(nullptr);
  UnregisterPlotDoc(nullptr);
  UnregisterStackDoc(nullptr);
  UnregisterTerminalView(nullptr);
  UnregisterScopeDoc(nullptr);

  SetStackFormat("H");
  SetMemoryBoxFormat("h");
  SetMemoryBoxBegin("");
  SetMemoryBoxEnd("");
  SetStackBottomAutomatic(1);

  ApplyStartupOptions();

  ClearBreakpoints();
  ClearRunToCursor();
  SetFileFilterIndex(1);
  SetCycleText("not defined?");

  PageMargins = PageMarginsTwips{};

  SetProgramTitle(kProgramTitle);
  SetVersionNumber(kVersionNumber);

  ApplyPeripheralDefaults();
  SetTimerPrescaler(0);
  SetColoringPass(0);

  // The frame holds the document manager, so it is made before the templates go into it; it
  // stays hidden until the end of start-up.
  mainFrame_ = new CMainFrame(
      &profile_, [this] { return std::vector<platform::CommandTarget*>{this}; },
      [this] { return recentFiles_; });
  // Services already in place (a test's) are kept.
  if (!platform::GetMessageBoxService())
    messageBoxes_ = std::make_unique<platform::QtMessageBoxes>(mainFrame_);
  if (!platform::GetHelpService()) {
    help_ = std::make_unique<platform::HelpWindow>("Murgo Help", [](const QString& address) {
      return QString::fromStdString(HelpPageHtml(address.toStdString()));
    });
  }
  // The query belongs to the frame, so DocManager() is not null when it runs.
  mainFrame_->SetCloseQuery([this] { return DocManager()->SaveAllModified(); });
  // Has to come before the output windows are opened below: they are .RTF documents, the type that
  // the program template describes.
  RegisterTemplates();
  // Opening the log and listing may report their paths here too; AddToRecentFileList sorts them
  // out by name.
  DocManager()->SetPathListener([this](const std::string& path, const std::string& replaced) {
    AddToRecentFileList(path, replaced);
  });
  mainFrame_->setAcceptDrops(true);

  // The argument is true when the command line does not name printer, driver and port together.
  NotifyPrinterChanged(MakeDevNames().empty());

  // The listing is opened in both modes. Editor-only mode leaves the log file as it was and closes
  // the listing again once the frame is shown.
  if (EditorOnly) {
    OpenListingWindow();
    UnregisterLogView(nullptr);
  } else {
    // OpenLogWindow does not empty its file, unlike OpenListingWindow, so the log is emptied here
    // first.
    ResetLogFile();
    OpenListingWindow();
    OpenLogWindow();
  }

  // Nothing is opened or printed from the command line.
  commandLine_.shellCommand = CCommandLineInfo::FileNothing;

  if (MaximizeWindow) {
    mainFrame_->showMaximized();
  } else {
    mainFrame_->show();
  }
  mainFrame_->update();

  if (EditorOnly) {
    if (platform::Document* listing = GetListingDoc()) CloseOutputDocument(listing);
    UnregisterListingView(nullptr);
  }

  // Installed last, so that idle work does not start before the frame, documents and registrations
  // are in place.
  idleHook_ = std::make_unique<platform::IdleHook>([this](long count) { return OnIdle(count); },
                                                   [] { RefreshAtSliceEnd(); });
  return true;
}

// Everything that changes profile_ has to happen before ToText() below takes its contents; a later
// change would not reach the disk. The exit code is 0 even when the write fails.
int CMurgoApp::ExitInstance() {
  SaveSettings();
  if (IsReal9S12Mode()) Board().DisconnectBoard();
  SaveRecentFileList();
  // Through the safe writer: a profile that cannot be written (full disk, read-only file or
  // folder, a folder that is gone) keeps its old file and is reported once.
  platform::SaveFileOrSay(profilePath_.string(), profile_.ToText(), "profile");
  idleHook_.reset();
  return 0;
}

// Reads EditorOnly once, at start-up: in that mode the program type is the only one added, under
// its own resource id. Otherwise each row of kOtherTemplates is paired by resource id with the
// functions that make its document and its view.
void CMurgoApp::RegisterTemplates() {
  platform::MdiDocManager* manager = DocManager();
  // The program's documents open their plain-text sources too: File/Open lists them.
  auto programTemplate = [](unsigned resourceId) {
    auto made = std::make_unique<platform::DocTemplate>(
        resourceId, kProgramTemplateStrings, [] { return std::make_unique<CProgramDoc>(); });
    made->AddOpenedExtension(".ASM");
    return made;
  };
  if (EditorOnly) {
    manager->AddTemplate(programTemplate(kIdrEditorOnlyType), NewProgramEditView);
    return;
  }
  manager->AddTemplate(programTemplate(kIdrProgramType), NewProgramEditView);
  for (const TemplateRow& row : kOtherTemplates) {
    if (row.resourceId == kIdrIoType) {
      manager->AddTemplate(
          std::make_unique<platform::DocTemplate>(row.resourceId, row.strings, NewIODoc),
          NewIOView);
      continue;
    }
    if (row.resourceId == kIdrPlotType) {
      manager->AddTemplate(
          std::make_unique<platform::DocTemplate>(row.resourceId, row.strings, NewPlotDoc),
          NewPlotView);
      continue;
    }
    if (row.resourceId == kIdrScopeType) {
      manager->AddTemplate(
          std::make_unique<platform::DocTemplate>(row.resourceId, row.strings, NewScopeDoc),
          NewScopeView);
      continue;
    }
    if (row.resourceId == kIdrStackType) {
      manager->AddTemplate(
          std::make_unique<platform::DocTemplate>(row.resourceId, row.strings, NewStackDoc),
          NewStackView);
      continue;
    }
    // The board is looked up when a document is made, not when the template is added, so the
    // callback needs this object to outlive the template.
    if (row.resourceId == kIdrUcType) {
      manager->AddTemplate(
          std::make_unique<platform::DocTemplate>(row.resourceId, row.strings,
                                                  [this] { return NewUCDoc(&Board()); }),
          NewUCFormView);
      continue;
    }
    manager->AddTemplate(
        std::make_unique<platform::DocTemplate>(
            row.resourceId, row.strings, [] { return std::unique_ptr<platform::FileDocument>(); }),
        nullptr);
  }
}

void CMurgoApp::ResetLogFile() { EmptyOutputFile(kLogFileName); }
void CMurgoApp::ResetListFile() { EmptyOutputFile(kListFileName); }

// Empties the file before opening it, so each start begins with a blank listing; a failed open
// registers nothing.
void CMurgoApp::OpenListingWindow() {
  ResetListFile();
  if (platform::Document* doc = DocManager()->OpenDocumentFile(kListFileName))
    RegisterListingView(doc);
}

void CMurgoApp::OpenLogWindow() {
  if (platform::Document* doc = DocManager()->OpenDocumentFile(kLogFileName))
    RegisterLogView(doc);
}

void CMurgoApp::CloseOutputDocument(platform::Document* doc) {
  if (platform::MdiDocManager* manager = DocManager()) manager->CloseDocument(doc);
}

// Builds four 16-bit words, low byte first, then the three names, each ended by a zero byte. For
// driver "drv", device "Laser" and port "LPT1" the words are 8, 12, 18 and 0, and the block is 23
// bytes long.
std::vector<std::uint8_t> CMurgoApp::MakeDevNames() const {
  const std::string& driver = commandLine_.driverName;
  const std::string& device = commandLine_.printerName;
  const std::string& port = commandLine_.portName;
  // One missing name is enough to give an empty block.
  if (driver.empty() || device.empty() || port.empty()) return {};
  std::vector<std::uint8_t> block;
  auto putWord = [&block](std::size_t value) {
    block.push_back(static_cast<std::uint8_t>(value & 0xFF));
    block.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  };
  // Offsets count bytes from the start of the block; 8 is the size of the four words. Each later
  // offset adds the previous name's length and its zero byte, so the order must match the loop
  // that appends the names.
  const std::size_t driverOffset = 8;
  const std::size_t deviceOffset = driverOffset + driver.size() + 1;
  const std::size_t portOffset = deviceOffset + device.size() + 1;
  putWord(driverOffset);
  putWord(deviceOffset);
  putWord(portOffset);
  putWord(0);
  for (const std::string* text : {&driver, &device, &port}) {
    block.insert(block.end(), text->begin(), text->end());
    block.push_back(0);
  }
  return block;
}

int CMurgoApp::PrinterChangedEventType() {
  // Registered on the first call and kept, so sender and receivers compare against the same
  // number.
  static const int type = QEvent::registerEventType();
  return type;
}

void CMurgoApp::NotifyPrinterChanged(bool update) {
  // "update" would let the framework pick up the default printer; there is no printer
  // selection to refresh on this desktop.
  (void)update;
  // sendEvent delivers at once, which is why the event can live on the stack. A view's handler
  // must not add to or remove from ProgramViews, as that would upset this loop.
  for (QWidget* view : ProgramViews) {
    QEvent event(static_cast<QEvent::Type>(PrinterChangedEventType()));
    QCoreApplication::sendEvent(view, &event);
  }
}

// The toolbar is refreshed on idle count 0 only, not on the repeated calls that follow while the
// run loop asks for more.
bool CMurgoApp::OnIdle(long idleCount) {
  // The framework's idle work: the toolbar follows the update handlers.
  if (idleCount == 0 && mainFrame_) mainFrame_->UpdateToolbar();
  return RunLoopIdleHandler(idleCount);
}

void CMurgoApp::LoadRecentFileList() {
  recentFiles_.clear();
  for (int i = 1; i <= MruFileCount; ++i) {
    const std::string name =
        profile_.GetProfileString("Recent File List", "File" + std::to_string(i));
    // Empty entries are skipped and the gap closes: File1 and File3 without File2 load as two
    // neighbours.
    if (!name.empty()) recentFiles_.push_back(name);
  }
}

void CMurgoApp::SaveRecentFileList() {
  // Clears the old entries first; otherwise, going from five files to three would leave File4 and
  // File5 behind to be loaded next time.
  profile_.DeleteSection("Recent File List");
  for (std::size_t i = 0; i < recentFiles_.size(); ++i)
    profile_.WriteProfileString("Recent File List", "File" + std::to_string(i + 1),
                                recentFiles_[i]);
}

// Moves path to the front without duplicates: with A, B, C in the list, path C and replaced B give
// C, A. Both arguments must be strings outside recentFiles_, since erasing shifts its elements. A
// count of 0 or less leaves the list as it is.
void CMurgoApp::AddToRecentFileList(const std::string& path, const std::string& replaced) {
  // The output windows open at every start; they are not the user's files.
  if (IsOutputWindowName(path) || MruFileCount <= 0) return;
  std::erase(recentFiles_, path);
  if (!replaced.empty()) std::erase(recentFiles_, replaced);
  recentFiles_.insert(recentFiles_.begin(), path);
  // Drops the oldest entries from the end, such as the ninth when the count is 8.
  if (recentFiles_.size() > static_cast<std::size_t>(MruFileCount))
    recentFiles_.resize(static_cast<std::size_t>(MruFileCount));
}
