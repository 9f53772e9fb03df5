// The press dispatch: the devices a click operates, the key devices, the
// double click by message time, the held press, the probe tool's test
// points and the small shared routines.
#include "editor/mouse_dispatch.h"
#include "editor/selection.h"
#include "digital/digital_state.h"
#include "model/device_kinds.h"
#include "resources/resource_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

class MouseDispatch : public EditingTest {
protected:
    // A device whose first primitive is its one hot spot, 20 x 20 at its
    // origin.
    ObjList* Clickable(int kind, int x, int y)
    {
        ObjLib* e = Entry(kind, "Clickable", {{0, 0, 'r'}}, {{kPrimRectangle, 0, 0, 0, 20, 20}});
        return Place(e, x, y);
    }
    void Click(int x, int y, uint32_t time = 0)
    {
        if (time) Editor.time = time;
        CircuitLeftButtonDown(x, y, 0, 1);
    }
    static void SetSpice(ObjList* d, const char* spice)
    {
        std::string s = spice;
        SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, &s[0], nullptr, nullptr, nullptr);
    }
};

TEST_F(MouseDispatch, TheLogicSwitchTogglesBetweenItsTwoLevels)
{
    const struct {
        const char* spice;
        const char* high;
        const char* low;
    } cases[] = {
        {"*0=0.5 1=3.3", "3.3V", "0.5V"},
        {"0=0.5 1=3.3", "5V", "0V"},
        {"", "5V", "0V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spice);
        ObjList* s = Clickable(kKindLogicSwitch, 100, 100);
        if (*c.spice) SetSpice(s, c.spice);
        const int changes = ModifiedCount;
        Click(105, 105);
        EXPECT_EQ(1, s->State[10]);
        EXPECT_STREQ(c.high, GetLabelValue(s));
        Click(105, 105);
        EXPECT_EQ(0, s->State[10]);
        EXPECT_STREQ(c.low, GetLabelValue(s));
        EXPECT_GT(ModifiedCount, changes);
        // Erased, then drawn anew each time.
        ASSERT_GE(Editor.drawn.size(), 2u);
        EXPECT_EQ(kDrawErase, Editor.drawn[Editor.drawn.size() - 2].second);
        EXPECT_EQ(kDrawNormal, Editor.drawn.back().second);
        DeleteDevice(s);
    }
}

TEST_F(MouseDispatch, ASelectedDeviceIsNotOperatedByItsHotSpot)
{
    ObjList* s = Clickable(kKindLogicSwitch, 100, 100);
    SelectDeviceAt(s);
    Click(105, 105);
    EXPECT_EQ(0, s->State[10]);
}

TEST_F(MouseDispatch, TheActiveHexKeyStepsThroughItsSixteenValues)
{
    ObjList* key = Clickable(kKindHexKey, 100, 100);
    Click(105, 105);
    EXPECT_EQ(key, ActiveKeypad);
    for (int i = 0; i < 10; ++i) Click(105, 105);
    EXPECT_EQ(10, key->State[10]);
    EXPECT_EQ('A', key->State[11]);
    for (int i = 0; i < 6; ++i) Click(105, 105);
    EXPECT_EQ(0, key->State[10]);
    EXPECT_EQ('0', key->State[11]);
    // Another key takes over; the first is drawn without its highlight.
    ObjList* other = Clickable(kKindAsciiKey, 300, 300);
    Editor.drawn.clear();
    Click(305, 305);
    EXPECT_EQ(other, ActiveKeypad);
    ASSERT_EQ(2u, Editor.drawn.size());
    EXPECT_EQ(key, Editor.drawn[0].first);
    // A press on nothing gives the key up.
    Click(600, 600);
    EXPECT_EQ(nullptr, ActiveKeypad);
}

TEST_F(MouseDispatch, TheAsciiKeyWrapsFromTildeToBlank)
{
    ObjList* key = Clickable(kKindAsciiKey, 100, 100);
    key->State[11] = 125;
    Click(105, 105);
    Click(105, 105);
    EXPECT_EQ(126, key->State[11]);
    Click(105, 105);
    EXPECT_EQ(32, key->State[11]);
    EXPECT_EQ(1, key->State[10]);
}

TEST_F(MouseDispatch, TypedCharactersGoToTheActiveKey)
{
    ObjList* hex = Clickable(kKindHexKey, 100, 100);
    EXPECT_TRUE(TypeIntoKeypad(hex, 'b'));
    EXPECT_EQ(11, hex->State[10]);
    EXPECT_EQ('B', hex->State[11]);
    EXPECT_TRUE(TypeIntoKeypad(hex, '7'));
    EXPECT_EQ(7, hex->State[10]);
    EXPECT_FALSE(TypeIntoKeypad(hex, 'g'));
    EXPECT_EQ(7, hex->State[10]);
    ObjList* ascii = Clickable(kKindAsciiKey, 300, 300);
    EXPECT_TRUE(TypeIntoKeypad(ascii, ','));
    EXPECT_EQ(',', ascii->State[11]);
    EXPECT_EQ(1, ascii->State[10]);
}

TEST_F(MouseDispatch, ALeverClickShowsItsWholeTravelAtOnceWhenNoRunIsOn)
{
    ObjList* lever = Clickable(kKindLeverSwitch, 100, 100);
    Click(105, 105);
    EXPECT_EQ(1, lever->State[10]);   // thrown
    EXPECT_EQ(-1, lever->State[11]);  // its motion recorded: the steps ended
    EXPECT_EQ(-28, lever->State[12]);
    Click(105, 105);
    EXPECT_EQ(0, lever->State[10]);
    EXPECT_EQ(1, lever->State[11]);
    EXPECT_EQ(0, lever->State[12]);
}

TEST_F(MouseDispatch, ThePositionerTakesOnlyItsFourHotSpots)
{
    ObjLib* e = Entry(kKindPositioner, "Positioner", {},
                      {{kPrimRectangle, 0, 0, 0, 10, 10}, {kPrimRectangle, 0, 10, 0, 20, 10},
                       {kPrimRectangle, 0, 20, 0, 30, 10}, {kPrimRectangle, 0, 30, 0, 40, 10},
                       {kPrimRectangle, 0, 40, 0, 50, 10}});
    ObjList* d = Place(e, 0, 0);
    d->Delay = 7;
    Click(35, 5);
    EXPECT_EQ(8, d->State[18]);
    Click(45, 5);  // a fifth rectangle writes nothing past the four words
    EXPECT_EQ(0, d->State[19]);
}

TEST_F(MouseDispatch, ADoubleClickByMessageTimeOpensTheDevicesDialog)
{
    ObjList* d = Clickable(kKindPulser, 100, 100);
    d->Lib->Primitives->Color = 2;  // no hot spot: an ordinary device
    Click(105, 105, 1000);
    EXPECT_TRUE(d->Flags & kFlagSelected);
    EXPECT_TRUE(Editor.commands.empty());
    Click(105, 105, 1400);
    EXPECT_EQ((std::vector<int>{IDM_EDIT_PULSER}), Editor.commands);
    // Too slow: a click again.
    Editor.commands.clear();
    Click(105, 105, 3000);
    EXPECT_TRUE(Editor.commands.empty());
}

TEST_F(MouseDispatch, AHeldPressOnNothingDrawsARubberBand)
{
    ObjLib* e = Box();
    ObjList* d = Place(e, 50, 50);
    Editor.held = true;
    Editor.band = Rect32{0, 0, 100, 100};
    Click(300, 300);
    EXPECT_TRUE(d->Flags & kFlagSelected);
    EXPECT_EQ(100, RubberBandRect.right);
    // Shift on nothing neither drags nor bands.
    ClearSelection();
    RubberBandRect = Rect32{};
    ShiftDown = 1;
    Click(300, 300);
    EXPECT_FALSE(d->Flags & kFlagSelected);
    EXPECT_EQ(0, RubberBandRect.right);
}

TEST_F(MouseDispatch, OtherToolsIgnorePressesWhileTheSimulationRuns)
{
    ObjList* s = Clickable(kKindLogicSwitch, 100, 100);
    CursorTool = kToolDelete;
    static int menus = 0;
    menus = 0;
    EditorWindow.UpdateMenus = [] { ++menus; };
    SimRunning = 1;
    Click(105, 105);
    SimRunning = 0;
    EXPECT_EQ(0, menus);  // not even the menus follow
    EXPECT_FALSE(s->Flags & kFlagDeleted);
    Click(105, 105);
    EXPECT_LT(0, menus);
    EXPECT_EQ(0, s->State[10]);  // the Delete tool operates no switch: it deletes it
    EXPECT_TRUE(s->Flags & kFlagDeleted);
}

TEST_F(MouseDispatch, ShiftClickRemovesATestPointAsAnUndoableStep)
{
    AnalogMode = 1;
    CursorTool = kToolProbe;
    ObjList* tp = Clickable(kKindTestPoint, 100, 100);
    tp->State[10] = 1;
    ShiftDown = 1;
    UndoState = kUndoNone;
    Click(105, 105);
    EXPECT_TRUE(tp->Flags & kFlagDeleted);
    EXPECT_EQ(kUndoDelete, UndoState);
    // Still there to bring back.
    EXPECT_EQ(1, Count(OLHead));
    DoUndo();
    EXPECT_FALSE(tp->Flags & kFlagDeleted);
    AnalogMode = 0;
}

TEST_F(MouseDispatch, AClickOnEmptySpaceOffersToRemoveTheTestPointsOfItsType)
{
    AnalogMode = 1;
    CursorTool = kToolProbe;
    ObjList* tp = Clickable(kKindTestPoint, 100, 100);
    tp->State[10] = 1;
    seam->messageAnswers.push_back(kUiIdNo);
    Click(600, 600);
    ASSERT_EQ(1u, seam->CallsOf(SeamCall::kMessageBox).size());
    EXPECT_EQ("Remove all run-time test points?", seam->CallsOf(SeamCall::kMessageBox)[0].text);
    EXPECT_FALSE(tp->Flags & kFlagDeleted);
    seam->messageAnswers.push_back(kUiIdYes);
    Click(600, 600);
    EXPECT_TRUE(tp->Flags & kFlagDeleted);
    // The right button asks about the save boxes.
    seam->calls.clear();
    ObjList* box = Clickable(kKindTestPoint, 300, 300);
    box->State[10] = 0;
    seam->messageAnswers.push_back(kUiIdNo);
    CircuitLeftButtonDown(600, 600, 0, 0);
    EXPECT_EQ("Remove all save test point boxes?", seam->CallsOf(SeamCall::kMessageBox)[0].text);
    AnalogMode = 0;
}

TEST_F(MouseDispatch, SubcircuitDevicesCannotBeProbed)
{
    AnalogMode = 1;
    CursorTool = kToolProbe;
    ObjLib* e = Box("Amp");
    ObjList* amp = Place(e, 100, 100);
    amp->SpiceLetter = 'X';
    Click(100, 100);
    ASSERT_EQ(1u, seam->CallsOf(SeamCall::kMessageBox).size());
    EXPECT_EQ("SUBCKT Device", seam->CallsOf(SeamCall::kMessageBox)[0].title);
    EXPECT_EQ(1, Count(OLHead));
    AnalogMode = 0;
}

TEST_F(MouseDispatch, EditingCommandsByKind)
{
    const struct {
        int kind;
        char letter;
        int command;
    } cases[] = {
        {kKindPulser, 0, IDM_EDIT_PULSER},       {kKindLogicDisplay, 0, IDM_SELECT_COLORS},
        {kKindProbe, 0, IDM_EDIT_SCOPE_NAME},    {kKindScope, 0, IDM_EDIT_SCOPE_NAME},
        {kKindMacro, 0, IDM_EDIT_DEVICE_DATA},   {kKindMacro, 'Q', IDM_EDIT_SPICE_MODEL},
        {kKindDataSequencer, 0, IDM_EDIT_DATA_SEQUENCER}, {kKindInputConnector, 0, IDM_EDIT_INPUT_OUTPUT},
        {kKindSignalGenerator, 0, IDM_EDIT_SIGNAL_GENERATOR}, {kKindMultimeter, 0, IDM_EDIT_MULTIMETER},
        {2, 'D', IDM_EDIT_SPICE_MODEL},          {2, 'R', IDM_EDIT_DEVICE_DATA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjList* d = Place(Box("Any", c.kind), 10, 10);
        d->SpiceLetter = c.letter;
        Editor.commands.clear();
        EditDeviceByKind(d);
        EXPECT_EQ((std::vector<int>{c.command}), Editor.commands);
    }
    ObjList* open = Place(Box("Open", kKindMacro), 10, 10);
    OpenMacro = open;
    Editor.commands.clear();
    EditDeviceByKind(open);
    EXPECT_EQ((std::vector<int>{IDM_MACRO_PACKAGE}), Editor.commands);
    OpenMacro = nullptr;
}

TEST_F(MouseDispatch, ModelsLettersAndNames)
{
    EXPECT_EQ(1, DesignatorHasModel('q', nullptr));
    EXPECT_EQ(-1, DesignatorHasModel('X', nullptr));
    EXPECT_EQ(0, DesignatorHasModel('R', "%D %1 %2 %V"));
    EXPECT_EQ(1, DesignatorHasModel('r', "%D %1 %2 %m"));
    EXPECT_EQ(0, DesignatorHasModel('L', "%M"));
    EXPECT_EQ(0, ObjectHasModel(nullptr));
    EXPECT_STREQ("SPST Switch", NameNoTilde("SPST Switch~"));
    EXPECT_STREQ("Gate", NameNoTilde("Gate-"));
    EXPECT_STREQ("Gate", NameNoTilde("Gate"));
}

TEST_F(MouseDispatch, FreeLabelLetterSkipsTakenLettersAndGivesAQuestionMarkWhenFull)
{
    ObjLib* e = Entry(kKindTestPoint, "TP", {});
    EXPECT_EQ('A', FreeLabelLetter());
    for (int i = 0; i < 52; ++i) {
        ObjList* d = Place(e, 10 * i, 0);
        d->State[10] = 1;
        std::string label(1, static_cast<char>(i < 26 ? 'A' + i : 'a' + i - 26));
        SetDeviceStrings(d, &label[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (i == 25) {
            EXPECT_EQ('a', FreeLabelLetter());
        }
    }
    EXPECT_EQ('?', FreeLabelLetter());
    OLHead->Next->Flags |= kFlagDeleted;  // the last placed: 'z'
    EXPECT_EQ('z', FreeLabelLetter());
}

}  // namespace
