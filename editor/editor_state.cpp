#include "editor/editor_state.h"

#include "shell/shell_state.h"

void* CircuitWindowUi = nullptr;
// Declared with the shell's switches; defined here so that the model's
// empty-circuit test and the painting have them in every build.
int CircuitWindowOpen = 0;
int CircuitPainted = 0;
int& ScrollX = CircuitScrollX;
int& ScrollY = CircuitScrollY;
int RestartSimAfterClick = 0;
int ChangedSinceRun = 0;
int WiresNeedFullRedraw = 0;

int ElementColors[kElementCount];
int ZoomPercent = 100;
int PenWidth = 1;
int BusPenWidth = 3;
int ScaleStepPercent = 25;
int DrawInColor = 1;
int DrawLedState = 0;
int DrawingToMetafile = 0;
int PrintInProgress = 0;
double PrintScale = 100.0;
int MeasureTextOnScreen = 0;
int SymbolRotation = 0;
int SymbolMirror = 0;
int SymbolCentreX = 0;
int SymbolCentreY = 0;
ObjList* ActiveKeypad = nullptr;

static int DefaultScreenDpi(int)
{
    return 96;
}
int (*ScreenDpiSource)(int vertical) = DefaultScreenDpi;

// Declared with the shell's placement state (shell/shell_state.h); kept in
// the model library because the window-free symbol bounds turn a bare symbol
// by it.
uint32_t PlaceOrientation;
