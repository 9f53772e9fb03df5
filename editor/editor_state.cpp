/*
 * Defines the editor's window-free globals and their start values. Those without an initialiser
 * start at zero, so CursorTool begins as the Arrow tool and the hit tolerances begin at 0.
 */
#include "editor/editor_state.h"

#include "model/model_notices.h"

int PenWidth = 1;
int BusPenWidth = 3;
int ScaleStepPercent = 25;
int GridX, GridY;
int AutoScaleStep;
int DrawInColor = 1;
int DrawLedState = 0;
int DrawingToMetafile = 0;
double PrintScale = 100.0;
int MeasureTextOnScreen = 0;
int CircuitPainted = 0;
ObjList* ActiveKeypad = nullptr;
int ArrowWireTool, SnapToGrid, RepeatOn;
int SingleClickConnect, SoundOn, ShowBox, AutoRouteSimple;
int PinHitToleranceX, PinHitToleranceY, WireHitToleranceX, WireHitToleranceY;
int CursorTool;
int BusDialogCancelled;

int UndoState = kUndoNone;
void* TextEditWindow = nullptr;
void* PrinterDevNames = nullptr;
