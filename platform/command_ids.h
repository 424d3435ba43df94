// Numeric command ids of the program's menus, toolbar and shortcut keys. The framework's
// standard commands keep the Windows framework's numbers so that the tables read like the
// resources they replace; every layer may include this file.
#pragma once

namespace cmd {

// Standard framework commands.
inline constexpr unsigned kFileNew = 57600;
inline constexpr unsigned kFileOpen = 57601;
inline constexpr unsigned kFileClose = 57602;
inline constexpr unsigned kFileSave = 57603;
inline constexpr unsigned kFileSaveAs = 57604;
inline constexpr unsigned kFilePrintSetup = 57606;
inline constexpr unsigned kFilePrint = 57607;
inline constexpr unsigned kFilePrintPreview = 57609;
inline constexpr unsigned kFileMruFirst = 57616;  // recent files: 57616..57631
inline constexpr unsigned kFileMruLast = 57631;
inline constexpr unsigned kEditCopy = 57634;
inline constexpr unsigned kEditCut = 57635;
inline constexpr unsigned kEditFind = 57636;
inline constexpr unsigned kEditPaste = 57637;
inline constexpr unsigned kEditPasteSpecial = 57639;
inline constexpr unsigned kEditRepeat = 57640;  // Find Next
inline constexpr unsigned kEditReplace = 57641;
inline constexpr unsigned kEditSelectAll = 57642;
inline constexpr unsigned kEditUndo = 57643;
inline constexpr unsigned kWindowNew = 57648;
inline constexpr unsigned kWindowArrange = 57649;
inline constexpr unsigned kWindowCascade = 57650;
inline constexpr unsigned kWindowTile = 57651;
inline constexpr unsigned kAppAbout = 57664;
inline constexpr unsigned kAppExit = 57665;
inline constexpr unsigned kHelpFinder = 57667;   // Help Topics
inline constexpr unsigned kContextHelp = 57669;  // Shift+F1
inline constexpr unsigned kHelp = 57670;         // F1
inline constexpr unsigned kDefaultHelp = 57671;
inline constexpr unsigned kNextPane = 57680;
inline constexpr unsigned kPrevPane = 57681;
inline constexpr unsigned kOleInsertNew = 57856;
inline constexpr unsigned kOleEditLinks = 57857;
inline constexpr unsigned kOleEditProperties = 57860;
inline constexpr unsigned kOleVerbFirst = 57872;
inline constexpr unsigned kViewToolbar = 59392;
inline constexpr unsigned kViewStatusBar = 59393;

// Status bar panes.
inline constexpr unsigned kIndicatorOpcodeHelp = 61906;
inline constexpr unsigned kIndicatorLine = 61892;
inline constexpr unsigned kIndicatorCaps = 0xE701;
inline constexpr unsigned kIndicatorNum = 0xE702;

// The program's own commands.
inline constexpr unsigned kEscape = 32768;  // sent by Esc; nobody handles it
inline constexpr unsigned kReset = 32771;
inline constexpr unsigned kStep = 32772;
inline constexpr unsigned kGo = 32773;
inline constexpr unsigned kPass1 = 32774;
inline constexpr unsigned kAssemble = 32775;
inline constexpr unsigned kPageSetup = 32776;
inline constexpr unsigned kAssemblerOptions = 32779;
inline constexpr unsigned kSimulationSpeed = 32793;
inline constexpr unsigned kSimulateSlower = 32794;
inline constexpr unsigned kSimulateFaster = 32795;
inline constexpr unsigned kImport = 32796;
inline constexpr unsigned kSaveSelection = 32797;  // "Export..." in editor-only mode
inline constexpr unsigned kStyleFont = 32804;
inline constexpr unsigned kStyleBold = 32805;
inline constexpr unsigned kStyleItalic = 32806;
inline constexpr unsigned kStyleUnderline = 32807;
inline constexpr unsigned kStyleStrikeOut = 32808;
inline constexpr unsigned kProcessor = 32809;
inline constexpr unsigned kFollowPc = 32811;
inline constexpr unsigned kHaltOnError = 32812;
inline constexpr unsigned kCycleView = 32813;
inline constexpr unsigned kBreakMode = 32817;
inline constexpr unsigned kRunMode = 32818;
inline constexpr unsigned kAFew = 32819;
inline constexpr unsigned kInsertDate = 32821;
inline constexpr unsigned kSaveText = 32824;
inline constexpr unsigned kSaveTextAs = 32825;
inline constexpr unsigned kOpenS19 = 32826;
inline constexpr unsigned kOpenS19Again = 32827;
inline constexpr unsigned kLogRecord = 32829;
inline constexpr unsigned kBackDump = 32832;
inline constexpr unsigned kStepOver = 32834;
inline constexpr unsigned kStepOut = 32835;
inline constexpr unsigned kRunToCursor = 32836;
inline constexpr unsigned kStart = 32838;
inline constexpr unsigned kStop = 32839;
inline constexpr unsigned kBreakAtCursor = 32840;
inline constexpr unsigned kTextFormat = 32850;
inline constexpr unsigned kInstructionView = 32853;
inline constexpr unsigned kGettingStarted = 32855;
inline constexpr unsigned kEditorOnly = 32864;
inline constexpr unsigned kMirrorToAsm = 32870;
inline constexpr unsigned kOpenS19Mode = 32878;
inline constexpr unsigned kCompile = 32882;
inline constexpr unsigned kHelpOpcodes = 32883;
inline constexpr unsigned kHelpPseudoOps = 32884;
inline constexpr unsigned kCommentLines = 32890;
inline constexpr unsigned kUncommentLines = 32891;
inline constexpr unsigned kHelpMemoryMap = 32892;
inline constexpr unsigned kHelpIoMap = 32896;
inline constexpr unsigned kReal9S12 = 32897;
inline constexpr unsigned kConnect = 32898;
inline constexpr unsigned kHelpInterruptVectors = 32899;
inline constexpr unsigned kSymbolMode = 32815;  // the Add Symbol dialog; no menu item
inline constexpr unsigned kSetPcHere = 32842;   // editor pop-up menu
// The I/O window's IO menu; its device items' commands are in their rows of the device table
// (iodevices/io_device_table.h), where tests/app/window_commands_test.cpp keeps them apart from
// these.
inline constexpr unsigned kIoLoadRobotMap = 32881;
inline constexpr unsigned kIoBlackBackground = 32900;
inline constexpr unsigned kScopeAttach = 32910;      // the oscilloscope's Scope/Attach...
inline constexpr unsigned kScopeProperties = 32911;  // the oscilloscope's Scope/Properties...
inline constexpr unsigned kSample = 1342;
inline constexpr unsigned kOpcodeHelp = 32885;   // editor pop-up menu
inline constexpr unsigned kOperandHelp = 32887;  // editor pop-up menu
// "Help" of the microcomputer form's pop-up menu (the form's own topic); no menu bar item.
inline constexpr unsigned kFormPopupHelp = 33000;  // the microcomputer window's sample button (F5)

}  // namespace cmd
