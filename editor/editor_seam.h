// The one way from the window-free editing code to the circuit window and
// the mouse: drawing one item, repainting, the time and the holding of a
// press, the interactive loops that follow the pointer, and commands sent to
// the main window. The Windows editor fills it at start-up
// (InstallEditorWindowSeam); without a window every slot does nothing and
// every loop ends at once without a result, so the native tests drive the
// decisions with slots of their own.
#pragma once
#include <cstdint>

struct ObjList;
struct ObjLib;
struct Rect32;
struct TextList;

struct EditorWindowSeam {
    // ---- Drawing on the circuit window ---------------------------------
    // One device at its place (less the scroll origin) in a draw mode.
    void (*DrawDevice)(ObjList* device, int mode);
    // The whole circuit window repainted now (WM_PAINT).
    void (*RepaintCircuit)();

    // Where the mouse pointer stands, in window-logical units.
    void (*CursorLogical)(int* x, int* y);

    // ---- The press being handled ---------------------------------------
    // The time of the message being handled, in milliseconds.
    uint32_t (*MessageTime)();
    // The double-click time of the system.
    uint32_t (*DoubleClickTime)();
    // After a press on an item: true when the button is still down after the
    // short wait (a drag), false when it came up (a click).
    bool (*PressIsHeld)();
    // The rubber band from a press point (window-logical), drawn until the
    // button comes up; the band in circuit coordinates. False when no band
    // could be drawn.
    bool (*TrackRubberBand)(int x, int y, Rect32* band);
    // Carries the outline of the entry, turned by *orientation, under the
    // pointer until a click (result 1), a double click (2) or a key (3);
    // x, y the chosen window-logical point. R and M change *orientation.
    // Without an entry the copy buffer's outline is carried, and x, y is
    // the offset that brings its top-left corner to the click.
    void (*DragPlacement)(ObjLib* entry, int* result, int* x, int* y, uint32_t* orientation);
    // Drags a device text's rectangle (relative to the device) with the
    // pointer from a press point; true when it moved.
    bool (*DragDeviceText)(ObjList* device, Rect32* rect, int x, int y);
    // Removes a waiting button release, or waits up to 2 s for one.
    void (*WaitButtonUp)();
    // The mouse pointer into the circuit window, 5 pixels inside its edges.
    void (*PointerIntoCircuit)();
    // Hides the mouse pointer, and shows the current tool's pointer again.
    void (*HidePointer)();
    void (*ShowToolPointer)();

    // ---- The main window -------------------------------------------------
    // WM_COMMAND with the id sent to the main frame, and to the window that
    // receives the program's commands (the frame too, in the program).
    void (*SendCommand)(int id);
    void (*SendCommandToTarget)(int id);
    // The text of a device-menu item (device popup and its submenus), at
    // most size - 1 characters; false when there is no such item.
    bool (*DeviceMenuItemText)(int id, char* text, int size);
    // The Edit menu's Undo item shows this text.
    void (*SetUndoMenuText)(const char* text);
    // Context help on a topic of the help file.
    void (*ShowHelpTopic)(int topic);
    // The dialogs a click opens that no command reaches: the travel
    // distance of a travel device, and the run-time test point dialog on
    // the selected test point (its result: 1 OK, 2 Cancel).
    void (*EditTravelDistance)(ObjList* device);
    int (*OpenTestPointDialog)();
    // The menus and tools greyed and checked for the state now.
    void (*UpdateMenus)();
    // The digital waveform window rebuilt from the probes and repainted.
    void (*RefreshWaveWindow)();

    // ---- Text items and the copy buffer --------------------------------
    // One text item drawn in the colour of a display element (Text, Select,
    // the circuit background to erase it).
    void (*DrawTextItem)(TextList* item, int element);
    // Every visible text item drawn, the selected ones highlighted.
    void (*DrawAllTexts)();
    // The outline of a text item's draw rectangle follows the pointer from
    // a press point (window-logical) while the button is held; both
    // rectangles (circuit coordinates) move with it. True when it moved.
    bool (*TrackTextDrag)(Rect32* drawRect, Rect32* hitRect, int x, int y);
    // Opens the in-place text editor on the item at the window point, or on
    // a new text there.
    void (*BeginTextEdit)(int x, int y);
    // A picture on the clipboard: 1 the circuit, 2 the selection (with
    // arg1 1: the waveforms).
    void (*CopyToClipboard)(int what, int arg1, int arg2);
    // Edit > Select Font...: the font dialog for new and selected texts; 0
    // when cancelled.
    int (*ChooseTextFont)();
    // Pictures and prints of the circuit window (waves 0) or of the shown
    // waveforms (waves 1): a metafile (format 1) or a bitmap file, the
    // printer's set-up (above 0 when one was chosen), a print.
    void (*ExportPicture)(int format, int waves);
    int (*PrintSetup)();
    void (*PrintCircuit)(int waves);

    // ---- Following the mouse -------------------------------------------
    // Waits until the mouse moves or the left button comes up over the
    // circuit window: *down 0 after a release; x, y window-logical.
    void (*FollowMouse)(int* down, int* x, int* y);
    // A rubber line between two window-logical points in a draw mode.
    void (*DrawRubberLine)(int x1, int y1, int x2, int y2, int mode);
    // The circuit window's client area in window-logical units.
    void (*ClientRectLogical)(Rect32* rect);
    // The connection marker box drawn, or drawn again to erase it.
    void (*DrawMarkerBox)(const Rect32& box);
    // A wire tool press: the rubber line follows the pointer until the
    // button comes up (or the capture is lost); where and after how long.
    void (*TrackWirePress)(int x, int y, int* endX, int* endY, uint32_t* heldMs);
    // The next event of drawing by clicks: 1 a click (or a move with the
    // button down), 2 a double click, 3 a key, 0 a move; x, y the pointer.
    void (*WaitWireClick)(int* event, int* x, int* y);
    // A page scroll of the circuit window, axis 1 across or 2 down, forward
    // to the right or bottom; at most one each 200 ms (the call waits).
    void (*ScrollCircuitPage)(int axis, int forward);
    // The mouse pointer put on a window-logical point of the circuit window.
    void (*PutPointerAt)(int x, int y);
};

extern EditorWindowSeam EditorWindow;

// Puts the do-nothing slots back.
void InstallHeadlessEditorWindow();
