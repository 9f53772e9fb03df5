// The one way from the circuit model to the subsystems above it, and
// between the window-free subsystems that stand side by side: what the model
// tells them (the circuit changed, end the text edit, the numbering made its
// nodes) and the services the model and the netlist take from code that
// lives higher up or is still to come. The model never calls those by name.
// Every slot always points at a function: the defaults do nothing (or find
// nothing), and each subsystem puts its own functions into its slots when
// the program starts (InstallDigitalNotices, InstallEditorNotices, ...).
#pragma once
#include <cstddef>

#include "model/geometry.h"

struct ObjList;
struct WireList;
struct NetlistState;
struct TextList;

// The undo step that leaves nothing to undo.
constexpr int kUndoNone = 18;

struct ModelNoticeTable {
    // ---- Notices -------------------------------------------------------
    // An edit changed the circuit: a running digital simulation stops.
    void (*CircuitChanged)();
    // The in-place text editor puts its text into its item now (before the
    // circuit is saved or written as a netlist).
    void (*EndTextEdit)();
    // The numbering hands out node numbers below nodeCount: the digital
    // engine sizes its node table for them. False when it cannot.
    bool (*NodesNumbered)(int nodeCount);
    // A net's logic level is known (an open pin floats, merged supplies are
    // low or high): the digital engine writes it into every row of its table.
    void (*NodeLevelKnown)(int node, unsigned char level);
    // Whether the digital simulation runs freely now.
    int (*SimulationRunning)();

    // ---- Services of the device library, the editor and the analog run --
    // Rebuilds the device menus; null or an error text.
    const char* (*BuildDeviceMenus)();
    // Deletes the analog result and error files of the circuit.
    void (*DeleteRawAndErrFiles)(const char* circuitPath);
    // Hands the open macro to the macro utility, in which the user saves it;
    // true only when the macro was saved.
    bool (*RunMacroUtility)();
    // Frees the circuit, the selections and the open macro before a new
    // circuit.
    void (*ClearWorkArea)();
    // Sets the one-level undo step (kUndoNone: nothing to undo).
    void (*SetUndoState)(int state);
    // The circuit's total byte count, with its statistics text when a
    // buffer is given.
    long (*CircuitStatistics)(char* text);

    // ---- Services the netlist takes ------------------------------------
    // The library named by an "alias:" clause of a parameter text (empty:
    // none).
    void (*ParseAliasClause)(const char* parameters, char* libraryName, size_t size);
    // The vectors a device offers to the plots.
    int (*MakeDeviceVectorList)(ObjList* device, char* out, size_t size);
    int (*MakeDeviceVectorName)(ObjList* device, int k, char* out, size_t size);
    // The fault circuitry in front of a faulty device's line; the counters
    // are the writer's next new node and highest resistor and source numbers.
    void (*WriteFaultLines)(NetlistState& state, ObjList* device, int* nextNode, int* highestResistor,
                            int* highestSource);
    // The definitions of the models and subcircuits in the used-model list.
    void (*WriteModelSection)(NetlistState& state);
    // Recomputes the readout of one multimeter, or of all (null).
    void (*UpdateMeterReadouts)(ObjList* device, int latch);
    // Empties the device, wire and text selections.
    void (*ClearSelection)();
    // Adds the device to the selection.
    void (*SelectDeviceAt)(ObjList* device);
    // The first visible device whose symbol rectangle holds the point,
    // passing over skipKind.
    bool (*FindDeviceAtPoint)(int* x, int* y, ObjList** device, int skipKind);
    // The first pin end of a visible device the point hits.
    bool (*FindPinEndAtPoint)(int* x, int* y, int toleranceX, int toleranceY, ObjList** device, int* pin,
                              int* node, Rect32* hit);
    // The 1-based index of the first segment of a visible wire that lies
    // within the tolerances of the window point (0: none), with the wire and
    // its node; the point is snapped onto the segment.
    int (*FindWireSegmentAtPoint)(int* x, int* y, int toleranceX, int toleranceY, WireList** wire,
                                  int* node);

    // ---- The library read again and texts of old files ------------------
    // The main library's entries are about to be freed, and have been read
    // again: whatever outside the circuit points at an entry (a device in the
    // copy buffer) follows it by name.
    void (*LibraryGoing)();
    void (*LibraryRead)();
    // A text item read from a file older than 3.2 is wrapped as the editor
    // wraps it (soft breaks put in).
    void (*RewrapTextItem)(TextList* item);

    // ---- After a circuit file was read -----------------------------------
    // The results of the circuit's last analog run, when usable, bring its
    // plot windows back; merged: the file was added to the circuit.
    void (*CircuitRead)(bool merged);

    // ---- While a circuit is saved ---------------------------------------
    // The live plot windows' settings become the saved ones the file
    // carries.
    void (*SavePlotSettings)();

    // ---- Library reloads --------------------------------------------------
    // The library entries are about to be freed: whatever points at them
    // (the device class tree) lets go first.
    void (*LibraryEntriesGoing)();
    // The libraries were read again: what is built over the entries (the
    // class tree) is built again; owner shows its messages.
    void (*LibraryEntriesRead)(void* owner);

    // ---- What the analog probe looks for ---------------------------------
    // The first visible run-time test point under the window point, which
    // moves to its centre; null when none.
    ObjList* (*FindProbePointAtPoint)(int* x, int* y);
};

extern ModelNoticeTable ModelNotices;

// Puts the defaults back into every slot.
void InstallDefaultModelNotices();
