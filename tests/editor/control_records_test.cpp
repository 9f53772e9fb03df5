// The walk of a symbol's chain: the plain part, guarded runs of control
// records, their actions, the colours each shape takes, and damaged chains.
#include <gtest/gtest.h>

#include <vector>

#include "editor/control_records.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/palette.h"
#include "model/records.h"
#include "tests/editor/symbol_fixtures.h"

namespace {

// Builds small chains of symbol records, runs WalkSymbolChain over them and checks what reaches
// the drawing sink. The fixture holds one device with 65 state words and a known set of element
// colours; Walk sets up a run and a walk around the current chain, and the walker hands its shapes
// to Recorder::Shape through the sink. The tests then compare record pointers, points, pens and
// brushes, or look at what the walk left in the chain, the run and the pin flags. The fixture owns
// the chain: a test that builds a second one frees the first, and TearDown frees the last.
struct Drawn {
    const SymbolPrimitive* record;
    int kind, pen, brush;
    bool draw;
    std::vector<XY32> points;
};

// Keeps shapes whose Draw is false as well, so a test can tell a record that was reported but not
// drawn from one that was never reported.
struct Recorder {
    std::vector<Drawn> shapes;
    // Static, because the sink holds a plain function pointer; the recorder itself comes back
    // through the context pointer. The points are copied into a vector so that they can be
    // compared after the walk has returned.
    static void Shape(void* context, const PrimitiveShape& s)
    {
        Recorder* r = static_cast<Recorder*>(context);
        r->shapes.push_back({s.Record, s.Kind, s.PenColour, s.BrushColour, s.Draw,
                             std::vector<XY32>(s.Points, s.Points + s.PointCount)});
    }
    // Compares by record pointer and in walk order, so a test using it checks which records were
    // drawn and also their sequence.
    std::vector<const SymbolPrimitive*> DrawnRecords() const
    {
        std::vector<const SymbolPrimitive*> out;
        for (const Drawn& d : shapes)
            if (d.draw) out.push_back(d.record);
        return out;
    }
};

class ChainWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ElementColors is global, so the old values are put aside here and written back in
        // TearDown.
        for (int i = 0; i < kElementCount; ++i) saved[i] = ElementColors[i];
        // Gives values from 10 to 24, repeating every 15 elements: element 16 gets 11. The three
        // elements the tests name are set after this loop, which would otherwise overwrite them.
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 10 + i % 15;
        ElementColors[kElemCircuitBkgnd] = kPaletteWhite;
        ElementColors[kElemSelect] = kPaletteRed;
        ElementColors[kElemDevice] = kPaletteBlack;
        DrawInColor = 1;
        device = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
        // Valid state indexes are therefore 0 to 64; the test of bad indexes relies on 65 being
        // the first one outside.
        GiveStateWords(device, 65);
    }
    void TearDown() override
    {
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = saved[i];
        FreePrimitiveList(chain);
        std::free(device->State);
        std::free(device);
    }
    // Walks the chain for the device (or a bare symbol) in a mode.
    void Walk(const ObjList* d, int mode = kDrawNormal, bool printing = false, int pinCount = 20)
    {
        recorder.shapes.clear();
        // The origin is 100, 200, so a point at 20, 0 is expected at 120, 200. Run and walk are
        // rebuilt for every call and carry nothing over; pinPick belongs to the fixture and does
        // keep its contents between walks.
        run = PrimitiveRun{mode, 100, 200, SymbolColours{kPaletteBlack, kPaletteGreen, kPaletteBlue, true},
                           kPaletteBlack, PrimitiveSink{&recorder, Recorder::Shape}};
        walk = SymbolWalk{&run, d, chain, pinCount, pinPick, false, printing};
        WalkSymbolChain(&walk);
    }
    int saved[kElementCount];
    ObjList* device;
    SymbolPrimitive* chain = nullptr;
    Recorder recorder;
    PrimitiveRun run;
    SymbolWalk walk;
    unsigned char pinPick[kPinPickSize] = {};
};

// A level line ten units long. The tests give their lines different x values so that the recorded
// points also tell them apart.
SymbolPrimitive* Line(int colour = 1, int x = 0)
{
    return MakePrimitive(kPrimLine, colour, {{x, 0}, {x + 10, 0}});
}

// MakeControl takes the test with its flag bits, then A, B, S, N, X and Y. S counts records from
// the end of the control run, not from the control record itself: both controls here stand before
// the targets, and S of 0 reaches off while S of 1 reaches on. The plain record ahead of the run
// is drawn whatever the tests say.
TEST_F(ChainWalk, PlainPartThenGuardedTargetsByState) {
    SymbolPrimitive* body = Line();
    SymbolPrimitive* off = Line(1, 20);
    SymbolPrimitive* on = Line(1, 40);
    // Word 11 == 0 draws the first target, word 11 != 0 the one after it.
    chain = LinkChain({body, MakeControl(0x100 | kControlIndexA, 11, 0, 0, 1),
                       MakeControl(0x600 | kControlIndexA, 11, 0, 1, 1), off, on});
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{body, off}), recorder.DrawnRecords());
    device->State[11] = 5;
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{body, on}), recorder.DrawnRecords());
    // The origin is added to every point.
    EXPECT_EQ(140, recorder.shapes[1].points[0].x);
    EXPECT_EQ(200, recorder.shapes[1].points[0].y);
}

// By these rows 0x100 is equal, 0x200 less, 0x300 less or equal, 0x400 greater, 0x500 greater or
// equal and 0x600 not equal, while 0x000 and 0x700 fail for a device. The negative operands pin
// down the sign: read as unsigned, -1 would not be less than 0.
TEST_F(ChainWalk, TestsComparePlainOperandsSigned) {
    const struct {
        unsigned test;
        int a, b;
        bool holds;
    } cases[] = {
        {0x100, 3, 3, true},  {0x100, 3, 4, false}, {0x200, -1, 0, true}, {0x200, 0, 0, false},
        {0x300, 0, 0, true},  {0x300, 1, 0, false}, {0x400, 1, -5, true}, {0x400, -5, 1, false},
        {0x500, 2, 2, true},  {0x500, 1, 2, false}, {0x600, 1, 2, true},  {0x600, 2, 2, false},
        {0x000, 0, 0, false}, {0x700, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.test << std::dec << " " << c.a << " " << c.b);
        FreePrimitiveList(chain);
        SymbolPrimitive* target = Line();
        chain = LinkChain({MakeControl(c.test, c.a, c.b, 0, 1), target});
        Walk(device);
        // The chain has a single target, so one drawn record means that the test held and none
        // means that it failed.
        EXPECT_EQ(c.holds, recorder.DrawnRecords().size() == 1);
    }
}

TEST_F(ChainWalk, BareSymbolShowsOnlyItsOwnTest) {
    SymbolPrimitive* preview = Line(1, 0);
    SymbolPrimitive* placed = Line(1, 20);
    // Index bits are ignored without state words: 0x100 with A indexing word
    // 9999 compares nothing and is simply false.
    chain = LinkChain({MakeControl(0x700, 0, 0, 0, 1),
                       MakeControl(0x100 | kControlIndexA, 9999, 0, 1, 1), preview, placed});
    Walk(nullptr);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{preview}), recorder.DrawnRecords());
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{}), recorder.DrawnRecords());
    // The new record has no index bit, so its A of 0 is the number 0 and equals B. Were A alone
    // taken as an index it would read 9999 here and the test would fail.
    device->State[0] = 9999;
    FreePrimitiveList(chain);
    preview = Line(1, 0);
    placed = Line(1, 20);
    chain = LinkChain({MakeControl(0x700, 0, 0, 0, 1), MakeControl(0x100, 0, 0, 1, 1), preview, placed});
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{placed}), recorder.DrawnRecords());
}

TEST_F(ChainWalk, StopEndsTheRunAfterItActs) {
    SymbolPrimitive* a = Line(1, 0);
    SymbolPrimitive* b = Line(1, 20);
    // Both tests hold, so without the stop flag b would be drawn as well.
    chain = LinkChain({MakeControl(0x100 | kControlStop, 0, 0, 0, 1), MakeControl(0x100, 0, 0, 1, 1), a, b});
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{a}), recorder.DrawnRecords());
    // A false record with the stop flag does not stop.
    FreePrimitiveList(chain);
    a = Line(1, 0);
    b = Line(1, 20);
    chain = LinkChain({MakeControl(0x600 | kControlStop, 0, 0, 0, 1), MakeControl(0x100, 0, 0, 1, 1), a, b});
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{b}), recorder.DrawnRecords());
}

TEST_F(ChainWalk, ShiftsDrawMovedAndLeaveTheEntryAsItWas) {
    SymbolPrimitive* a = Line(1, 0);
    SymbolPrimitive* b = Line(1, 20);
    SymbolPrimitive* c = Line(1, 40);
    // N of 2 moves a and b but leaves c out. Only X is used by this action, so the 99 given as Y
    // must not show: a lands at 0 + 10 + 100 = 110 and stays at y 200.
    chain = LinkChain({MakeControl(0x100 | kActionShiftX, 0, 0, 0, 2, 10, 99), a, b, c});
    Walk(device);
    ASSERT_EQ((std::vector<const SymbolPrimitive*>{a, b}), recorder.DrawnRecords());
    EXPECT_EQ(110, recorder.shapes[0].points[0].x);
    EXPECT_EQ(200, recorder.shapes[0].points[0].y);
    EXPECT_EQ(130, recorder.shapes[1].points[0].x);
    EXPECT_EQ(0, a->Points[0].x);
    EXPECT_EQ(20, b->Points[0].x);

    // The shift by Y takes its value from a state word.
    FreePrimitiveList(chain);
    a = Line(1, 0);
    // X is the plain number 3, while Y names state word 12. With -7 in that word the first point
    // comes out at 0 + 3 + 100 = 103 and 0 - 7 + 200 = 193.
    chain = LinkChain({MakeControl(0x100 | kActionShiftXY | kControlIndexY, 0, 0, 0, 1, 3, 12), a});
    device->State[12] = -7;
    Walk(device);
    ASSERT_EQ(1u, recorder.shapes.size());
    EXPECT_EQ(103, recorder.shapes[0].points[0].x);
    EXPECT_EQ(193, recorder.shapes[0].points[0].y);
    EXPECT_EQ(0, a->Points[0].y);

    // A wild shift from a damaged state word is undone exactly.
    device->State[12] = INT32_MIN;
    // INT32_MIN has no positive counterpart in 32 bits, so undoing the shift by negating it would
    // overflow. The entry's points have to come back exactly even then.
    Walk(device);
    EXPECT_EQ(0, a->Points[0].y);
    EXPECT_EQ(10, a->Points[1].x);
}

TEST_F(ChainWalk, EraseDrawsInTheBackgroundExceptWhilePrinting) {
    SymbolPrimitive* a = MakePrimitive(kPrimRectangle, 0x1000 | 12, {{0, 0}, {10, 10}});
    chain = LinkChain({MakeControl(0x100 | kActionErase, 0, 0, 0, 1), a});
    Walk(device);
    ASSERT_EQ(1u, recorder.shapes.size());
    EXPECT_EQ(kPaletteWhite, recorder.shapes[0].pen);
    // The erase colours apply to the targets only: the run's mode must be back to normal once the
    // walk ends, or later records would be erased too.
    EXPECT_EQ(kDrawNormal, run.Mode);
    Walk(device, kDrawNormal, true);
    EXPECT_TRUE(recorder.shapes.empty());
}

// For these actions N is a point number counted from 1, not a count of records. N of 2 with X read
// from word 13 sets Points[1] to 77, 33, and N of 1 sets the y of Points[0] to -4. Unlike a shift,
// the change is left in the record, and the target is not drawn by the action.
TEST_F(ChainWalk, SetPointsStayInTheEntry) {
    SymbolPrimitive* needle = Line();
    chain = LinkChain({MakeControl(0x100 | kActionSetXY | kControlIndexX, 0, 0, 0, 2, 13, 33),
                       MakeControl(0x100 | kActionSetY, 0, 0, 0, 1, 0, -4),
                       MakeControl(0x100 | kActionSetX, 0, 0, 0, 7, 55, 0), needle});
    device->State[13] = 77;
    Walk(device);
    EXPECT_TRUE(recorder.DrawnRecords().empty());
    EXPECT_EQ(77, needle->Points[1].x);
    EXPECT_EQ(33, needle->Points[1].y);
    EXPECT_EQ(-4, needle->Points[0].y);
    // Point 7 does not exist: nothing changed.
    EXPECT_EQ(0, needle->Points[0].x);
    EXPECT_EQ(0, needle->Points[3].x);
}

// Here S and N are the first and last pin of a range, both included. 2 to 4 gives three pins; 8 to
// 30 is cut at the pin count of 10, leaving 8 and 9.
TEST_F(ChainWalk, PinPickFlagsRangesBelowThePinCount) {
    chain = LinkChain({MakeControl(0x100 | kActionPinPick, 0, 0, 2, 4),
                       MakeControl(0x100 | kActionPinPick, 0, 0, 8, 30), Line()});
    // Every flag starts set, so the expected list also proves that the walk clears the flags of
    // pins that are not picked.
    for (unsigned char& f : pinPick) f = 1;
    Walk(device, kDrawNormal, false, 10);
    EXPECT_TRUE(walk.PinPickFired);
    std::vector<int> picked;
    for (int i = 0; i < kPinPickSize; ++i)
        if (pinPick[i]) picked.push_back(i);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 8, 9}), picked);
    EXPECT_TRUE(recorder.DrawnRecords().empty());

    // Pins outside the flags are refused, and no pick leaves the flags unfired.
    FreePrimitiveList(chain);
    chain = LinkChain({MakeControl(0x100 | kActionPinPick, 0, 0, 500, 600), Line()});
    // The pin count of 1000 is above the whole range, so it cannot be what refuses pins 500 to
    // 600; the size of the flag array has to.
    Walk(device, kDrawNormal, false, 1000);
    EXPECT_FALSE(walk.PinPickFired);
}

TEST_F(ChainWalk, IndexesOutsideTheStateWordsAreNeverTrue) {
    const unsigned bits[] = {kControlIndexA, kControlIndexB, kControlIndexS, kControlIndexN,
                             kControlIndexX, kControlIndexY};
    for (unsigned bit : bits) {
        // 65 is the first index past the words, -1 lies before them and 1 << 30 is far beyond;
        // reading any of them would leave the State array.
        for (int index : {65, -1, 1 << 30}) {
            SCOPED_TRACE(testing::Message() << bit << " " << index);
            FreePrimitiveList(chain);
            chain = LinkChain({MakeControl(0x300 | bit, index, index, index, index, index, index), Line()});
            Walk(device);
            EXPECT_TRUE(recorder.shapes.empty());
        }
    }
}

// A skip of 50 runs off the chain, a count of 0 asks for nothing, and a negative skip or count
// must not walk backwards or wrap to a large number.
TEST_F(ChainWalk, SkipsPastTheEndAndCountsThatDrawNothing) {
    SymbolPrimitive* a = Line();
    chain = LinkChain({MakeControl(0x100, 0, 0, 50, 3), MakeControl(0x100, 0, 0, 0, 0),
                       MakeControl(0x100, 0, 0, -3, -2), a});
    Walk(device);
    EXPECT_TRUE(recorder.shapes.empty());
    // A huge count draws what the chain has.
    FreePrimitiveList(chain);
    a = Line();
    chain = LinkChain({MakeControl(0x100, 0, 0, 0, 1 << 30), a, MakeControl(0x100, 0, 0, 0, 1), Line()});
    Walk(device);
    ASSERT_EQ(3u, recorder.shapes.size());
    EXPECT_TRUE(recorder.shapes[0].draw);
    EXPECT_FALSE(recorder.shapes[1].draw);  // a later control record draws nothing
    EXPECT_TRUE(recorder.shapes[2].draw);
}

TEST_F(ChainWalk, PlaceholdersAtTheHeadAreSkipped) {
    SymbolPrimitive* body = Line();
    chain = LinkChain({MakePrimitive(kPrimRectangle, kBoundsPlaceholder, {{0, 0}, {5, 5}}),
                       MakePrimitive(kPrimRectangle, kBoundsPlaceholder, {{0, 0}, {5, 5}}), body});
    Walk(device);
    EXPECT_EQ((std::vector<const SymbolPrimitive*>{body}), recorder.DrawnRecords());
}

// A positive count opens a figure and negative counts continue it: 4 + 4 + 3 gives 11 points, and
// the unused fourth point 0, 99 of p3 stays out. The whole figure is reported under p1, yet its
// three records use up three of N, so N of 4 leaves one for after and none for beyond.
TEST_F(ChainWalk, PolygonOverThreeRecordsIsOneFigureUsingThreeOfN) {
    SymbolPrimitive* p1 = MakePrimitive(kPrimPolygon, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4);
    SymbolPrimitive* p2 = MakePrimitive(kPrimPolygon, 1, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}, -4);
    SymbolPrimitive* p3 = MakePrimitive(kPrimPolygon, 1, {{8, 0}, {9, 0}, {10, 0}, {0, 99}}, -3);
    SymbolPrimitive* after = Line();
    SymbolPrimitive* beyond = Line();
    chain = LinkChain({MakeControl(0x100, 0, 0, 0, 4), p1, p2, p3, after, beyond});
    Walk(device);
    ASSERT_EQ((std::vector<const SymbolPrimitive*>{p1, after}), recorder.DrawnRecords());
    ASSERT_EQ(11u, recorder.shapes[0].points.size());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(100 + i, recorder.shapes[0].points[size_t(i)].x);

    // With N of 2 the figure takes only its first continuation.
    FreePrimitiveList(chain);
    p1 = MakePrimitive(kPrimPolygon, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4);
    p2 = MakePrimitive(kPrimPolygon, 1, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}, -4);
    p3 = MakePrimitive(kPrimPolygon, 1, {{8, 0}, {9, 0}, {10, 0}, {0, 99}}, -3);
    chain = LinkChain({MakeControl(0x100, 0, 0, 0, 2), p1, p2, p3});
    Walk(device);
    ASSERT_EQ(1u, recorder.shapes.size());
    EXPECT_EQ(8u, recorder.shapes[0].points.size());
}

// The counts claim far more points than a record holds, and INT32_MIN cannot be negated in an int.
// The first 401 records offer 4 points each, 1604 in all, and the result must stay below
// kCurvePointMax while still reaching kCurvePointLimit, so the figure is cut short rather than
// dropped.
TEST_F(ChainWalk, HugeCurvesStayInsideThePointBuffer) {
    std::vector<SymbolPrimitive*> records;
    records.push_back(MakePrimitive(kPrimPolyline, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1 << 30));
    for (int i = 0; i < 400; ++i)
        records.push_back(MakePrimitive(kPrimPolyline, 1, {{i, i}, {i, i}, {i, i}, {i, i}}, -(1 << 30)));
    records.push_back(MakePrimitive(kPrimPolyline, 1, {{0, 0}, {1, 1}}, INT32_MIN));
    chain = LinkChain(records);
    Walk(device);
    ASSERT_EQ(1u, recorder.shapes.size());
    EXPECT_LE(recorder.shapes[0].points.size(), size_t(kCurvePointMax - 1));
    EXPECT_GE(recorder.shapes[0].points.size(), size_t(kCurvePointLimit));
}

TEST_F(ChainWalk, ColoursOfOutlinesFillsAndFloodFills) {
    const int lit = 0x2000 | 2, filled = 0x1000 | 102;
    chain = LinkChain({MakePrimitive(kPrimRectangle, lit, {{0, 0}, {4, 4}}),
                       MakePrimitive(kPrimEllipse, filled, {{0, 0}, {4, 4}}),
                       MakePrimitive(kPrimFloodFill, 3, {{1, 1}}),
                       MakePrimitive(kPrimRectangle, 0, {{0, 0}, {4, 4}}),
                       MakePrimitive(kPrimFloodFill, 0, {{1, 1}}),
                       MakePrimitive(kPrimLine, 17, {{0, 0}, {4, 4}})});
    const struct {
        int mode;
        bool lit;
        std::vector<int> pens, brushes;
        std::vector<bool> drawn;
    } cases[] = {
        // The flood fill takes the current colour, which colour word 0 keeps.
        {kDrawNormal, true, {12, 10, 13, 16, 16, 17}, {12, 10, 13, 16, 13, -1},
         {true, true, true, false, true, true}},
        {kDrawUnlit, false, {12, 10, 13, 16, 16, 17}, {16, 10, 16, 16, 16, -1},
         {true, true, true, false, true, true}},
        // Highlighted: every pen Select but colour word 0's, fills from the
        // default colour, no flood fills.
        {kDrawHighlight, false, {10, 10, 10, 16, 16, 10}, {16, 20, -1, 16, -1, -1},
         {true, true, false, false, false, true}},
        {kDrawErase, false, {16, 16, 16, 16, 16, 16}, {16, 20, -1, 16, -1, -1},
         {true, true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        recorder.shapes.clear();
        // Set up here rather than through Walk, which passes lit as true every time; these cases
        // need it to vary with the mode.
        run = PrimitiveRun{c.mode, 0, 0, SymbolColours{kPaletteBlack, kPaletteGreen, kPaletteBlue, c.lit},
                           kPaletteBlack, PrimitiveSink{&recorder, Recorder::Shape}};
        walk = SymbolWalk{&run, device, chain, 20, pinPick, false, false};
        WalkSymbolChain(&walk);
        // All six records are reported in every mode, including those with draw false, so position
        // i in the tables is always the i-th record of the chain.
        ASSERT_EQ(6u, recorder.shapes.size());
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.pens[i], recorder.shapes[i].pen);
            // The brush is compared for drawn shapes only, so -1 against an undrawn flood fill is
            // just a filler. For the line, which is drawn, -1 is a real expectation.
            if (recorder.shapes[i].draw) {
                EXPECT_EQ(c.brushes[i], recorder.shapes[i].brush);
            }
            EXPECT_EQ(c.drawn[i], recorder.shapes[i].draw);
        }
    }
}

}  // namespace
