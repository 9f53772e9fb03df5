#include "editor/editor_seam.h"

#include "model/geometry.h"

namespace {

void NoDevice(ObjList*, int) {}
void NoDevice1(ObjList*) {}
void Nothing() {}
void AtOrigin(int* x, int* y) { *x = *y = 0; }
uint32_t NoTime() { return 0; }
uint32_t NoDoubleClick() { return 0; }
bool NotHeld() { return false; }
bool NoBand(int, int, Rect32*) { return false; }
// Without a pointer to follow the drag ends as if a key was pressed.
void KeyEndsDrag(ObjLib*, int* result, int* x, int* y, uint32_t*)
{
    *result = 3;
    *x = *y = 0;
}
bool TextStays(ObjList*, Rect32*, int, int) { return false; }
void NoCommand(int) {}
bool NoMenuItem(int, char* text, int size)
{
    if (size > 0) text[0] = '\0';
    return false;
}
void NoMenuText(const char*) {}
void NoHelp(int) {}
int Cancelled() { return 2; }
void NoText(TextList*, int) {}
bool TextNotDragged(Rect32*, Rect32*, int, int) { return false; }
void NoEditor(int, int) {}
void NoPicture(int, int, int) {}
int NoFont() { return 0; }
void NoExport(int, int) {}
void NoPrint(int) {}
// Without a mouse the button is up at once where the pointer was.
void ButtonUp(int* down, int*, int*) { *down = 0; }
void NoLine(int, int, int, int, int) {}
void AnyPlace(Rect32* rect) { *rect = Rect32{-32768, -32768, 32767, 32767}; }
void NoBox(const Rect32&) {}
// Without a mouse drawing by clicks ends as if a key was pressed.
void KeyEndsWire(int* event, int*, int*) { *event = 3; }
void NoScroll(int, int) {}
void NoPointer(int, int) {}
// Without a mouse the press is released at once where it was made.
void ReleasedAtOnce(int x, int y, int* endX, int* endY, uint32_t* heldMs)
{
    *endX = x, *endY = y, *heldMs = 0;
}

}  // namespace

EditorWindowSeam EditorWindow;

void InstallHeadlessEditorWindow()
{
    EditorWindow = EditorWindowSeam{NoDevice,    Nothing,    AtOrigin,  NoTime,    NoDoubleClick, NotHeld,
                                    NoBand,      KeyEndsDrag, TextStays, Nothing,       Nothing,
                                    Nothing,     Nothing,    NoCommand, NoCommand,     NoMenuItem,
                                    NoMenuText,  NoHelp,     NoDevice1, Cancelled,
                                    Nothing,     Nothing};
    EditorWindow.DrawTextItem = NoText;
    EditorWindow.DrawAllTexts = Nothing;
    EditorWindow.TrackTextDrag = TextNotDragged;
    EditorWindow.BeginTextEdit = NoEditor;
    EditorWindow.CopyToClipboard = NoPicture;
    EditorWindow.ChooseTextFont = NoFont;
    EditorWindow.ExportPicture = NoExport;
    EditorWindow.PrintSetup = NoFont;
    EditorWindow.PrintCircuit = NoPrint;
    EditorWindow.FollowMouse = ButtonUp;
    EditorWindow.DrawRubberLine = NoLine;
    EditorWindow.ClientRectLogical = AnyPlace;
    EditorWindow.DrawMarkerBox = NoBox;
    EditorWindow.TrackWirePress = ReleasedAtOnce;
    EditorWindow.WaitWireClick = KeyEndsWire;
    EditorWindow.ScrollCircuitPage = NoScroll;
    EditorWindow.PutPointerAt = NoPointer;
}

namespace {
// The slots are filled before any code of the program runs.
struct HeadlessAtStart {
    HeadlessAtStart() { InstallHeadlessEditorWindow(); }
} headlessAtStart;
}  // namespace
