// The circuit window's caption, the change counter behind its '*', the
// drawing seam that carries both to the window, and the empty-circuit test.
#include "editor/circuit_painting.h"
#include "editor/editor_state.h"
#include "editor/window_title.h"
#include "editor/wire_drawing.h"
#include "model/circuit_changes.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"
#include "shell/shell_state.h"
#include "tests/support/circuit_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The macro prefix, the path, a '*' and the zoom follow each other. Any nonzero change count gives
// the '*', even -1, and a null path is treated like an empty one.
TEST(WindowTitle, PartsInOrder) {
    struct Case {
        const char* path;
        bool macro;
        int modified, zoom;
        const char* expected;
    } cases[] = {
        {"UNTITLED.CKT", false, 0, 100, "UNTITLED.CKT 100%(1)"},
        {"C:\\WORK\\AMP.CKT", false, 3, 100, "C:\\WORK\\AMP.CKT* 100%(1)"},
        {"C:\\WORK\\AMP.CKT", true, 1, 200, "Macro Circuit: C:\\WORK\\AMP.CKT* 200%(1)"},
        {"C:\\WORK\\AMP.CKT", true, 0, 2000, "Macro Circuit: C:\\WORK\\AMP.CKT 2000%(1)"},
        {"", false, -1, 10, "* 10%(1)"},
        {nullptr, false, 0, 50, " 50%(1)"},
    };
    for (const Case& c : cases) {
        char title[kWindowTitleMax + 1];
        const size_t length = FormatWindowTitle(title, sizeof title, c.path, c.macro, c.modified, c.zoom);
        EXPECT_STREQ(c.expected, title);
        // The returned length leaves out the terminating zero.
        EXPECT_EQ(std::string(c.expected).size(), length);
    }
}

TEST(WindowTitle, NeverLongerThanItsLimit) {
    const std::string path(300, 'A');
    // The buffer is larger than the limit, so it is the limit that cuts the title and not the
    // buffer.
    char title[400];
    const size_t length = FormatWindowTitle(title, sizeof title, path.c_str(), true, 1, 100);
    EXPECT_EQ(static_cast<size_t>(kWindowTitleMax), length);
    // The prefix takes 15 characters and the path fills the rest; the '*' and the zoom no longer
    // fit and are dropped.
    EXPECT_EQ(std::string("Macro Circuit: ") + path.substr(0, kWindowTitleMax - 15), title);
    char small[8];
    FormatWindowTitle(small, sizeof small, "C:\\A.CKT", false, 0, 100);
    // Eight bytes hold seven characters and the terminating zero, so a small buffer cuts the title
    // but never leaves it open.
    EXPECT_STREQ("C:\\A.CK", small);
}

// The seam's callbacks capture nothing, so what they record is kept outside the fixture and reset
// before each test.
int TitleShown = 0;
int WiresDrawn = 0;
int AllWiresDrawn = 0;
int LastMode = -1;

class DrawingSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        TitleShown = WiresDrawn = AllWiresDrawn = 0;
        CircuitDrawing.ShowCircuitTitle = [] { ++TitleShown; };
        CircuitDrawing.DrawWireOnWindow = [](WireList*, int mode) {
            ++WiresDrawn;
            LastMode = mode;
        };
        CircuitDrawing.DrawAllWiresOnWindow = [] { ++AllWiresDrawn; };
        // The title is passed on only while a circuit window is open, so the tests begin with one.
        CircuitWindowOpen = 1;
        ModifiedCount = 0;
        ChangedSinceRun = 0;
    }
    void TearDown() override {
        // The callbacks are taken out again so that they do not count calls made by later tests.
        ClearDrawingSeam();
        CircuitWindowOpen = 0;
        ModifiedCount = 0;
    }
};

TEST_F(DrawingSeamTest, OnlyTheFirstChangeMarksTheTitle) {
    SetCircuitModified();
    SetCircuitModified();
    SetModifiedKeepRunning();
    EXPECT_EQ(3, ModifiedCount);
    // The '*' appears with the step from 0 to 1. Later changes only raise the counter, since the
    // title would look the same.
    EXPECT_EQ(1, TitleShown);
    // This is a flag and not a counter: three changes still leave it at 1.
    EXPECT_EQ(1, ChangedSinceRun);
}

TEST_F(DrawingSeamTest, KeepRunningMarksTheFirstChangeToo) {
    SetModifiedKeepRunning();
    EXPECT_EQ(1, ModifiedCount);
    EXPECT_EQ(1, TitleShown);
    EXPECT_EQ(1, ChangedSinceRun);
}

TEST_F(DrawingSeamTest, NoTitleWithoutAWindow) {
    CircuitWindowOpen = 0;
    SetCircuitModified();
    UpdateWindowTitle();
    // The change is counted even though there is no window to show it.
    EXPECT_EQ(1, ModifiedCount);
    EXPECT_EQ(0, TitleShown);
}

TEST_F(DrawingSeamTest, WiresReachTheWindowAndAnEmptySeamDrawsNothing) {
    WireList wire{};
    DrawWire(&wire, kDrawErase);
    DrawAllWiresNow();
    EXPECT_EQ(1, WiresDrawn);
    EXPECT_EQ(kDrawErase, LastMode);
    EXPECT_EQ(1, AllWiresDrawn);
    ClearDrawingSeam();
    DrawWire(&wire, kDrawNormal);
    DrawAllWiresNow();
    UpdateWindowTitle();
    // The count is still 0 and the window open, so this first change would show the title; only
    // the cleared seam prevents it.
    SetCircuitModified();
    EXPECT_EQ(1, WiresDrawn);
    EXPECT_EQ(1, AllWiresDrawn);
    EXPECT_EQ(0, TitleShown);
}

class EmptyCircuit : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty lists must exist before any item can be added or IsCircuitEmpty can walk them.
        ASSERT_TRUE(InitCircuitLists());
        CircuitWindowOpen = 1;
    }
    void TearDown() override {
        FreeCircuitLists();
        CircuitWindowOpen = 0;
    }
};

TEST_F(EmptyCircuit, OnlyItemsNotMarkedDeletedCount) {
    EXPECT_TRUE(IsCircuitEmpty());

    // The kinds are added one after another, each marked deleted before the next, so each answer
    // depends on a single item.
    ObjList* device = NewObject(AddTestLibEntry(1, "PART"), 0, 0, 0);
    ASSERT_NE(nullptr, device);
    EXPECT_FALSE(IsCircuitEmpty());
    device->Flags |= kFlagDeleted;
    EXPECT_TRUE(IsCircuitEmpty());

    WireList* wire = AddWire(nullptr, 0, nullptr, 0, {});
    EXPECT_FALSE(IsCircuitEmpty());
    // The bus flag is set as well, so the deleted mark has to be tested as a bit and not by
    // comparing the whole value.
    wire->Flags = kWireDeleted | kWireBus;
    EXPECT_TRUE(IsCircuitEmpty());

    // A text without characters still counts as an item.
    TextList* text = AddText("");
    EXPECT_FALSE(IsCircuitEmpty());
    text->Flags = kFlagDeleted;
    EXPECT_TRUE(IsCircuitEmpty());

    // Without a circuit window nothing is there, whatever the lists hold.
    text->Flags = 0;
    CircuitWindowOpen = 0;
    EXPECT_TRUE(IsCircuitEmpty());
}

}  // namespace
