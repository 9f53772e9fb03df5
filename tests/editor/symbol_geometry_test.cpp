// Turning and mirroring of symbol points, the symbol bounds, arc bounds and
// the geometry of pins.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "shell/shell_state.h"
#include "tests/editor/symbol_fixtures.h"
#include "tests/support/circuit_builder.h"

namespace {

// Checks how symbols are turned, mirrored and measured, and where the parts of a pin go. The
// turning functions take just the coordinates and read angle, mirroring and centre from globals,
// so these must be set before a call, which this helper does in one step. GetSymbolBounds works
// the other way round: it sets the same globals from the device or the placing orientation, and
// tests read them afterwards as part of its result. Pin shapes depend in the same way on the
// global pin lengths and junction sizes, so those tests set the sizes first.
void SetSymbol(int rotation, int mirror, int cx, int cy)
{
    SymbolRotation = rotation;
    SymbolMirror = mirror;
    SymbolCentreX = cx;
    SymbolCentreY = cy;
}

// The angle and mirroring to apply, and where the one test point must end up.
struct OrientationCase {
    int rotation, mirror;
    int x, y;  // (25, 32) about (20, 30)
};

TEST(SymbolTurning, EightOrientationsOfAPoint) {
    // The point lies (5, 2) from the centre. A turn by 90 makes this (2, -5), giving (22, 25); by
    // 180 it becomes (-5, -2), and by 270 (-2, 5). Mirroring then replaces x by 40 - x, so 22
    // becomes 18.
    const OrientationCase cases[] = {
        {0, 0, 25, 32},   {0, 1, 15, 32},   {90, 0, 22, 25},  {90, 1, 18, 25},
        {180, 0, 15, 28}, {180, 1, 25, 28}, {270, 0, 18, 35}, {270, 1, 22, 35},
        // Angles other than the four leave the point (mirroring still acts).
        {45, 0, 25, 32},  {45, 1, 15, 32},
    };
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " mirror " << c.mirror);
        SetSymbol(c.rotation, c.mirror, 20, 30);
        int x = 25, y = 32;
        // The turn must come before the mirroring. In the other order, 90 with mirroring would
        // give (22, 35), which is the result for 270, instead of (18, 25).
        RotatePoint(&x, &y);
        MirrorX(&x);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
}

TEST(SymbolTurning, RightOfCentreGoesAboveAtNinety) {
    SetSymbol(90, 0, 0, 0);
    int x = 10, y = 0;
    RotatePoint(&x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(-10, y);
    // The angle is still 90, but MirrorX does not look at it: it just reflects x about the centre.
    SymbolMirror = 1;
    MirrorX(&x);
    EXPECT_EQ(0, x);  // on the mirror line
    // A second point off the mirror line, since x = 0 cannot show that anything moved. Its y is
    // not passed and so stays 5.
    int x2 = 10, y2 = 5;
    MirrorX(&x2);
    EXPECT_EQ(-10, x2);
    EXPECT_EQ(5, y2);

    SetSymbol(270, 0, 0, 0);
    x = 10, y = 0;
    RotatePoint(&x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(10, y);
}

TEST(SymbolTurning, RectanglesStayProperAfterTurning) {
    // Turning by 90 sends the corner (10, 4) to (4, -10). The corners are then put in order again,
    // so the top is -10 and the bottom 0.
    const struct {
        int rotation;
        Rect32 expected;
    } cases[] = {
        {0, {0, 0, 10, 4}},
        {90, {0, -10, 4, 0}},
        {180, {-10, -4, 0, 0}},
        {270, {-4, 0, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        SetSymbol(c.rotation, 0, 0, 0);
        Rect32 r{0, 0, 10, 4};
        RotateRect(&r);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
    }
    // Two x values mirror in the order they come.
    SetSymbol(0, 1, 10, 0);
    // The centre is at x = 10, so 4 becomes 20 - 4 = 16 and 12 becomes 8. The results are not
    // sorted, so a caller that needs left before right must see to it.
    int a = 4, b = 12;
    MirrorTwoX(&a, &b);
    EXPECT_EQ(16, a);
    EXPECT_EQ(8, b);
}

TEST(SymbolBounds, UnionTurnsReversedRectanglesOnBothAxes) {
    Rect32 bounds = EmptyBounds();
    // Top 10 lies below bottom 0, which swaps the x values as well. Left becomes 10 and right 0,
    // although x was in order.
    UnionNormalisedRect({0, 10, 10, 0}, &bounds);  // only y reversed, both swap
    EXPECT_EQ(10, bounds.left);
    EXPECT_EQ(0, bounds.top);
    EXPECT_EQ(0, bounds.right);
    EXPECT_EQ(10, bounds.bottom);
    // The union takes the smaller left and top and the larger right and bottom. Right is therefore
    // the larger of 0 and 3, not 10, because the swap above left 0 there.
    UnionNormalisedRect({-5, -5, 3, 2}, &bounds);
    EXPECT_EQ(-5, bounds.left);
    EXPECT_EQ(-5, bounds.top);
    EXPECT_EQ(3, bounds.right);
    EXPECT_EQ(10, bounds.bottom);
}

// Gives the bounds tests empty circuit lists and fixed sizes. The expected numbers rest on pins 10
// long, so changing the sizes here changes the results below.
class SymbolBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitCircuitLists());
        PinLengthX = PinLengthY = 10;
        PinExtraX = PinExtraY = 6;
        JunctionSizeX = JunctionSizeY = 3;
        CircuitScrollX = CircuitScrollY = 0;
        // Used as the orientation when bounds are asked for an entry without a device, so it must
        // start at 0.
        PlaceOrientation = 0;
    }
    void TearDown() override
    {
        // Labels, scroll and placing orientation are globals that outlive the fixture, so they are
        // put back for the tests that follow.
        FreeCircuitLists();
        ShowDeviceLabels = HideDeviceLabels = 0;
        CircuitScrollX = CircuitScrollY = 0;
        PlaceOrientation = 0;
    }
};

TEST_F(SymbolBoundsTest, SingleLineGivesSwappedBoundsAndCentre) {
    ObjLib* e = AddTestLibEntry(1, "LINE", 0);
    // The line rises to the right, so its y values are reversed and both axes swap, as in the
    // union test.
    e->Primitives = LinkChain({MakePrimitive(kPrimLine, 1, {{0, 10}, {10, 0}})});
    Rect32 r;
    GetSymbolBounds(nullptr, e, 0, 0, &r, 0, 0, 1, 1);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(0, r.right);
    EXPECT_EQ(10, r.bottom);
    // The centre is left plus half the width taken without its sign: 10 + 5 = 15. In y it is 0 +
    // 5.
    EXPECT_EQ(15, SymbolCentreX);
    EXPECT_EQ(5, SymbolCentreY);
}

TEST_F(SymbolBoundsTest, MirroredResultOnlyWithoutPins) {
    ObjLib* e = AddTestLibEntry(1, "BOX", 1);
    // The far edges count one unit further, so this box measures 20 by 10.
    e->Primitives = LinkChain({MakePrimitive(kPrimRectangle, 1, {{0, 0}, {19, 9}})});
    e->Pins[1].X = 20;
    e->Pins[1].Y = 5;
    e->Pins[1].Direction = 'r';
    // There is no device to ask, so the orientation comes from this global.
    PlaceOrientation = kOrientationMirrored;
    Rect32 r;
    GetSymbolBounds(nullptr, e, 0, 0, &r, 0, 0, 1, 1);
    // With the last argument 1 the pin counts: it starts at 20 and is 10 long, so the bounds run
    // from 0 to 30 and the centre is at 15.
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(30, r.right);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(10, r.bottom);
    EXPECT_EQ(1, SymbolMirror);
    EXPECT_EQ(15, SymbolCentreX);

    GetSymbolBounds(nullptr, e, 0, 0, &r, 0, 0, 1, 0);
    // With the last argument 0 the box alone is returned, but it is mirrored about the centre that
    // includes the pin. 0 to 20 becomes 30 - 20 = 10 to 30 - 0 = 30.
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(30, r.right);
}

TEST_F(SymbolBoundsTest, TurnedBoxAndPinsStopAtTheEndMarker) {
    ObjLib* e = AddTestLibEntry(1, "BOX", 3);
    e->Primitives = LinkChain({MakePrimitive(kPrimRectangle, 1, {{0, 0}, {19, 9}})});
    // Pins are numbered from 1. The whole record is replaced, so the name pointer is carried over
    // from the old one. This pin reaches left from 0 to -10.
    e->Pins[1] = PinRecord{0, 5, 0, 0, e->Pins[1].PinName, 'l', 0, nullptr};
    // Direction n ends the pin list, so the pin at (500, 500) after it must not widen the bounds.
    e->Pins[2].Direction = 'n';
    e->Pins[3] = PinRecord{500, 500, 0, 0, e->Pins[3].PinName, 'r', 0, nullptr};
    ObjList* d = NewObject(e, 0, 0, 90);
    ASSERT_NE(nullptr, d);
    Rect32 r;
    GetSymbolBounds(d, e, 0, 0, &r, 0, 0, 1, 1);
    // (-10, 0, 20, 10) turned about (5, 5): the pin beyond the marker counts not.
    EXPECT_EQ(90, SymbolRotation);
    // Unturned, the half width is 15 and the half height 5. The turn by 90 exchanges them around
    // (5, 5), giving x from 0 to 10 and y from -10 to 20.
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(-10, r.top);
    EXPECT_EQ(10, r.right);
    EXPECT_EQ(20, r.bottom);
}

TEST_F(SymbolBoundsTest, ProbePointTurnsAboutItsOwnPosition) {
    ObjLib* e = AddTestLibEntry(218, "PROBE", 0);
    e->Primitives = LinkChain({MakePrimitive(kPrimRectangle, 1, {{0, -5}, {19, 4}})});
    ObjList* d = NewObject(e, 100, 50, 90);
    ASSERT_NE(nullptr, d);
    // State word 10 is written further down, so the block must be large enough for it.
    ASSERT_GT(d->StateAlloc, 10);
    Rect32 r;
    GetSymbolBounds(d, e, 100, 50, &r, 0, 0, 1, 0);
    EXPECT_EQ(110, SymbolCentreX);
    // Unturned, the box covers x from 100 to 120 and y from 45 to 55, with its centre at (110,
    // 50). The turn exchanges the half sizes 10 and 5.
    EXPECT_EQ(105, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(115, r.right);
    EXPECT_EQ(60, r.bottom);

    // With this word set, the probe turns about the device position (100, 50) instead of the
    // middle of its box. The box reaches 20 to the right of that point, so after the turn it
    // reaches 20 upwards, from y = 50 to y = 30.
    d->State[10] = 1;
    GetSymbolBounds(d, e, 100, 50, &r, 0, 0, 1, 0);
    EXPECT_EQ(100, SymbolCentreX);
    EXPECT_EQ(50, SymbolCentreY);
    EXPECT_EQ(95, r.left);
    EXPECT_EQ(30, r.top);
    EXPECT_EQ(105, r.right);
    EXPECT_EQ(50, r.bottom);
}

TEST_F(SymbolBoundsTest, CurvesPlaceholdersAndTexts) {
    ObjLib* e = AddTestLibEntry(1, "CURVE", 0);
    // A placeholder counts for the bounds; a figure's points count as far as
    // each record's count reaches, and a wild count reads no further.
    e->Primitives = LinkChain({
        MakePrimitive(kPrimLine, kBoundsPlaceholder, {{-40, 0}, {-40, 0}}),
        MakePrimitive(kPrimPolyline, 1, {{0, 0}, {5, 30}, {900, 900}, {900, 900}}, 2),
        MakePrimitive(kPrimPolyline, 1, {{6, 2}, {0, 0}, {0, 0}, {0, 0}}, -1000000),
    });
    ObjList* d = NewObject(e, 100, 50, 0);
    ASSERT_NE(nullptr, d);
    SetDeviceStrings(d, "10k", "", "", "", "", "", "", "");
    // The label rectangle is relative to the device position, not to the sheet.
    d->LabelRect = {0, 40, 30, 50};
    d->Flags |= kFlagLabelShown;
    Rect32 r;
    GetSymbolBounds(d, e, 0, 0, &r, 0, 0, 1, 1);
    // The left bound comes from the placeholder, and the bottom from the second polyline point.
    // The points at 900 lie beyond the count of 2 and are left out.
    EXPECT_EQ(-40, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(6, r.right);  // the continuation's first points only
    EXPECT_EQ(30, r.bottom);

    CircuitScrollX = 10;
    // The symbol is measured at the origin passed in, (0, 0), but the label at the device position
    // less the scroll. The label therefore sets right to 120 and bottom to 50 + 50 = 100, while
    // left stays at -40.
    GetSymbolBounds(d, e, 0, 0, &r, 1, 1, 1, 1);
    EXPECT_EQ(-40, r.left);
    EXPECT_EQ(120, r.right);  // 100 + 30 - 10
    EXPECT_EQ(100, r.bottom);
    HideDeviceLabels = 1;
    GetSymbolBounds(d, e, 0, 0, &r, 1, 1, 1, 1);
    // Without the label the bottom falls back to that of the curve.
    EXPECT_EQ(30, r.bottom);
}

TEST_F(SymbolBoundsTest, NothingToMeasureStaysEmptyAtEveryAngle) {
    ObjLib* e = AddTestLibEntry(1, "EMPTY", 0);
    // 0x30e is 0x200 plus 270, so the last pass is both mirrored and turned.
    for (unsigned orientation : {0u, 90u, 180u, 0x30eu}) {
        SCOPED_TRACE(orientation);
        ObjList* d = NewObject(e, 40, 60, orientation);
        ASSERT_NE(nullptr, d);
        Rect32 r;
        GetSymbolBounds(d, e, 40, 60, &r, 0, 0, 1, 0);
        // Empty bounds must come through the turn still recognisable as empty; the centre is then
        // the position itself.
        EXPECT_TRUE(IsEmptyBounds(r));
        EXPECT_EQ(40, SymbolCentreX);
        EXPECT_EQ(60, SymbolCentreY);
        // Its texts still count.
        SetDeviceStrings(d, "10k", "", "", "", "", "", "", "");
        d->Flags |= kFlagLabelShown;
        GetSymbolBounds(d, e, 40, 60, &r, 1, 0, 1, 1);
        EXPECT_FALSE(IsEmptyBounds(r));
        // The scroll is 0 here, so the label's top is just moved down by the device's y of 60.
        EXPECT_EQ(d->LabelRect.top + 60, r.top);
        // Removes the device, so that one orientation leaves nothing behind for the next.
        DeleteDevice(d);
    }
}

struct ArcCase {
    const char* what;
    XY32 start, end;
    Rect32 expected;
};

TEST(ArcBoundsTest, QuadrantsAndSweeps) {
    // The arcs lie in a box of 100 by 100 around (50, 50) and run anticlockwise on the screen from
    // start to end. Where an arc crosses the top, left, bottom or right of the ellipse, the bounds
    // reach the box there; elsewhere they stop at the end points. From (80, 10) to (80, 90) it
    // passes top, left and bottom, so right stays 80. Two points in one quadrant give either the
    // whole box or just the span between them, depending on their order.
    const ArcCase cases[] = {
        {"top-right to bottom-right covers top, left, bottom", {80, 10}, {80, 90}, {0, 0, 80, 100}},
        {"top-left to bottom-left covers the left", {10, 20}, {10, 80}, {0, 20, 10, 80}},
        {"top-left to bottom-right", {10, 20}, {90, 80}, {0, 20, 90, 100}},
        {"top-left to top-right goes round", {20, 10}, {80, 10}, {0, 10, 100, 100}},
        {"top-right to top-left covers the top", {80, 10}, {20, 10}, {20, 0, 80, 10}},
        {"bottom-left to bottom-right", {20, 90}, {80, 90}, {20, 90, 80, 100}},
        {"bottom-left to top-left goes round", {20, 90}, {20, 10}, {20, 0, 100, 100}},
        {"bottom-right to top-right", {90, 80}, {90, 20}, {90, 20, 100, 80}},
        {"bottom-right to bottom-left", {90, 80}, {10, 80}, {0, 0, 100, 80}},
        {"same quadrant the long way", {10, 30}, {30, 10}, {0, 0, 100, 100}},
        {"same quadrant the short way", {30, 10}, {10, 30}, {10, 10, 30, 30}},
        {"bottom quadrant the long way", {40, 90}, {10, 60}, {0, 0, 100, 100}},
        {"the centre counts as bottom-right", {50, 50}, {90, 20}, {50, 20, 100, 50}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two points are the box, and the last two the start and the end.
        SymbolPrimitive* arc = MakePrimitive(kPrimArc, 1, {{0, 0}, {100, 100}, c.start, c.end});
        Rect32 r;
        ArcBounds(arc, 0, 0, &r);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
        // No entry has taken this record, so the test frees it itself.
        std::free(arc);
    }
    // The origin moves everything.
    SymbolPrimitive* arc = MakePrimitive(kPrimArc, 1, {{0, 0}, {100, 100}, {80, 10}, {80, 90}});
    Rect32 r;
    // 1000 is added to x and 2000 to y, so the bottom of 100 becomes 2100.
    ArcBounds(arc, 1000, 2000, &r);
    EXPECT_EQ(1000, r.left);
    EXPECT_EQ(2000, r.top);
    EXPECT_EQ(2100, r.bottom);
    std::free(arc);
}

// The three flags tell which parts the pin must have; coordinates that belong to a flag that is
// false are not compared.
struct PinCase {
    char direction;
    char plus;
    bool line;
    XY32 start, end;
    bool circle;
    Rect32 circleBox;
    XY32 name;
    bool number;
    XY32 numberAt;
};

TEST(PinGeometry, EveryDirectionPlainAndLong) {
    PinLengthX = PinLengthY = 10;
    PinExtraX = PinExtraY = 6;
    JunctionSizeX = JunctionSizeY = 3;
    const PinCase cases[] = {
        {'u', 0, true, {0, 0}, {0, -10}, false, {}, {-10, 10}, true, {0, 2}},
        {'u', '+', true, {0, -16}, {0, -6}, true, {-3, -6, 3, 0}, {-10, 10}, true, {0, -8}},
        {'d', 0, true, {0, 0}, {0, 10}, false, {}, {-10, 0}, true, {0, 15}},
        {'d', '+', true, {0, 6}, {0, 16}, true, {-3, 0, 3, 6}, {-10, 0}, true, {0, 21}},
        {'r', 0, true, {0, 0}, {10, 0}, false, {}, {-21, 5}, true, {0, 3}},
        {'r', '+', true, {6, 0}, {16, 0}, true, {0, -3, 6, 3}, {-21, 5}, true, {6, 3}},
        {'l', 0, true, {0, 0}, {-10, 0}, false, {}, {1, 5}, true, {-8, 3}},
        {'l', '+', true, {-6, 0}, {-16, 0}, true, {-6, -3, 0, 3}, {1, 5}, true, {-14, 3}},
        {'x', '+', false, {}, {}, false, {}, {-10, 0}, false, {}},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << (c.plus ? " long" : " plain"));
        PinRecord pin{0, 0, c.plus, 0, nullptr, c.direction, 0, nullptr};
        PinShape s;
        // The sizes show in the anchors: 20 is halved to -10 for up and down and gives -21 to the
        // right, 8 places the left number at -8, and 10 is halved to 5 for the height of sideways
        // names.
        ASSERT_TRUE(GetPinShape(pin, 20, 8, 10, &s));
        EXPECT_EQ(c.line, s.HasLine);
        if (c.line) {
            EXPECT_EQ(c.start.x, s.LineStart.x);
            EXPECT_EQ(c.start.y, s.LineStart.y);
            EXPECT_EQ(c.end.x, s.LineEnd.x);
            EXPECT_EQ(c.end.y, s.LineEnd.y);
        }
        EXPECT_EQ(c.circle, s.HasCircle);
        if (c.circle) {
            EXPECT_EQ(c.circleBox.left, s.Circle.left);
            EXPECT_EQ(c.circleBox.top, s.Circle.top);
            EXPECT_EQ(c.circleBox.right, s.Circle.right);
            EXPECT_EQ(c.circleBox.bottom, s.Circle.bottom);
        }
        EXPECT_EQ(c.name.x, s.NameAnchor.x);
        EXPECT_EQ(c.name.y, s.NameAnchor.y);
        EXPECT_EQ(c.number, s.HasNumber);
        if (c.number) {
            EXPECT_EQ(c.numberAt.x, s.NumberAnchor.x);
            EXPECT_EQ(c.numberAt.y, s.NumberAnchor.y);
        }
    }
}

TEST(PinGeometry, LongRightPinStartsBesideItsCircle) {
    PinLengthX = 20;
    PinExtraX = 6;
    PinRecord pin{0, 0, '+', 0, nullptr, 'r', 0, nullptr};
    PinShape s;
    ASSERT_TRUE(GetPinShape(pin, 0, 0, 0, &s));
    // The line keeps its full length of 20 and is just shifted by the circle's 6, so it ends at
    // 26.
    EXPECT_EQ(6, s.LineStart.x);
    EXPECT_EQ(26, s.LineEnd.x);
    EXPECT_EQ(0, s.Circle.left);
    EXPECT_EQ(6, s.Circle.right);
}

TEST(PinGeometry, UnknownDirectionsDrawNothing) {
    // Capital U is refused, so directions depend on case. The end marker n and a zero character
    // are no drawable pins either.
    for (char direction : {'q', 'n', '\0', 'U'}) {
        PinRecord pin{0, 0, 0, 0, nullptr, direction, 0, nullptr};
        PinShape s;
        EXPECT_FALSE(GetPinShape(pin, 0, 0, 0, &s)) << direction;
        EXPECT_FALSE(IsDrawnPinDirection(direction));
    }
}

class PinNumbers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitCircuitLists()); }
    void TearDown() override { FreeCircuitLists(); }
};

TEST_F(PinNumbers, FromTheDeviceOrTheEntry) {
    ObjLib* e = AddTestLibEntry(1, "GATE", 2);
    // Numbers are looked up by pin number directly, so two pins need three places, with index 0
    // included.
    e->PinTableAlloc = e->PinTableCount + 1;
    e->PinTable[2] = 14;
    ObjList* d = NewObject(e, 0, 0, 0);
    ASSERT_NE(nullptr, d);
    ASSERT_GT(d->PinTableAlloc, 2);
    // The device and the entry hold different numbers for pin 2, so the text shows which table was
    // read.
    d->PinTable[2] = 7;
    char text[16];
    FormatPinNumber(d, 2, text, sizeof text);
    EXPECT_STREQ("7", text);
    // An orientation with all bits set makes the number come from the entry's table instead of the
    // device's.
    d->Orientation = uint32_t(-1);
    FormatPinNumber(d, 2, text, sizeof text);
    EXPECT_STREQ("14", text);
    // Outside either table there is no number.
    FormatPinNumber(d, 5000, text, sizeof text);
    // The buffer still held 14, so the empty text shows that it is cleared and not merely left
    // alone.
    EXPECT_STREQ("", text);
    d->Orientation = 0;
    FormatPinNumber(d, -1, text, sizeof text);
    EXPECT_STREQ("", text);
    // The allocated size is itself the first index past the table, so it must give no number.
    FormatPinNumber(d, d->PinTableAlloc, text, sizeof text);
    EXPECT_STREQ("", text);
}

}  // namespace
