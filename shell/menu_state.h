// Menu and tool state: after every change of circuit, selection, options,
// restrictions or simulation the program works out again which commands are
// available and which options are checked. The menus and the tool bar are
// reached through MenuUi, so tests can record what is greyed and checked.
#pragma once

#include "editor/wire_joins.h"

struct ObjList;
struct ObjLib;
struct WireList;

// The menu and tool seam. The Windows program fills it with EnableMenuItem,
// CheckMenuItem and ModifyMenu on the frame's menu (the device popups hang
// in it, so a call by command id reaches them) and with GRIPBAR's
// EnableTool and CheckTool on the tool bar; an id without a tool changes
// nothing there. Until then every call does nothing.
struct MenuToolSeam {
    void (*EnableItem)(int id, bool enable);
    void (*CheckItem)(int id, bool check);
    void (*SetItemText)(int id, const char* text);
    void (*EnableTool)(int id, bool enable);
    void (*CheckTool)(int id, bool check);
    // Sends the Arrow tool command (IDM_TOOL_ARROW) through the ordinary
    // command path.
    void (*SelectArrowTool)();
    // Destroys the digital waveform window.
    void (*CloseWaveWindow)();
    // Whether the menu item of id is checked.
    bool (*IsItemChecked)(int id);
    // Shows the tool of id pressed among the tools first to last, unless the
    // tool bar shows it already.
    void (*SelectToolInRange)(int first, int last, int id);
    // The circuit window's cursor for the tool (a cursor shape of the
    // user-interface seam), shown at once while the mouse is over the frame.
    void (*SetToolCursor)(int shape);
};
extern MenuToolSeam MenuUi;
// Puts back the seam that changes nothing.
void InstallSilentMenuSeam();

// Locked circuit functions (CircuitRestrictions), named as in the fault
// dialog.
constexpr long kLockWireTool = 0x1;
constexpr long kLockDeleteTool = 0x2;
constexpr long kLockRotateMirror = 0x4;
constexpr long kLockCut = 0x8;
constexpr long kLockCopy = 0x10;
constexpr long kLockPaste = 0x20;
constexpr long kLockDeviceLibraries = 0x40;
constexpr long kLockScriptFunctions = 0x80;
constexpr long kLockDeviceDataDisplay = 0x100;
constexpr long kLockDigitalOptions = 0x400;
constexpr long kLockDigitalTrace = 0x800;
constexpr long kLockAnalogOptions = 0x1000;
constexpr long kLockShowNodeNumbers = 0x4000;
constexpr long kLockSignalSelection = 0x8000;
constexpr long kLockModelSelection = 0x10000;
constexpr long kLockSubcircuitSelection = 0x20000;

// Bit 0: the Arrow/Wire option is forced off (macro open or wire tool
// locked); bit 3: the user's value when the forcing began.
extern int ArrowWireSaved;

// The three menu states. UpdateMenus does nothing while the circuit window
// is closed; MenusWithoutCircuit is for the moment it closes.
void UpdateMenus();
void MenusWhileSimulating();
void MenusWithoutCircuit();
void UpdateToolMenus();
void UpdateMenuChecks();
// The same with the circuit's emptiness given, so one update asks for it
// once; everything else is read from the program's state.
void UpdateMenusFor(bool circuitEmpty);
void MenusWhileSimulatingFor(bool circuitEmpty);
void UpdateToolMenusFor(bool circuitEmpty);
// The menu item and the tool of id together.
void EnableMenuAndTool(int id, bool enable);

// Selection tests; each reads the first node of the selection lists.
ObjList* FirstSelectedDevice();
WireList* FirstSelectedWire();
bool IsSingleSelectionOfType(int kind);
ObjLib* SelectedPartsOfOnePackage();
bool CircuitHasProbe();
bool IsProbeNameFree(const char* name);

// Edit > Group Selected Items: the selected parts of one package become one
// new package, numbered part 1, 2... in selection order.
void GroupSelectedParts();
