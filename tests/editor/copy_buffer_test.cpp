// The copy buffer over hand-built lists: deep copies whose wires follow
// their own devices, fresh macro ids, probe names and test point letters,
// the paste's undo marks, and the buffer surviving a cleared work area and
// a library read again. Under AddressSanitizer a link left into a freed
// record fails the test.
#include <string>

#include "editor/copy_buffer.h"
#include "editor/selection.h"
#include "editor/test_point_names.h"
#include "editor/text_breaks.h"
#include "editor/text_items.h"
#include "model/device_kinds.h"
#include "tests/editor/editing_fixture.h"

namespace {

// Copies, cuts and pastes hand-built devices, wires and texts, and checks the circuit's lists
// against the buffer's. Most tests place items, select them, call CopySelection or CutSelection,
// and paste through a queued drop; a few fill the buffer directly and call MergeCopyBuffer. The
// item lists are rings with a head record, so loops start at head->Next and end on meeting the
// head again, while the selection is a plain null-ended list. Lists, selection, scroll position
// and undo state are globals, so the order of calls within a test matters. The last tests cover
// line breaks in text and use none of these lists.
class CopyBuffer : public EditingTest {
protected:
    ObjLib* twoPins = nullptr;

    void SetUp() override
    {
        // The base fixture goes first because the entry is added to what it sets up. The pins sit
        // at x 0 and 40, which the wire ends in the tests depend on: a device at 100 has pin 1 at
        // 100 and pin 2 at 140.
        EditingTest::SetUp();
        twoPins = Entry(2, "Two", {{0, 0, 'l'}, {40, 0, 'r'}}, {{kPrimLine, 2, 0, -5, 40, 5}});
    }

    // Puts the node at the front, so the device selected last comes first in the list. The list
    // node and the flag on the device are two records of the same fact and are set together.
    static void Select(ObjList* d)
    {
        SelectionNode* n = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        n->Item = d;
        n->Next = SelectedDevices;
        SelectedDevices = n;
        d->Flags |= kFlagSelected;
    }
    // Selection order is the order of the calls.
    static void SelectInOrder(std::initializer_list<ObjList*> devices)
    {
        // Walks to the address of the last Next pointer, which is SelectedDevices itself when
        // nothing is selected, so an empty list needs no case of its own.
        SelectionNode** tail = &SelectedDevices;
        while (*tail) tail = &(*tail)->Next;
        for (ObjList* d : devices) {
            SelectionNode* n = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
            n->Item = d;
            d->Flags |= kFlagSelected;
            *tail = n;
            tail = &n->Next;
        }
    }
    static WireList* Between(ObjList* a, int pinA, ObjList* b, int pinB, const std::vector<XY32>& pts)
    {
        return AddWire(a, pinA, b, pinB, pts);
    }
    static void Paste(int x, int y)
    {
        // The drop has to be queued before the call, since PlaceCopyBuffer takes its position from
        // it. Code 1 places the buffer; a later test uses code 3 to cancel.
        Editor.drops.push_back({1, {x, y}});
        PlaceCopyBuffer();
    }
    static ObjList* Probe(const char* name, int x)
    {
        ObjLib* e = nullptr;
        // Looks for an existing probe entry first, so that all probes of a test share one library
        // entry instead of adding one each.
        for (ObjLib* l = ObjLibHead->Next; l != ObjLibHead; l = l->Next)
            if (l->Kind == kKindProbe) e = l;
        if (!e) e = AddTestLibEntry(kKindProbe, "SCOPE", 1);
        ObjList* d = NewObject(e, x, 0, 0);
        SetDeviceStrings(d, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return d;
    }
    // CopyLink ties a record to its copy while copying. One left set could later point at a freed
    // record, so the lists of the circuit and of the buffer are both checked.
    template <typename T>
    static bool NoCopyLinks(T* head)
    {
        for (T* i = head->Next; i != head; i = i->Next)
            if (i->CopyLink) return false;
        return true;
    }
};

TEST_F(CopyBuffer, TwoPastesGiveTwoIndependentCopiesAndLeaveTheBufferAsItWas)
{
    ObjList* d = Place(twoPins, 100, 100);
    ObjList* other = Place(twoPins, 300, 100);
    WireList* own = Between(d, 1, d, 2, {{100, 100}, {100, 80}, {140, 80}, {140, 100}});
    WireList* away = Between(d, 2, other, 1, {{140, 100}, {300, 100}});
    Select(d);
    SelectWire(own, &SelectedWires);
    SelectWire(away, &SelectedWires);
    ASSERT_TRUE(CopySelection());
    EXPECT_EQ(kUndoCopy, UndoState);
    ASSERT_EQ(1, Count(CopyBufDevices));
    ASSERT_EQ(2, Count(CopyBufWires));
    ObjList* buffered = CopyBufDevices->Next;
    for (WireList* w = CopyBufWires->Next; w != CopyBufWires; w = w->Next) {
        // The second point tells the wires apart: own rises to y 80, while away stays at 100.
        if (w->Points->Next->Y == 80) {
            EXPECT_EQ(buffered, w->Dev1);
            EXPECT_EQ(buffered, w->Dev2);
        } else {
            // The device at its other end stayed behind: that end is open.
            EXPECT_EQ(buffered, w->Dev1);
            EXPECT_EQ(nullptr, w->Dev2);
            EXPECT_EQ(0, w->Pin2);
        }
        EXPECT_EQ(0u, w->Flags & ~0x60u);
    }

    ClearSelectedDevices(true);
    ClearSelectedWires(true);
    Paste(10, 20);
    Paste(500, 20);
    // Each paste adds one device and two wires to the two of each already there: 2 + 2 = 4 and 2 +
    // 4 = 6.
    ASSERT_EQ(4, Count(OLHead));
    ASSERT_EQ(6, Count(WLHead));
    std::vector<ObjList*> pasted;
    for (ObjList* p = OLHead->Next; p != OLHead; p = p->Next)
        if (p != d && p != other) pasted.push_back(p);
    ASSERT_EQ(2u, pasted.size());
    EXPECT_NE(pasted[0], pasted[1]);
    // Only the last paste is still the undoable step.
    EXPECT_TRUE(pasted[0]->Flags & kFlagPasted);
    EXPECT_FALSE(pasted[1]->Flags & kFlagPasted);
    for (ObjList* p : pasted) {
        int ownWires = 0;
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            if (w->Dev1 != p) continue;
            // A wire still tied to the buffer's own device would join the circuit to the buffer,
            // and both pastes to each other.
            EXPECT_NE(buffered, w->Dev2);
            if (w->Dev2 == p) ++ownWires;
            else EXPECT_EQ(nullptr, w->Dev2);
            // Moved as the device moved: from its first or its second pin.
            EXPECT_EQ(p->X + (w->Dev2 == p ? 0 : 40), w->Points->X);
        }
        EXPECT_EQ(1, ownWires);
    }
    EXPECT_TRUE(NoCopyLinks(OLHead));
    EXPECT_TRUE(NoCopyLinks(WLHead));
    EXPECT_TRUE(NoCopyLinks(CopyBufDevices));
    EXPECT_TRUE(NoCopyLinks(CopyBufWires));
    EXPECT_EQ(1, Count(CopyBufDevices));
    // The paste must move its copies and not the buffered device, or the next paste would start
    // from the wrong place.
    EXPECT_EQ(100, CopyBufDevices->Next->X);
    EXPECT_EQ(2, Count(CopyBufWires));
}

// The copy in the buffer is already renamed, to TP8, one above the highest in the circuit. Names
// in the buffer do not count as taken, so the first paste can use TP8 itself; the second finds it
// in the circuit and goes on to TP9, without changing the buffer.
TEST_F(CopyBuffer, ProbesTakeTheNextFreeTestPointName)
{
    ObjList* tp3 = Probe("TP3", 0);
    Probe("TP7", 50);
    Select(tp3);
    ASSERT_TRUE(CopySelection());
    EXPECT_STREQ("TP8", GetLabelValue(CopyBufDevices->Next));
    ClearSelectedDevices(true);
    Paste(0, 100);
    EXPECT_STREQ("TP8", GetLabelValue(OLHead->Next));
    Paste(0, 200);
    EXPECT_STREQ("TP9", GetLabelValue(OLHead->Next));
    EXPECT_STREQ("TP8", GetLabelValue(CopyBufDevices->Next));
}

// With 9999 in use there is no counting up from the highest number, so the search goes back to the
// lowest gap: 1 and 2 are taken, which leaves 3.
TEST_F(CopyBuffer, AboveTheHighestNumberTheSmallestFreeOneIsTaken)
{
    Probe("TP1", 0);
    Probe("TP2", 10);
    Probe("TP9999", 20);
    ObjList* fresh = Probe("", 30);
    AssignTestPointName(1, fresh);
    EXPECT_STREQ("TP3", GetLabelValue(fresh));
}

struct NumberCase {
    const char* text;
    int number;
};

// Zero stands for "no number". The prefix must be a capital TP and everything after it digits, so
// TP5a is refused as a whole instead of being read as 5.
TEST_F(CopyBuffer, OnlyTpAndDigitsMakeATestPointNumber)
{
    const NumberCase cases[] = {{"TP12", 12}, {"TP", 0}, {"T", 0}, {"", 0}, {"TX5", 0}, {"TP5a", 0}, {"tp5", 0}};
    ObjList* d = Probe("", 0);
    for (const NumberCase& c : cases) {
        SetDeviceStrings(d, c.text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(c.number, TestPointNumber(d)) << c.text;
    }
}

TEST_F(CopyBuffer, PastedTestPointsTakeTheLettersNotInUse)
{
    ObjLib* e = AddTestLibEntry(kKindTestPoint, "TESTPOINT", 1);
    auto point = [&](const char* letter, int x) {
        ObjList* d = NewObject(e, x, 0, 0);
        // A test point in use, as read from a file: its word 10 set.
        d->StateCount = 11;
        d->State[10] = 1;
        SetDeviceStrings(d, letter, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return d;
    };
    ObjList* a = point("A", 0);
    point("C", 10);
    // Puts three copies of A straight into the buffer, without a selection. A and C are in use in
    // the circuit, so the copies get B, D and E; each has to see the letters given to those before
    // it.
    for (int i = 0; i < 3; ++i) {
        ObjList* c = CopyDevice(a);
        c->Next = CopyBufDevices->Next;
        CopyBufDevices->Next = c;
    }
    MergeCopyBuffer(CopyBufWires, CopyBufDevices, 0, 100, 0, 0);
    std::string letters;
    // Pasted devices stand together at the front, so the loop may stop at the first one without
    // the flag.
    for (ObjList* d = OLHead->Next; d != OLHead && (d->Flags & kFlagPasted); d = d->Next) letters += GetLabelValue(d);
    EXPECT_EQ("BDE", letters);

    // Every capital and all but the last small letter taken.
    ClearWorkArea();
    // 26 capitals and a to x are in use. The first copy gets y and the other two get a question
    // mark; z is not handed out.
    std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    for (size_t i = 0; i < all.size(); ++i) point(std::string(1, all[i]).c_str(), static_cast<int>(i));
    point("Z", 0)->State[10] = 1;
    MergeCopyBuffer(CopyBufWires, CopyBufDevices, 0, 100, 0, 0);
    letters.clear();
    for (ObjList* d = OLHead->Next; d != OLHead && (d->Flags & kFlagPasted); d = d->Next) letters += GetLabelValue(d);
    EXPECT_EQ("y??", letters);
}

TEST_F(CopyBuffer, PastedMacroIdsStayClearOfTheCircuits)
{
    ObjList* inCircuit = Place(twoPins, 0, 0);
    inCircuit->MacroId = 4;
    for (int id : {2, 2, 0}) {
        ObjList* c = CopyDevice(inCircuit);
        c->MacroId = id;
        c->Next = CopyBufDevices->Next;
        CopyBufDevices->Next = c;
    }
    // The expected ids fit old id + highest id in the circuit + 1: 2 + 4 + 1 = 7, and in the
    // second paste 2 + 7 + 1 = 10. Devices that shared an id still share one, and 0 stays 0.
    MergeCopyBuffer(CopyBufWires, CopyBufDevices, 0, 0, 0, 0);
    std::vector<int> ids;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d->Flags & kFlagPasted) ids.push_back(d->MacroId);
    EXPECT_EQ((std::vector<int>{0, 7, 7}), ids);
    // Takes the mark off the first paste, so that the second loop collects only the ids of the
    // second.
    SetAllItemFlags(kFlagPasted, 0);
    MergeCopyBuffer(CopyBufWires, CopyBufDevices, 0, 0, 0, 0);
    ids.clear();
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d->Flags & kFlagPasted) ids.push_back(d->MacroId);
    EXPECT_EQ((std::vector<int>{0, 10, 10}), ids);
}

TEST_F(CopyBuffer, TwoInstancesSelectedInCrossedOrdersStayApart)
{
    ObjList* a1 = Place(twoPins, 0, 0);
    ObjList* b1 = Place(twoPins, 50, 0);
    ObjList* a2 = Place(twoPins, 100, 0);
    ObjList* b2 = Place(twoPins, 150, 0);
    a1->MacroId = a2->MacroId = 1;
    b1->MacroId = b2->MacroId = 2;
    WireList* wa = Between(a1, 2, a2, 1, {{40, 0}, {100, 0}});
    wa->MacroId = 1;
    // The ids come up as 1, 2, 1, 2, so each returns after the other has been seen. Renumbering
    // that only looked at the device before would split both instances. The wire has to follow the
    // devices of its own instance.
    SelectInOrder({a1, b1, a2, b2});
    SelectWire(wa, &SelectedWires);
    ASSERT_TRUE(CopySelection());
    std::vector<int> ids;
    for (ObjList* d = CopyBufDevices->Next; d != CopyBufDevices; d = d->Next) ids.push_back(d->MacroId);
    ASSERT_EQ(4u, ids.size());
    EXPECT_EQ(ids[0], ids[2]);
    EXPECT_EQ(ids[1], ids[3]);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_GT(ids[0], 2);
    EXPECT_GT(ids[1], 2);
    EXPECT_EQ(ids[0], CopyBufWires->Next->MacroId);
}

TEST_F(CopyBuffer, TheBufferOutlivesAClearedWorkAreaAndALibraryReadAgain)
{
    ObjList* d = Place(twoPins, 10, 10);
    Select(d);
    ASSERT_TRUE(CopySelection());
    ModifiedCount = 5;
    CircuitScrollX = 30, CircuitScrollY = 40;
    ClearWorkArea();
    EXPECT_EQ(0, ModifiedCount);
    EXPECT_EQ(0, CircuitScrollX);
    EXPECT_EQ(0, CircuitScrollY);
    EXPECT_EQ(kUndoNone, UndoState);
    EXPECT_EQ(0, Count(OLHead));
    EXPECT_EQ(nullptr, SelectedDevices);
    Paste(5, 5);
    EXPECT_EQ(1, Count(OLHead));

    // The library read again: the entry the buffer's device came from is
    // freed and a new one of its name takes its place; one of a vanished
    // entry leaves the buffer, and its wire's end opens.
    ObjLib* gone = Entry(3, "Gone", {{0, 0, 'r'}});
    ObjList* lost = Place(gone, 200, 0);
    WireList* w = Between(lost, 1, nullptr, 0, {{200, 0}, {260, 0}});
    ClearSelectedDevices(true);
    Select(lost);
    SelectWire(w, &SelectedWires);
    // The device to keep is whichever one is not lost; where it stands in the list depends on
    // insertion order, so it is searched for.
    ObjList* kept = OLHead->Next;
    while (kept == lost) kept = kept->Next;
    Select(kept);
    ASSERT_TRUE(CopySelection());
    ClearWorkArea();
    // Must come before the entries are freed, because the buffer's devices point into them and
    // their names could not be read afterwards. Relinking has to wait until the new entries exist.
    // From the freeing on, twoPins points at a freed entry, so fresh is used instead.
    NoteCopyBufferEntries();
    FreeLibEntryList(ObjLibHead);
    ObjLib* fresh = Entry(2, "Two", {{0, 0, 'l'}, {40, 0, 'r'}});
    RelinkCopyBufferToLibrary();
    ASSERT_EQ(1, Count(CopyBufDevices));
    EXPECT_EQ(fresh, CopyBufDevices->Next->Lib);
    ASSERT_EQ(1, Count(CopyBufWires));
    EXPECT_EQ(nullptr, CopyBufWires->Next->Dev1);
    Paste(0, 0);
    EXPECT_EQ(fresh, OLHead->Next->Lib);
    DoUndo();
    SetUndoState(kUndoNone);
}

TEST_F(CopyBuffer, PasteUndoCutAndAMoveCancelledInItsPaste)
{
    ObjList* d = Place(twoPins, 10, 10);
    Select(d);
    ASSERT_TRUE(CopySelection());
    ClearSelectedDevices(true);
    Paste(100, 0);
    ObjList* pasted = OLHead->Next;
    ASSERT_NE(d, pasted);
    EXPECT_EQ(kUndoPaste, UndoState);
    DoUndo();
    // Undo only marks the pasted device as deleted and leaves it in the list, which is why it can
    // still be read here. The next undoable step removes it for good, so pasted must not be
    // touched after the cut.
    EXPECT_TRUE(pasted->Flags & kFlagDeleted);
    Select(d);
    ASSERT_TRUE(CutSelection());
    // The undone paste became final: it is gone; the cut device stays for Undo.
    EXPECT_EQ(1, Count(OLHead));
    EXPECT_EQ(d, OLHead->Next);
    EXPECT_TRUE(d->Flags & kFlagDeleted);
    DoUndo();
    EXPECT_FALSE(d->Flags & kFlagDeleted);
    EXPECT_EQ(1, Count(CopyBufDevices));

    // A Move whose paste is cancelled by a key leaves the Cut undoable.
    SetUndoState(kUndoNone);
    Select(d);
    ASSERT_TRUE(CutSelection());
    Editor.drops.push_back({3, {0, 0}});
    PlaceCopyBuffer();
    // A cancelled paste adds nothing and must not replace the undo step; the one device counted
    // next is the cut one, still in the list with its deleted flag.
    EXPECT_EQ(kUndoCut, UndoState);
    EXPECT_EQ(1, Count(OLHead));
    DoUndo();
    EXPECT_FALSE(d->Flags & kFlagDeleted);
}

TEST_F(CopyBuffer, TextsAreCutAndPastedWithTheDevices)
{
    TextList* t = NewTextItem(TLHead);
    t->Text = DuplicateText("Hello");
    t->Length = 5;
    t->HitRect = {10, 10, 60, 30};
    t->DrawRect = {12, 12, 58, 28};
    SelectTextsInRect(Rect32{0, 0, 100, 100}, TLHead);
    ASSERT_NE(nullptr, SelectedTexts);
    ASSERT_TRUE(CutSelection());
    EXPECT_TRUE(t->Flags & kFlagDeleted);
    EXPECT_EQ(nullptr, TextItemAt(20, 20));
    ASSERT_EQ(1, Count(CopyBufTexts));
    CircuitScrollX = 100;
    Paste(5, 7);
    // The cut item became final with the paste: only the pasted one is left.
    ASSERT_EQ(1, Count(TLHead));
    TextList* p = TLHead->Next;
    EXPECT_STREQ("Hello", p->Text);
    EXPECT_TRUE(p->Flags & kFlagPasted);
    // 10 + 5 for the drop + 100 for the scroll gives 115. The vertical scroll is 0, so the top of
    // DrawRect is just 12 + 7 = 19.
    EXPECT_EQ(115, p->HitRect.left);
    EXPECT_EQ(19, p->DrawRect.top);
    // The hit test takes window coordinates: with the scroll, x 20 means 120, inside 115 to 165,
    // and y 20 lies between 17 and 37.
    EXPECT_EQ(p, TextItemAt(20, 20));
}

TEST_F(CopyBuffer, AnItemTakenIntoTheEditorLeavesNothingForUndo)
{
    // The first click of a double click selects the item as an undoable
    // move; the second takes it into the editor, which frees it.
    TextList* t = NewTextItem(TLHead);
    t->Text = DuplicateText("Edit me");
    t->Length = 7;
    t->HitRect = {10, 10, 80, 30};
    t->DrawRect = {12, 12, 78, 28};
    SelectTextAt(20, 20, t);
    EXPECT_EQ(kUndoMove, UndoState);
    EXPECT_EQ(t, SelectedTexts->Item);
    // The selection node points at the item, so it has to go before the item is freed.
    UnselectText(t);
    RemoveTextItem(t);
    EXPECT_EQ(0, Count(TLHead));
    // The undo step still says move while its item is gone; neither call may reach for the freed
    // record.
    DoUndo();
    DoUndo();
    EXPECT_EQ(kUndoMove, UndoState);
}

struct LinesCase {
    const char* text;
    std::vector<std::string> lines;
};

// There is one line more than there are breaks, so a text ending in a break has an empty last line
// and an empty text still has one line. Two CR LF pairs are two breaks, because each has its own
// LF.
TEST(TextBreaks, LinesEndAtBreaksAndARunOfCrsWithOneLfIsOneBreak)
{
    const LinesCase cases[] = {
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\r\r\nB", {"A", "B"}},
        {"A", {"A"}},
        {"", {""}},
        {"A\nB\rC", {"A", "B", "C"}},
        {"A\r\n", {"A", ""}},
    };
    for (const LinesCase& c : cases) {
        std::vector<std::string> got;
        for (const TextLine& l : SplitTextLines(c.text)) got.emplace_back(c.text + l.start, l.length);
        EXPECT_EQ(c.lines, got) << c.text;
    }
    EXPECT_EQ(2, CountTextLines("A\r\r\nB"));
    EXPECT_EQ(3, CountTextLines("A\r\nB\r\r\nC"));
}

struct SoftCase {
    std::string plain;
    std::vector<size_t> starts;
    std::string soft;
};

// The starts are offsets into the plain text. In "ab\r\ncdef" offset 4 is the c, already at the
// start of a line after the hard break, so nothing is added there; offset 6 is the e and gets CR
// CR LF. The extra CR is what lets the removal take out soft breaks and leave the CR LF pairs
// alone.
TEST(TextBreaks, SoftBreaksGoInAtWrappedLineStartsAndComeOutAgain)
{
    const SoftCase cases[] = {
        {"one two three", {4, 8}, "one \r\r\ntwo \r\r\nthree"},
        {"ab\r\ncd", {4}, "ab\r\ncd"},
        {"ab\r\ncdef", {4, 6}, "ab\r\ncd\r\r\nef"},
        {"abc", {}, "abc"},
    };
    for (const SoftCase& c : cases) {
        EXPECT_EQ(c.soft, WithSoftBreaks(c.plain, c.starts)) << c.plain;
        EXPECT_EQ(c.plain, WithoutSoftBreaks(c.soft)) << c.plain;
    }
}

}  // namespace
