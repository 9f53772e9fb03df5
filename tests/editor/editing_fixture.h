// A small circuit made in code for the editing tests: library entries with
// the pins and primitives a test asks for, placed devices and wires, and a
// record of what the editor drew and sent through its window seam.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/undo.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

// Replaces the editor's window with hooks that record calls or give prepared answers, and builds
// the parts, devices and wires a test needs. SetUp clears the shared record, installs the hooks
// and puts the editor globals into a known state, because these outlive a single test. A test
// fills in the answers it wants, runs editor code and then reads the record or the circuit. The
// hooks are plain lambdas without captures, which is why the record is a global object.
struct EditorRecord {
    std::vector<std::pair<ObjList*, int>> drawn;
    std::vector<int> commands;
    int repaints = 0;
    std::string undoText;
    // The time stays fixed until a test changes it, so without that two clicks fall within the
    // double-click time of 500.
    uint32_t time = 10000;
    bool held = false;
    Rect32 band{0, 0, 0, 0};
    int testPointAnswer = 1;
    int cursorX = 0, cursorY = 0;
    // DragPlacement's answers, one per drag: result and window point.
    std::vector<std::pair<int, std::pair<int, int>>> drops;
};
// Being inline, it is one object shared by all sources that include this header.
inline EditorRecord Editor;

class EditingTest : public ::testing::Test {
protected:
    ScriptedSeam* seam = nullptr;

    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // AllocUndoLists returns null on success.
        ASSERT_EQ(nullptr, AllocUndoLists());
        Editor = EditorRecord{};
        // Must run before the assignments below, which replace some of the hooks it installs.
        InstallHeadlessEditorWindow();
        EditorWindow.DrawDevice = [](ObjList* d, int mode) { Editor.drawn.push_back({d, mode}); };
        EditorWindow.RepaintCircuit = [] { ++Editor.repaints; };
        EditorWindow.SendCommand = [](int id) { Editor.commands.push_back(id); };
        // Both ways of sending a command add to the same list, so a test sees their common order
        // but not which way was taken.
        EditorWindow.SendCommandToTarget = [](int id) { Editor.commands.push_back(id); };
        EditorWindow.SetUndoMenuText = [](const char* text) { Editor.undoText = text; };
        EditorWindow.MessageTime = [] { return Editor.time; };
        // The return type is written out because the literal alone would make it int.
        EditorWindow.DoubleClickTime = []() -> uint32_t { return 500; };
        EditorWindow.PressIsHeld = [] { return Editor.held; };
        // Completes at once with the prepared rectangle, whatever the starting point.
        EditorWindow.TrackRubberBand = [](int, int, Rect32* band) {
            *band = Editor.band;
            return true;
        };
        EditorWindow.OpenTestPointDialog = [] { return Editor.testPointAnswer; };
        EditorWindow.CursorLogical = [](int* x, int* y) { *x = Editor.cursorX, *y = Editor.cursorY; };
        EditorWindow.DragPlacement = [](ObjLib*, int* result, int* x, int* y, uint32_t*) {
            // With no prepared drop left the answer is result 3 at (0, 0); otherwise the first
            // drop is used up, so successive drags get successive answers.
            if (Editor.drops.empty()) {
                *result = 3, *x = *y = 0;
                return;
            }
            *result = Editor.drops.front().first;
            *x = Editor.drops.front().second.first;
            *y = Editor.drops.front().second.second;
            Editor.drops.erase(Editor.drops.begin());
        };
        IsColorDisplay = 1;
        CircuitScrollX = CircuitScrollY = 0;
        // Test coordinates depend on this length: a pin at (10, 0) pointing right takes its wire
        // at (20, 0).
        PinLengthX = PinLengthY = 10;
        PinExtraX = PinExtraY = 0;
        ShiftDown = 0;
        CursorTool = kToolArrow;
        ActiveKeypad = nullptr;
        ArrowWireTool = 0;
        AutoRefresh = 0;
        SnapToGrid = 0;
        RepeatOn = 0;
        CircuitWindowOpen = 1;
        OpenMacro = nullptr;
        PlaceOrientation = 0;
        // Hit tests accept a distance of a few units, so items meant to be missed must lie well
        // apart.
        PinHitToleranceX = PinHitToleranceY = WireHitToleranceX = WireHitToleranceY = 3;
    }

    void TearDown() override
    {
        // Released in the reverse order of SetUp.
        FreeUndoLists();
        FreeCircuitLists();
        // Takes out the recording hooks, so later code does not write into the record.
        InstallHeadlessEditorWindow();
        InstallDefaultModelNotices();
        ActiveKeypad = nullptr;
        CircuitWindowOpen = 0;
    }

    // An entry with connectable pins at the given points and directions,
    // and primitives of {kind, colour, x1, y1, x2, y2}.
    struct Pin {
        // Relative to the origin of the device.
        int x, y;
        // The side the pin points to, such as 'l' or 'r'; the wire end lies one pin length further
        // that way.
        char direction;
    };
    struct Prim {
        int kind, colour, x1, y1, x2, y2;
    };
    // Makes a library entry and links it at the end of the library list; tests do not free it
    // themselves.
    static ObjLib* Entry(int kind, const char* name, std::initializer_list<Pin> pins,
                         std::initializer_list<Prim> prims = {})
    {
        // Zeroed memory leaves the primitive list empty and ended by null, even when no primitives
        // are given.
        ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        e->Kind = kind;
        CopyString(e->Name, name);
        // One more than the pins given, because slot 0 holds a blank pin and the real ones start
        // at 1.
        e->PinCount = static_cast<int>(pins.size()) + 1;
        e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(e->PinCount), sizeof(PinRecord)));
        SetPinName(&e->Pins[0], "");
        int n = 1;
        for (const Pin& p : pins) {
            SetPinName(&e->Pins[n], "");
            e->Pins[n].X = p.x, e->Pins[n].Y = p.y, e->Pins[n].Direction = p.direction;
            ++n;
        }
        // Points to the link to be filled next, so the primitives keep the order in which they
        // were given.
        SymbolPrimitive** tail = &e->Primitives;
        for (const Prim& p : prims) {
            SymbolPrimitive* s = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
            s->Kind = p.kind, s->Color = p.colour, s->Count = 2;
            s->Points[0] = {p.x1, p.y1};
            s->Points[1] = {p.x2, p.y2};
            *tail = s;
            tail = &s->Next;
        }
        LinkLibEntryLast(ObjLibHead, e);
        return e;
    }

    // A plain part: one 'r' pin and a 20 x 20 box around its origin.
    static ObjLib* Box(const char* name = "Box", int kind = 2)
    {
        // A single diagonal line is enough, as its end points span the 20 x 20 area.
        return Entry(kind, name, {{0, 0, 'r'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    }

    // A null device fails the test but is still returned, so the caller goes on running.
    static ObjList* Place(ObjLib* e, int x, int y, unsigned orientation = 0)
    {
        ObjList* d = NewObject(e, x, y, orientation);
        EXPECT_NE(nullptr, d);
        return d;
    }

    // Both ends start free; a test attaches them by setting the device, pin or join fields
    // afterwards.
    static WireList* Wire(const std::vector<XY32>& points) { return AddWire(nullptr, 0, nullptr, 0, points); }

    // A wire's points in chain order.
    static std::vector<std::pair<int, int>> PointsOf(const WireList* w)
    {
        // A null wire gives an empty list.
        std::vector<std::pair<int, int>> out;
        for (const XYPair* p = w ? w->Points : nullptr; p; p = p->Next) out.push_back({p->X, p->Y});
        return out;
    }

    // For circular lists whose head is not an item itself: an empty list has a head that points to
    // itself and counts 0.
    template <typename T>
    static int Count(T* head)
    {
        int n = 0;
        for (T* item = head->Next; item != head; item = item->Next) ++n;
        return n;
    }

    // The selection ends in null instead and its first node is already an item, so a null list
    // counts 0.
    static int CountSelected(SelectionNode* n)
    {
        int count = 0;
        for (; n; n = n->Next) ++count;
        return count;
    }
};
