// One level of undo over hand-built lists: the marks of Delete, Cut and
// Paste, the saved shapes of a Move, the menu texts, and what becomes final
// when the next step begins. Run under AddressSanitizer, a record read
// after it was freed fails the test.
#include "editor/delete_items.h"
#include "editor/mouse_dispatch.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "tests/editor/editing_fixture.h"

namespace {

class Undo : public EditingTest {
protected:
    // Beginning a step also makes the step before it final, so tests that want a bare state set
    // UndoState directly.
    void Step(int state) { SetUndoState(state); }
    // Flattens a wire's point list to x, y, x, y so that one comparison covers its whole shape.
    static std::vector<int> Points(const WireList* w)
    {
        std::vector<int> v;
        for (const XYPair* p = w->Points; p; p = p->Next) v.push_back(p->X), v.push_back(p->Y);
        return v;
    }
};

TEST_F(Undo, DeleteUndoRedoThenANewDeleteFreesTheFirstForGood)
{
    ObjLib* e = Box();
    ObjList* first = Place(e, 10, 10);
    ObjList* second = Place(e, 100, 100);
    EXPECT_EQ(kUndoNone, UndoState);
    SelectDeviceAt(first);
    DeleteSelection();
    EXPECT_EQ(kUndoDelete, UndoState);
    EXPECT_EQ("Undo Delete\tCtrl+Z", Editor.undoText);
    // A delete only marks the record and takes it out of the selection; it stays in the list so
    // that undo can bring it back.
    EXPECT_TRUE(first->Flags & kFlagDeleted);
    EXPECT_FALSE(first->Flags & kFlagSelected);
    DoUndo();
    EXPECT_EQ("Redo Delete\tCtrl+Z", Editor.undoText);
    // Undo swaps the deleted mark for the pasted mark, which tells a redo which items to delete
    // again.
    EXPECT_EQ(kFlagPasted, first->Flags & (kFlagPasted | kFlagDeleted));
    DoUndo();
    EXPECT_EQ("Undo Delete\tCtrl+Z", Editor.undoText);
    EXPECT_TRUE(first->Flags & kFlagDeleted);
    // One repaint for each of the two DoUndo calls.
    EXPECT_EQ(2, Editor.repaints);
    SelectDeviceAt(second);
    DeleteSelection();
    // The second delete begins a new step, so the first device is now really freed. The second one
    // is marked but still counted.
    EXPECT_EQ(1, Count(OLHead));
    EXPECT_EQ(second, OLHead->Next);
    DoUndo();
    EXPECT_FALSE(second->Flags & kFlagDeleted);
}

// One row of the toggle table: the state and flags before DoUndo, and the state, flags and menu
// text expected after it.
struct StateCase {
    int state;
    uint32_t before;  // flags of the item
    int after;
    uint32_t flagsAfter;
    const char* text;
};

TEST_F(Undo, EveryStepTogglesItsMarksAndItsMenuText)
{
    // Cut, Paste and Delete exchange the deleted and pasted marks. Copy, Move and no step at all
    // leave the flags alone, even when an item happens to carry one of the marks.
    const StateCase cases[] = {
        {kUndoCut, kFlagDeleted, kUndoCutUndone, kFlagPasted, "Redo Cut\tCtrl+Z"},
        {kUndoCutUndone, kFlagPasted, kUndoCut, kFlagDeleted, "Undo Cut\tCtrl+Z"},
        {kUndoPaste, kFlagPasted, kUndoPasteUndone, kFlagDeleted, "Redo Paste\tCtrl+Z"},
        {kUndoPasteUndone, kFlagDeleted, kUndoPaste, kFlagPasted, "Undo Paste\tCtrl+Z"},
        {kUndoDelete, kFlagDeleted, kUndoDeleteUndone, kFlagPasted, "Redo Delete\tCtrl+Z"},
        {kUndoDeleteUndone, kFlagPasted, kUndoDelete, kFlagDeleted, "Undo Delete\tCtrl+Z"},
        {kUndoCopy, kFlagPasted, kUndoCopyUndone, kFlagPasted, "Redo Copy\tCtrl+Z"},
        {kUndoCopyUndone, 0, kUndoCopy, 0, "Undo Copy\tCtrl+Z"},
        {kUndoMove, 0, kUndoMoveUndone, 0, "Redo Move\tCtrl+Z"},
        {kUndoNone, kFlagDeleted, kUndoNone, kFlagDeleted, "Undo\tCtrl+Z"},
    };
    ObjLib* e = Box();
    ObjList* d = Place(e, 10, 10);
    WireList* w = Wire({{0, 0}, {5, 0}});
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.state);
        // Set directly because SetUndoState would first finish the old step and could free the
        // marked items.
        UndoState = c.state;
        d->Flags = c.before;
        w->Flags = c.before;
        DoUndo();
        EXPECT_EQ(c.after, UndoState);
        // Flags are compared as a whole, so a mark left over from the old state would show.
        EXPECT_EQ(c.flagsAfter, d->Flags);
        EXPECT_EQ(c.flagsAfter, w->Flags);
        EXPECT_EQ(c.text, Editor.undoText);
    }
}

TEST_F(Undo, ANewStepMakesThePreviousOneFinal)
{
    ObjLib* e = Box();
    const struct {
        int state;
        uint32_t flags;
        bool freed;
        uint32_t flagsAfter;
    } cases[] = {
        {kUndoCut, kFlagDeleted, true, 0},          {kUndoPasteUndone, kFlagDeleted, true, 0},
        {kUndoDelete, kFlagDeleted, true, 0},       {kUndoCutUndone, kFlagPasted, false, 0},
        {kUndoPaste, kFlagPasted, false, 0},        {kUndoDeleteUndone, kFlagPasted, false, 0},
        {kUndoMove, kFlagDeleted, false, kFlagDeleted}, {kUndoNone, kFlagDeleted, false, kFlagDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ObjList* d = Place(e, 10, 10);
        d->Flags = c.flags;
        UndoState = c.state;
        Step(kUndoNone);
        if (c.freed) {
            EXPECT_EQ(0, Count(OLHead));
        } else {
            ASSERT_EQ(1, Count(OLHead));
            EXPECT_EQ(c.flagsAfter, OLHead->Next->Flags);
            // The survivor is removed so that the next case again counts from an empty list.
            DeleteDevice(OLHead->Next);
        }
        EXPECT_EQ("Undo\tCtrl+Z", Editor.undoText);
    }
}

TEST_F(Undo, AMoveSwapsShapesAndPositionsAndAWireSavedTwiceStillTogglesRight)
{
    ObjLib* e = Box();
    ObjList* d = Place(e, 10, 20);
    WireList* w = Wire({{0, 0}, {100, 0}});
    w->Dev1 = d;
    // The step begins before anything is saved, because beginning it drops the records of the step
    // before.
    Step(kUndoMove);
    ASSERT_EQ(nullptr, SaveDeviceForUndoMove(d));
    // Saves the wires attached to the device, here w through its Dev1.
    SaveWiresForUndoMove(nullptr, d);
    // The same wire a second time (it is joined to the dragged one too).
    ASSERT_EQ(nullptr, SaveWireForUndoMove(w));
    // The drag itself, done by hand: the saved copies keep x 10 and the end at 100.
    d->X = 50;
    w->Points->Next->X = 300;
    DoUndo();
    EXPECT_EQ(10, d->X);
    EXPECT_EQ((std::vector<int>{0, 0, 100, 0}), Points(w));
    DoUndo();
    EXPECT_EQ(50, d->X);
    // The telling check for two records of one wire. Swapping both in the same order each time
    // would give 100 on undo, but on redo the first swap would bring 300 and the second would put
    // 100 back.
    EXPECT_EQ((std::vector<int>{0, 0, 300, 0}), Points(w));
    DoUndo();
    EXPECT_EQ(10, d->X);
    EXPECT_EQ((std::vector<int>{0, 0, 100, 0}), Points(w));
    EXPECT_EQ("Redo Move\tCtrl+Z", Editor.undoText);
    Step(kUndoNone);
    // An empty list is a head that points to itself, so the next step has dropped the saved wires.
    EXPECT_EQ(undoMoveWireListHead, undoMoveWireListHead->Next);
}

TEST_F(Undo, ItemsFreedOutsideThePurgeLeaveNoRecordBehind)
{
    ObjLib* e = Box();
    ObjList* d = Place(e, 10, 20);
    WireList* merged = Wire({{0, 0}, {100, 0}});
    WireList* kept = Wire({{100, 0}, {100, 50}});
    merged->Join2 = kept;
    TextList* text = static_cast<TextList*>(std::calloc(1, sizeof(TextList)));
    text->HitRect = Rect32{1, 2, 3, 4};
    text->Next = TLHead->Next;
    TLHead->Next = text;
    Step(kUndoMove);
    SaveDeviceForUndoMove(d);
    // The kept wire gets its record through merged, which is joined to it.
    SaveWiresForUndoMove(merged, nullptr);
    SaveTextForUndoMove(text);
    // A merge frees one wire, the text editor frees the text, a cancelled
    // dialog frees the device: each drops its records first.
    ForgetUndoRecordsOf(nullptr, merged, nullptr);
    DeleteWire(merged);
    ForgetUndoRecordsOf(nullptr, nullptr, text);
    // The text is first in its list, so unlinking it takes only the head's pointer.
    TLHead->Next = text->Next;
    FreeTextItem(text);
    // No separate call to forget is made for the device: its records are dropped inside.
    DetachAndFreeDevice(1, d);
    // A change to undo on the wire that is left: its end goes from 50 to 70, and the two DoUndo
    // calls swap it back and forth.
    kept->Points->Next->Y = 70;
    DoUndo();
    EXPECT_EQ((std::vector<int>{100, 0, 100, 50}), Points(kept));
    DoUndo();
    EXPECT_EQ((std::vector<int>{100, 0, 100, 70}), Points(kept));
    EXPECT_EQ(0, Count(OLHead));
}

TEST_F(Undo, PurgeFreesAMacroWithItsMembersAndClearsEveryLinkToWhatGoes)
{
    ObjLib* e = Box();
    ObjLib* m = Entry(94, "Macro", {}, {{kPrimLine, 2, -5, -5, 5, 5}});
    ObjList* keeper = Place(e, 300, 300);
    ObjList* member = Place(e, 50, 50);
    // Level -1 and the shared MacroId 4 make this a member of the macro placed next.
    member->Level = -1, member->MacroId = 4;
    ObjList* macro = Place(m, 50, 50);
    macro->MacroId = 4;
    WireList* inner = Wire({{50, 50}, {60, 50}});
    inner->Level = -1, inner->MacroId = 4, inner->Dev1 = member;
    WireList* outer = Wire({{60, 50}, {300, 300}});
    // A wire outside the macro that is joined to one inside; it has to outlive the macro with that
    // link cleared.
    outer->Join1 = inner, outer->Dev2 = keeper;
    WireList* toMacro = Wire({{50, 50}, {40, 40}});
    toMacro->Dev1 = macro, toMacro->Pin1 = 1;
    // The member is marked too; it still goes only with its macro.
    member->Flags |= kFlagDeleted;
    macro->Flags |= kFlagDeleted;
    ActiveKeypad = macro;
    UndoState = kUndoDelete;
    PurgeDeletedItems();
    EXPECT_EQ(1, Count(OLHead));
    EXPECT_EQ(keeper, OLHead->Next);
    // Only the inner wire goes with the macro. The other two are unmarked and stay, even the one
    // that was attached to the macro itself.
    EXPECT_EQ(2, Count(WLHead));
    EXPECT_EQ(nullptr, outer->Join1);
    EXPECT_EQ(keeper, outer->Dev2);
    EXPECT_EQ(nullptr, toMacro->Dev1);
    // The pin number is cleared with the device pointer, so no pin is left without a device.
    EXPECT_EQ(0, toMacro->Pin1);
    EXPECT_EQ(nullptr, ActiveKeypad);
}

TEST_F(Undo, DeletingTheOpenMacroAndUndoingItOpensItAgain)
{
    ObjLib* e = Box();
    ObjList* d = Place(e, 10, 10);
    CopyString(d->Name, "MYMAC");
    OpenMacro = d;
    SelectDeviceAt(d);
    DeleteSelection();
    // Deleting the macro that is open for editing closes it, and the circuit takes the untitled
    // name.
    EXPECT_EQ(nullptr, OpenMacro);
    EXPECT_STREQ(kUntitledCircuitName, CircuitFileRecord.path);
    DoUndo();
    EXPECT_EQ(d, OpenMacro);
    // Undo takes the path from the device's name, so the title matches the reopened macro.
    EXPECT_STREQ("MYMAC", CircuitFileRecord.path);
    DoUndo();
    EXPECT_EQ(nullptr, OpenMacro);
    EXPECT_STREQ(kUntitledCircuitName, CircuitFileRecord.path);
}

TEST_F(Undo, ACutOrCopyKeepsAPlainCopyOfTheBuffer)
{
    ObjLib* e = Entry(12, "SCOPE", {{0, 0, 'r'}});
    ObjList* probe = NewObject(e, 5, 5, 0);
    ASSERT_NE(nullptr, probe);
    // Into the buffer: no longer a circuit device.
    OLHead->Next = probe->Next;
    probe->Next = CopyBufDevices;
    CopyBufDevices->Next = probe;
    CopyString(probe->Name, "TP7");
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Dev1 = probe;
    w->Next = CopyBufWires;
    CopyBufWires->Next = w;
    int traces = 0;
    // Counted after the probe was made, so only what the copying does can change the number.
    for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next) ++traces;
    // Beginning a Copy or Cut step duplicates the buffer lists into the undo lists.
    Step(kUndoCopy);
    ASSERT_EQ(1, Count(undoCopyObjectListHead));
    ASSERT_EQ(1, Count(undoCopyWireListHead));
    EXPECT_STREQ("TP7", undoCopyObjectListHead->Next->Name);
    // The copied wire must point to the copied device. A link to the original would break once the
    // buffer is refilled.
    EXPECT_EQ(undoCopyObjectListHead->Next, undoCopyWireListHead->Next->Dev1);
    int after = 0;
    for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next) ++after;
    // A plain copy registers no trace, unlike an ordinary circuit device of a kind that has one.
    EXPECT_EQ(traces, after);
    // Undo Copy changes only the text; the next step drops the copies.
    DoUndo();
    EXPECT_EQ(1, Count(undoCopyObjectListHead));
    Step(kUndoNone);
    EXPECT_EQ(0, Count(undoCopyObjectListHead));
}

TEST_F(Undo, DevicesWithEmptyOrFilledExtensionsAreDeletedRestoredAndFreedAlike)
{
    ObjLib* e = Box();
    // As a circuit read leaves them: the shared empty arrays, or filled ones.
    ObjList* asRead = Place(e, 10, 10);
    // These arrays are shared by many devices, so freeing one device must leave them intact for
    // the others.
    asRead->ExtInts = EmptyExtInts();
    asRead->ExtReals = EmptyExtReals();
    asRead->ExtTexts = EmptyExtTexts();
    ObjList* filled = Place(e, 100, 100);
    // Count and array belong together: the count tells how many entries are owned and have to be
    // freed with the device.
    filled->ExtIntCount = 1;
    filled->ExtInts = AllocInts(1);
    filled->ExtInts[0] = 42;
    filled->ExtTextCount = 1;
    filled->ExtTexts = static_cast<char**>(std::calloc(1, sizeof(char*)));
    filled->ExtTexts[0] = DuplicateText("kept");
    // Each delete frees the one before for good.
    for (ObjList* d : {asRead, filled}) {
        SCOPED_TRACE(d->X);
        SelectDeviceAt(d);
        DeleteSelection();
        // A full round through undo and redo, so the device ends up marked again, ready to be
        // freed by the next delete.
        DoUndo();
        EXPECT_FALSE(d->Flags & kFlagDeleted);
        DoUndo();
        EXPECT_TRUE(d->Flags & kFlagDeleted);
        EXPECT_EQ(d == asRead ? EmptyExtInts() : filled->ExtInts, d->ExtInts);
        EXPECT_EQ(d == asRead ? EmptyExtTexts() : filled->ExtTexts, d->ExtTexts);
    }
    // The filled device is only marked so far, so its own arrays must still hold their contents.
    EXPECT_EQ(42, filled->ExtInts[0]);
    EXPECT_STREQ("kept", filled->ExtTexts[0]);
    ObjList* other = Place(e, 200, 200);
    SelectDeviceAt(other);
    // This third delete frees the filled device with its arrays and leaves just the newly marked
    // one.
    DeleteSelection();
    EXPECT_EQ(1, Count(OLHead));
    EXPECT_EQ(other, OLHead->Next);
}

TEST_F(Undo, TheListsAreMadeAtStartWithNothingToUndo)
{
    // A state other than none, so that the reset by AllocUndoLists is visible.
    UndoState = kUndoMove;
    EXPECT_EQ(nullptr, AllocUndoLists());
    EXPECT_EQ(kUndoNone, UndoState);
    EXPECT_EQ(undoMoveObjectListHead, undoMoveObjectListHead->Next);
    EXPECT_EQ(undoCopyTextListHead, undoCopyTextListHead->Next);
}

}  // namespace
