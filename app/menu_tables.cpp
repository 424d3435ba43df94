/*
 * Holds the program's menus, toolbar, shortcut keys and prompts as constant tables, joined to each
 * other by command id. Items pair a text with a command, menus pair a title with an item list, and
 * MenuTable picks the menu set for a resource id. Menus that several windows share are one array
 * used in several sets, so an edit there shows in all of them. The tables have static storage, so
 * the spans handed out stay valid for the whole run. The frame takes the menus again as the
 * document type changes, but the toolbar, keys and prompts just once.
 */
#include "app/menu_tables.h"

#include <array>

#include "iodevices/io_device_table.h"
#include "platform/command_ids.h"

namespace {
using platform::AcceleratorKey;
using platform::kSeparator;
using platform::MenuItemSpec;
using platform::MenuSpec;
using platform::ToolbarButtonSpec;

// --- Menus shared by several resources.
constexpr MenuItemSpec kViewMenu[] = {
    {"&Toolbar", cmd::kViewToolbar},
    {"&Status Bar", cmd::kViewStatusBar},
};
// The open windows are not listed here: the frame calls platform::RefreshWindowList on this menu
// when it is built and when it is about to open. The frame finds the menu by its title "&Window",
// which each set using this array must therefore keep.
constexpr MenuItemSpec kWindowMenu[] = {
    {"&New Window", cmd::kWindowNew},
    {"&Cascade", cmd::kWindowCascade},
    {"&Tile", cmd::kWindowTile},
    {"&Arrange Icons", cmd::kWindowArrange},
};
// The Shift in these keys matters: Ctrl+B alone is Assemble and Ctrl+S alone is Save. The part
// after the tab is the key as shown to the user, and kAccelerators has the same key spelled
// "Shift", so a changed key has to be changed in both places.
constexpr MenuItemSpec kStyleMenu[] = {
    {"&Font...", cmd::kStyleFont},
    kSeparator,
    {"&Bold\tCtrl+Shft+B", cmd::kStyleBold},
    {"&Italics\tCtrl+Shft+I", cmd::kStyleItalic},
    {"&Underline\tCtrl+Shft+U", cmd::kStyleUnderline},
    {"&StrikeOut\tCtrl+Shft+S", cmd::kStyleStrikeOut},
};

// --- Resource 128: the frame without documents.
constexpr MenuItemSpec kFrameFileMenu[] = {
    {"&New\tCtrl+N", cmd::kFileNew},
    {"&Open...\tCtrl+O", cmd::kFileOpen},
    kSeparator,
    {"P&rint Setup...", cmd::kFilePrintSetup},
    kSeparator,
    {"Recent File", cmd::kFileMruFirst},
    kSeparator,
    {"E&xit", cmd::kAppExit},
};
// Has the same commands in the same order as kProgramHelpMenu, with only the capital in "Memory
// map" differing. A new help item belongs in both arrays, or it disappears as soon as a document
// window is active.
constexpr MenuItemSpec kFrameHelpMenu[] = {
    {"&Help Topics", cmd::kHelpFinder},
    {"&Op codes", cmd::kHelpOpcodes},
    {"&Pseudo ops", cmd::kHelpPseudoOps},
    {"&Memory map", cmd::kHelpMemoryMap},
    {"&I/O Map", cmd::kHelpIoMap},
    {"Interrupt &Vectors", cmd::kHelpInterruptVectors},
    {"&Getting Started", cmd::kGettingStarted},
    kSeparator,
    {"&About Murgo...", cmd::kAppAbout},
};
// Serves ids 0 and 128, and is also what ShowMenusOf falls back on for an id without menus. The
// File menu here, like that of each other set, needs one item with cmd::kFileMruFirst:
// RefreshRecentFiles looks for it and puts the further files right after it, before the separator.
// Without that item the recent files would not appear.
constexpr MenuSpec kFrameMenus[] = {
    {"&File", kFrameFileMenu},
    {"&View", kViewMenu},
    {"&Help", kFrameHelpMenu},
};

// --- Resource 129: the program window.
constexpr MenuItemSpec kProgramFileMenu[] = {
    {"&New\tCtrl+N", cmd::kFileNew},
    {"&Open...\tCtrl+O", cmd::kFileOpen},
    {"&Close", cmd::kFileClose},
    {"&Save\tCtrl+S", cmd::kFileSave},
    {"Save &As...", cmd::kFileSaveAs},
    kSeparator,
    {"&Import...", cmd::kImport},
    {"Sav&e Selection...", cmd::kSaveSelection},
    {"Save &Text\tCtrl+T", cmd::kSaveText},
    {"Sa&ve Text As...", cmd::kSaveTextAs},
    kSeparator,
    {"&Print...\tCtrl+P", cmd::kFilePrint},
    {"Print Pre&view", cmd::kFilePrintPreview},
    {"Page Set&up...", cmd::kPageSetup},
    {"P&rint Setup...", cmd::kFilePrintSetup},
    kSeparator,
    {"Recent File", cmd::kFileMruFirst},
    kSeparator,
    {"E&xit", cmd::kAppExit},
};
// Undo, Cut, Copy and Paste each have a second key in kAccelerators that the texts here do not
// show: Alt+Backspace, Shift+Del, Ctrl+Ins and Shift+Ins.
constexpr MenuItemSpec kProgramEditMenu[] = {
    {"&Undo\tCtrl+Z", cmd::kEditUndo},
    kSeparator,
    {"Cu&t\tCtrl+X", cmd::kEditCut},
    {"&Copy\tCtrl+C", cmd::kEditCopy},
    {"&Paste\tCtrl+V", cmd::kEditPaste},
    {"Paste &Special...", cmd::kEditPasteSpecial},
    {"Select A&ll\tCtrl+A", cmd::kEditSelectAll},
    kSeparator,
    {"&Find...\tCtrl+F", cmd::kEditFind},
    {"F&ind Next\tF3", cmd::kEditRepeat},
    {"R&eplace\tCtrl+H", cmd::kEditReplace},
    kSeparator,
    {"Insert Date\tCtrl+D", cmd::kInsertDate},
    {"Insert &New Object...", cmd::kOleInsertNew},
    {"Co&mmment Line(s)\tAlt+C", cmd::kCommentLines},
    {"&Uncomment Line(s)\tAlt+Shft+C", cmd::kUncommentLines},
    {"Lin&ks...", cmd::kOleEditLinks},
    {"Object P&roperties\tAlt+Enter", cmd::kOleEditProperties},
    {"&Object", cmd::kOleVerbFirst},
};
// Assemble and Compile can also be reached by key and toolbar button, while Pass 1 has its only
// entry among these tables here.
constexpr MenuItemSpec kProgramAssembleMenu[] = {
    {"&Pass 1", cmd::kPass1},
    {"&Assemble\tCtrl+B", cmd::kAssemble},
    {"&Options...", cmd::kAssemblerOptions},
    {"&Text Format...", cmd::kTextFormat},
    {"&Compile\tCtrl+E", cmd::kCompile},
};
// Shared by the program, microcomputer, stack, plot, I/O and oscilloscope windows, so an item
// added here appears in all of them. The editor-only window has its own shorter list.
constexpr MenuItemSpec kProgramModeMenu[] = {
    {"&Processor...", cmd::kProcessor},
    {"&Simulation Speed...", cmd::kSimulationSpeed},
    {"&Run Mode...", cmd::kRunMode},
    {"Ope&n S19 Mode...", cmd::kOpenS19Mode},
    {"Real &9S12", cmd::kReal9S12},
    {"&Mirror to ASM file", cmd::kMirrorToAsm},
    kSeparator,
    {"Simulate S&lower\tF7", cmd::kSimulateSlower},
    {"Simulate &Faster\tF8", cmd::kSimulateFaster},
    {"F&ollow PC", cmd::kFollowPc},
    {"&Halt on Error", cmd::kHaltOnError},
    {"&Break Mode", cmd::kBreakMode},
    {"Cycle &View", cmd::kCycleView},
    {"&Instruction View", cmd::kInstructionView},
    {"Lo&g Record\tCtrl+L", cmd::kLogRecord},
};
// Used by the same sets as kProgramModeMenu. cmd::kStart and cmd::kStop have no item here; among
// these tables the toolbar is what offers them.
constexpr MenuItemSpec kProgramActionMenu[] = {
    {"&Reset\tF9", cmd::kReset},
    {"Co&nnect\tAlt+6", cmd::kConnect},
    kSeparator,
    {"&Step\tF10", cmd::kStep},
    {"Step O&ver\tShft+F10", cmd::kStepOver},
    {"Step Ou&t\tAlt+F10", cmd::kStepOut},
    kSeparator,
    {"Run to &Cursor\tAlt+1", cmd::kRunToCursor},
    {"&A Few\tF11", cmd::kAFew},
    {"&Go\tF12", cmd::kGo},
    kSeparator,
    {"Open S19 Agai&n\tAlt+2", cmd::kOpenS19Again},
    {"&Open S19...\tAlt+3", cmd::kOpenS19},
    kSeparator,
    {"&BackDump\tAlt+4", cmd::kBackDump},
    {"Brea&k at Cursor\tAlt+5", cmd::kBreakAtCursor},
};
// Used by each set except the frame's own, which has kFrameHelpMenu.
constexpr MenuItemSpec kProgramHelpMenu[] = {
    {"&Help Topics", cmd::kHelpFinder},
    {"&Op codes", cmd::kHelpOpcodes},
    {"&Pseudo ops", cmd::kHelpPseudoOps},
    {"&Memory Map", cmd::kHelpMemoryMap},
    {"&I/O Map", cmd::kHelpIoMap},
    {"Interrupt &Vectors", cmd::kHelpInterruptVectors},
    {"&Getting Started", cmd::kGettingStarted},
    kSeparator,
    {"&About Murgo...", cmd::kAppAbout},
};
// The letter after each ampersand is different within this bar, which is why Assemble uses B: A
// belongs to Action. A new title should also avoid C, since Alt+C is already the key for
// cmd::kCommentLines and would compete with the menu's own Alt key.
constexpr MenuSpec kProgramMenus[] = {
    {"&File", kProgramFileMenu}, {"&Edit", kProgramEditMenu},
    {"&View", kViewMenu},        {"&Window", kWindowMenu},
    {"&Style", kStyleMenu},      {"Assem&ble", kProgramAssembleMenu},
    {"&Mode", kProgramModeMenu}, {"&Action", kProgramActionMenu},
    {"&Help", kProgramHelpMenu},
};

// --- Resource 136: the program window in editor-only mode.
constexpr MenuItemSpec kEditorOnlyFileMenu[] = {
    {"&New\tCtrl+N", cmd::kFileNew},
    {"&Open...\tCtrl+O", cmd::kFileOpen},
    {"&Close", cmd::kFileClose},
    {"&Save\tCtrl+S", cmd::kFileSave},
    {"Save &As...", cmd::kFileSaveAs},
    kSeparator,
    {"&Import...", cmd::kImport},
    {"&Export...", cmd::kSaveSelection},
    {"Save &Text\tCtrl+T", cmd::kSaveText},
    {"Sa&ve Text As...", cmd::kSaveTextAs},
    kSeparator,
    {"&Print...\tCtrl+P", cmd::kFilePrint},
    {"Print Pre&view", cmd::kFilePrintPreview},
    {"Page Set&up...", cmd::kPageSetup},
    {"P&rint Setup...", cmd::kFilePrintSetup},
    kSeparator,
    {"Recent File", cmd::kFileMruFirst},
    kSeparator,
    {"E&xit", cmd::kAppExit},
};
// The program window's Edit menu without the two items that comment and uncomment lines. Other
// changes to kProgramEditMenu have to be repeated here, as the two arrays are separate.
constexpr MenuItemSpec kEditorOnlyEditMenu[] = {
    {"&Undo\tCtrl+Z", cmd::kEditUndo},
    kSeparator,
    {"Cu&t\tCtrl+X", cmd::kEditCut},
    {"&Copy\tCtrl+C", cmd::kEditCopy},
    {"&Paste\tCtrl+V", cmd::kEditPaste},
    {"Paste &Special...", cmd::kEditPasteSpecial},
    {"Select A&ll\tCtrl+A", cmd::kEditSelectAll},
    kSeparator,
    {"&Find...\tCtrl+F", cmd::kEditFind},
    {"F&ind Next\tF3", cmd::kEditRepeat},
    {"R&eplace\tCtrl+H", cmd::kEditReplace},
    kSeparator,
    {"Insert Date\tCtrl+D", cmd::kInsertDate},
    {"Insert &New Object...", cmd::kOleInsertNew},
    {"Lin&ks...", cmd::kOleEditLinks},
    {"Object P&roperties\tAlt+Enter", cmd::kOleEditProperties},
    {"&Object", cmd::kOleVerbFirst},
};
// Just the settings are left; Pass 1, Assemble and Compile are not offered in this mode.
constexpr MenuItemSpec kEditorOnlyAssembleMenu[] = {
    {"&Options...", cmd::kAssemblerOptions},
    {"&Text Format...", cmd::kTextFormat},
};
// Processor and Mirror to ASM file are kept from kProgramModeMenu. The items for speed, stepping
// views and halting are left out, as this mode runs no simulation.
constexpr MenuItemSpec kEditorOnlyModeMenu[] = {
    {"&Processor...", cmd::kProcessor},
    {"&Editor Only", cmd::kEditorOnly},
    {"&Mirror to ASM file", cmd::kMirrorToAsm},
};
// Follows the order of kProgramMenus but has no Action menu. Assemble keeps B as its letter, so
// the key for that menu is the same in both modes.
constexpr MenuSpec kEditorOnlyMenus[] = {
    {"&File", kEditorOnlyFileMenu}, {"&Edit", kEditorOnlyEditMenu},
    {"&View", kViewMenu},           {"&Window", kWindowMenu},
    {"&Style", kStyleMenu},         {"Assem&ble", kEditorOnlyAssembleMenu},
    {"&Mode", kEditorOnlyModeMenu}, {"&Help", kProgramHelpMenu},
};

// --- Resource 130: the microcomputer window. Its document carries the run options and the
// simulation commands, so the window offers the program window's Mode and Action menus.
constexpr MenuItemSpec kUcFileMenu[] = {
    {"&New\tCtrl+N", cmd::kFileNew},
    {"&Open...\tCtrl+O", cmd::kFileOpen},
    {"&Close", cmd::kFileClose},
    {"&Save\tCtrl+S", cmd::kFileSave},
    {"Save &As...", cmd::kFileSaveAs},
    kSeparator,
    {"P&rint Setup...", cmd::kFilePrintSetup},
    kSeparator,
    {"Recent File", cmd::kFileMruFirst},
    kSeparator,
    {"E&xit", cmd::kAppExit},
};
// Has no Edit, Style or Assemble menu. Its File menu offers Print Setup but neither Print nor
// Print Preview, which is the difference from kForwardingFileMenu.
constexpr MenuSpec kUcMenus[] = {
    {"&File", kUcFileMenu},          {"&View", kViewMenu},
    {"&Window", kWindowMenu},        {"&Mode", kProgramModeMenu},
    {"&Action", kProgramActionMenu}, {"&Help", kProgramHelpMenu},
};

// --- The windows that show no program text but forward the simulation commands (stack, I/O,
// plot, oscilloscope): their own file commands, then the program window's Mode and Action menus.
constexpr MenuItemSpec kForwardingFileMenu[] = {
    {"&New\tCtrl+N", cmd::kFileNew},
    {"&Open...\tCtrl+O", cmd::kFileOpen},
    {"&Close", cmd::kFileClose},
    {"&Save\tCtrl+S", cmd::kFileSave},
    {"Save &As...", cmd::kFileSaveAs},
    kSeparator,
    {"&Print...\tCtrl+P", cmd::kFilePrint},
    {"Print Pre&view", cmd::kFilePrintPreview},
    {"P&rint Setup...", cmd::kFilePrintSetup},
    kSeparator,
    {"Recent File", cmd::kFileMruFirst},
    kSeparator,
    {"E&xit", cmd::kAppExit},
};
// MenuTable returns this set for the stack window and for the plot window alike, so a change made
// for one shows in the other.
constexpr MenuSpec kStackMenus[] = {
    {"&File", kForwardingFileMenu},  {"&View", kViewMenu},
    {"&Window", kWindowMenu},        {"&Mode", kProgramModeMenu},
    {"&Action", kProgramActionMenu}, {"&Help", kProgramHelpMenu},
};
// The device items in their places (each device's row of the device table gives its text and
// command), then the window's own items.
constexpr auto kIoMenu = [] {
  // One slot for each device kind and three for the fixed items at the end. The lambda runs at
  // compile time, so an index outside the array stops the build and cannot damage memory at run
  // time.
  std::array<MenuItemSpec, kIoDeviceKindCount + 3> items{};
  // The place comes from the row's menuPlace and not from its position in the device table: a row
  // with place 0 is the first item wherever it stands. The places have to be distinct and run from
  // 0 to kIoDeviceKindCount - 1. With two rows on one place the later one wins and some other slot
  // stays an empty item; a place of kIoDeviceKindCount or just above is overwritten below.
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    items[static_cast<std::size_t>(row.menuPlace)] = {row.menuText, row.command};
  // The fixed items take the slots right behind the devices, so a new device kind moves them down
  // by itself. A fourth fixed item needs the 3 in the array size raised as well.
  items[kIoDeviceKindCount] = {"Load Robot &Map...", cmd::kIoLoadRobotMap};
  items[kIoDeviceKindCount + 1] = kSeparator;
  items[kIoDeviceKindCount + 2] = {"&Black Background", cmd::kIoBlackBackground};
  return items;
}();
// The only set with the IO menu, which stands between Mode and Action.
constexpr MenuSpec kIoMenus[] = {
    {"&File", kForwardingFileMenu}, {"&View", kViewMenu},
    {"&Window", kWindowMenu},       {"&Mode", kProgramModeMenu},
    {"&IO", kIoMenu},               {"&Action", kProgramActionMenu},
    {"&Help", kProgramHelpMenu},
};
// The oscilloscope window adds its Scope menu.
constexpr MenuItemSpec kScopeMenu[] = {
    {"&Attach...", cmd::kScopeAttach},
    {"&Properties...", cmd::kScopeProperties},
};
// Scope can use the letter S because this set has no Style menu; in a set with both, the two would
// share Alt+S.
constexpr MenuSpec kScopeMenus[] = {
    {"&File", kForwardingFileMenu},  {"&View", kViewMenu},
    {"&Window", kWindowMenu},        {"&Scope", kScopeMenu},
    {"&Mode", kProgramModeMenu},     {"&Action", kProgramActionMenu},
    {"&Help", kProgramHelpMenu},
};

// The buttons are the same for each document type, since the frame builds the toolbar once. Each
// command here has an entry in CommandPrompts, which holds its tool tip, so a new button needs an
// entry there too.
constexpr ToolbarButtonSpec kMainToolbar[] = {
    {cmd::kFileNew},  {cmd::kFileOpen},  {cmd::kFileSave},  {0},
    {cmd::kEditCut},  {cmd::kEditCopy},  {cmd::kEditPaste}, {cmd::kEditUndo},
    {cmd::kAssemble}, {cmd::kCompile},   {cmd::kReset},     {cmd::kStart},
    {cmd::kStep},     {cmd::kStepOver},  {cmd::kStepOut},   {cmd::kRunToCursor},
    {cmd::kStop},     {cmd::kFilePrint}, {cmd::kAppAbout},  {cmd::kContextHelp},
};

// The frame builds these keys once for the whole window, so they do not change with the menus:
// Ctrl+B exists even while no Assemble menu is shown. A command may have several keys, as Undo has
// Ctrl+Z and Alt+Backspace, but a key may stand here just once, because Qt treats a shortcut
// defined twice as ambiguous and triggers neither. Some commands, such as cmd::kNextPane on F6,
// have a key but no menu item.
constexpr AcceleratorKey kAccelerators[] = {
    {"Alt+1", cmd::kRunToCursor},
    {"Alt+2", cmd::kOpenS19Again},
    {"Alt+3", cmd::kOpenS19},
    {"Alt+4", cmd::kBackDump},
    {"Alt+5", cmd::kBreakAtCursor},
    {"Alt+6", cmd::kConnect},
    {"Ctrl+A", cmd::kEditSelectAll},
    {"Ctrl+B", cmd::kAssemble},
    {"Ctrl+Shift+B", cmd::kStyleBold},
    {"Ctrl+C", cmd::kEditCopy},
    {"Alt+C", cmd::kCommentLines},
    {"Alt+Shift+C", cmd::kUncommentLines},
    {"Ctrl+D", cmd::kInsertDate},
    {"Ctrl+E", cmd::kCompile},
    {"Ctrl+F", cmd::kEditFind},
    {"Ctrl+H", cmd::kEditReplace},
    {"Ctrl+Shift+I", cmd::kStyleItalic},
    {"Ctrl+L", cmd::kLogRecord},
    {"Ctrl+N", cmd::kFileNew},
    {"Ctrl+O", cmd::kFileOpen},
    {"Ctrl+P", cmd::kFilePrint},
    {"Ctrl+S", cmd::kFileSave},
    {"Ctrl+Shift+S", cmd::kStyleStrikeOut},
    {"Ctrl+T", cmd::kSaveText},
    {"Ctrl+Shift+U", cmd::kStyleUnderline},
    {"Ctrl+V", cmd::kEditPaste},
    {"Alt+Backspace", cmd::kEditUndo},
    {"Shift+Del", cmd::kEditCut},
    {"F1", cmd::kHelp},
    {"Shift+F1", cmd::kContextHelp},
    {"F3", cmd::kEditRepeat},
    {"F5", cmd::kSample},
    {"F6", cmd::kNextPane},
    {"Shift+F6", cmd::kPrevPane},
    {"F7", cmd::kSimulateSlower},
    {"F8", cmd::kSimulateFaster},
    {"F9", cmd::kReset},
    {"F10", cmd::kStep},
    {"Shift+F10", cmd::kStepOver},
    {"Alt+F10", cmd::kStepOut},
    {"F11", cmd::kAFew},
    {"F12", cmd::kGo},
    {"Ctrl+Ins", cmd::kEditCopy},
    {"Shift+Ins", cmd::kEditPaste},
    {"Alt+Return", cmd::kOleEditProperties},
    {"Ctrl+X", cmd::kEditCut},
    {"Ctrl+Z", cmd::kEditUndo},
    {"Esc", cmd::kEscape},
};

}  // namespace

// Picks the set by id; a new document type needs its case here as well as its id in the header.
std::span<const MenuSpec> MenuTable(unsigned resourceId) {
  switch (resourceId) {
    case 0:
    case kIdrMainFrame:
      return kFrameMenus;
    case kIdrProgramType:
      return kProgramMenus;
    case kIdrEditorOnlyType:
      return kEditorOnlyMenus;
    case kIdrMicrocomputerType:
      return kUcMenus;
    case kIdrIoWindowType:
      return kIoMenus;
    case kIdrStackWindowType:
    case kIdrPlotWindowType:
      return kStackMenus;
    case kIdrScopeWindowType:
      return kScopeMenus;
    // An unknown id gives an empty span and no error, and ShowMenusOf answers that with the menus
    // of id 0.
    default:
      return {};
  }
}

std::span<const ToolbarButtonSpec> MainToolbarTable() { return kMainToolbar; }

std::span<const AcceleratorKey> AcceleratorTable() { return kAccelerators; }

// The map is built on the first call and lives until the program ends, so the reference stays
// valid. For cmd::kFileSaveAs the part before the line break, "Save the active document with a new
// name", is the status prompt and "Save As" is the tip. An entry without a line break, such as
// that of cmd::kSymbolMode, has a prompt and no tip. Not each command has an entry: cmd::kGo and
// cmd::kPass1 are absent, so a lookup must allow for a missing id.
const std::map<unsigned, std::string>& CommandPrompts() {
  static const std::map<unsigned, std::string> prompts = {
      {cmd::kFileNew, "Create a new document\nNew"},
      {cmd::kFileOpen, "Open an existing document\nOpen"},
      {cmd::kFileClose, "Close the active document\nClose"},
      {cmd::kFileSave, "Save the active document\nSave"},
      {cmd::kFileSaveAs, "Save the active document with a new name\nSave As"},
      {cmd::kFilePrint, "Print the active document\nPrint"},
      {cmd::kFilePrintSetup, "Change the printer and printing options\nPrint Setup"},
      {cmd::kAppExit, "Quit the application; prompts to save documents\nExit"},
      {cmd::kEditCut, "Cut the selection and put it on the Clipboard\nCut"},
      {cmd::kEditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
      {cmd::kEditPaste, "Insert Clipboard contents\nPaste"},
      {cmd::kEditUndo, "Undo the last action\nUndo"},
      {cmd::kAppAbout, "Display program information, version number and copyright\nAbout"},
      {cmd::kContextHelp, "Display help for clicked on buttons, menus and windows\nHelp"},
      {cmd::kHelpFinder, "List Help topics\nHelp Topics"},
      {cmd::kViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
      {cmd::kViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
      {cmd::kAssemble,
       "Pass 1 (symbol table), pass 2 (object code) and load into memory\nAssemble"},
      {cmd::kCompile, "Run the compiler on the source and load its S19 file\nCompile"},
      // The simulation commands' strings give one text: prompt and tip alike.
      {cmd::kReset, "Reset Microcomputer\nReset Microcomputer"},
      {cmd::kStart, "Start execution at current PC\nStart execution at current PC"},
      {cmd::kStep, "Execute a single instruction and stop\nExecute a single instruction and stop"},
      {cmd::kStepOver,
       "Execute one instruction, execute entire subroutine\nExecute one instruction, execute "
       "entire subroutine"},
      {cmd::kStepOut, "Finish current subroutine\nFinish current subroutine"},
      {cmd::kRunToCursor, "Add temporary break at TheList.RTF cursor and go\nRun to cursor"},
      {cmd::kBreakAtCursor,
       "Add breakpoint at address of TheList.RTF cursor\nAdd breakpoint at address of "
       "TheList.RTF cursor"},
      {cmd::kStop, "Stop execution\nStop execution"},
      {cmd::kSymbolMode, "Specify what symbols are added by the Symbol button"},
      {cmd::kProcessor, "Select the microcomputer to simulate\nProcessor"},
      {cmd::kReal9S12, "Switch between the simulator and a real 9S12 board\nReal 9S12"},
      {cmd::kConnect, "Connect to or disconnect from the 9S12 board\nConnect"},
      {cmd::kMirrorToAsm, "Save a plain-text .asm copy with each program\nMirror to ASM"},
      {cmd::kEditorOnly, "Switch between editor-only mode and full simulation\nEditor only"},
  };
  return prompts;
}
