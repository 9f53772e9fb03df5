// FERQUILL.EXE wired as a user wires: a Logic Switch and a Logic Display lie
// unwired on the sheet; a click turns the switch high, a held drag of the
// wire tool from the switch's pin end to the display's routes a wire, and
// Run lights the display through it. The display is then dragged to the
// right with the wire following, mirrored and turned by the Edit commands
// with its wire routed again, and it still lights. The mouse is real input
// (SendInput, so the button is down while the program looks at it); every
// step is photographed into the build tree (wiring_<step>.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_pictures_win.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/shipped_library.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kPictures[] = FQ_TEST_PICTURE_DIR;

// The sheet shows from (0, 0) at 100 %, so these are client coordinates.
// The switch's pin end is 20 right of it, the display's 20 left of it.
constexpr int kSwitchX = 80, kSwitchY = 100;
constexpr int kDisplayX = 240, kDisplayY = 100;
constexpr int kDragBy = 60;
constexpr int kMovedX = kDisplayX + kDragBy;
constexpr int kEmptyX = 400, kEmptyY = 300;
// The pin ends, and a point of the line between them.
constexpr int kSwitchEnd = kSwitchX + 20, kDisplayEnd = kDisplayX - 20;
constexpr int kMiddle = (kSwitchEnd + kDisplayEnd) / 2;

void SaveUnwiredCircuit(const std::string& path)
{
    ASSERT_TRUE(StartShippedCircuit(kDist));
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ObjLib* switchEntry = ShippedEntry("Logic Switch");
    ObjLib* displayEntry = ShippedEntry("Logic Display");
    ASSERT_TRUE(switchEntry && displayEntry);
    ASSERT_TRUE(NewObject(switchEntry, kSwitchX, kSwitchY, 0));
    ASSERT_TRUE(NewObject(displayEntry, kDisplayX, kDisplayY, 0));
    CircuitScrollX = CircuitScrollY = 0;
    ZoomPercent = 100;
    AnalogMode = 0;
    CopyString(CircuitFileRecord.path, path.c_str());
    CopyString(TitleBlock.Texts[0], "Wiring test");
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    FreeCircuitLists();
}

class Program {
public:
    explicit Program(const std::string& circuit) : started_(kDist, "FERQUILL.EXE", circuit + " NoMaximize") {}

    bool Start()
    {
        frame = started_.WaitForFrame();
        for (int tries = 0; frame && tries < 200 && !circuit; ++tries) {
            HWND child = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
            if (child && IsWindowVisible(child)) circuit = child;
            else Sleep(50);
        }
        Sleep(800);  // the start-up paints before the input begins
        return circuit != nullptr;
    }
    DWORD Stop() { return started_.Close(); }
    DWORD ProcessId() const { return started_.ProcessId(); }

    COLORREF Pixel(int x, int y) const { return ScreenPixel(circuit, x, y); }
    COLORREF Background() const { return Pixel(kEmptyX, kEmptyY); }
    bool Drawn(int x, int y) const { return Pixel(x, y) != Background(); }
    // Whether anything is drawn on the 3 x 3 pixels around (x, y): a one
    // pixel line through a point found to within a pixel.
    bool DrawnNear(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Drawn(x + dx, y + dy)) return true;
        return false;
    }

    // Real mouse input at a client point: the pointer moves there, and the
    // button goes down or up there.
    void Move(int x, int y) const { Send(x, y, MOUSEEVENTF_MOVE); }
    void Down(int x, int y) const { Send(x, y, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN); }
    void Up(int x, int y) const { Send(x, y, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP); }
    void Click(int x, int y) const
    {
        Move(x, y);
        Sleep(150);
        Down(x, y);
        Sleep(60);
        Up(x, y);
        Sleep(400);
    }
    // A held press carried from one point to another in small steps.
    void HeldDrag(int x1, int y1, int x2, int y2) const
    {
        Move(x1, y1);
        Sleep(200);
        Down(x1, y1);
        Sleep(500);  // longer than the wait that tells a click from a hold
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i) {
            Move(x1 + (x2 - x1) * i / kSteps, y1 + (y2 - y1) * i / kSteps);
            Sleep(80);
        }
        Sleep(200);
        Up(x2, y2);
        Sleep(500);
    }
    void Command(int id) const { PostMessageA(frame, WM_COMMAND, id, 0); }

    // Polls until the test holds for the pixel (bounded).
    template <typename Test>
    bool WaitFor(int x, int y, Test test) const
    {
        for (int tries = 0; tries < 100; ++tries) {
            if (test(Pixel(x, y))) return true;
            Sleep(50);
        }
        return false;
    }
    bool WaitDrawn(int x, int y) const
    {
        return WaitFor(x, y, [&](COLORREF c) { return c != Background(); });
    }
    bool WaitBlank(int x, int y) const
    {
        return WaitFor(x, y, [&](COLORREF c) { return c == Background(); });
    }
    // Runs the circuit until a lamp shows lit within 40 units of (x, y),
    // and stops it; the lamp's centre comes back. The lit colour is the
    // one the first lamp showed (its centre against the background).
    bool RunLights(int x, int y, POINT* centre = nullptr)
    {
        Command(IDM_RUN_SIMULATION);
        POINT found{};
        bool lit = false;
        for (int tries = 0; tries < 60 && !lit; ++tries) {
            if (lit_ == CLR_INVALID && Drawn(x, y)) lit_ = Pixel(x, y);
            lit = lit_ != CLR_INVALID && FindLamp(x, y, &found);
            if (!lit) Sleep(80);
        }
        if (lit) {
            const std::string step = "lit_" + std::to_string(++runs_);
            Photograph(step.c_str());
        }
        Command(IDM_RUN_SIMULATION);  // the second Run stops it
        Sleep(500);
        if (centre) *centre = found;
        return lit;
    }
    // Asks the script that runs this test to photograph the display; false
    // when no picture came within a bounded wait.
    bool Photograph(const char* step) const
    {
        const std::string request = std::string(kPictures) + "/wiring_" + step + ".request";
        FILE* out = std::fopen(request.c_str(), "wb");
        if (!out) return false;
        std::fclose(out);
        for (int tries = 0; tries < 200; ++tries) {
            FILE* still = std::fopen(request.c_str(), "rb");
            if (!still) return true;
            std::fclose(still);
            Sleep(50);
        }
        return false;
    }

    HWND frame = nullptr;
    HWND circuit = nullptr;

private:
    // The centre of the lit lamp in the square of 40 units around (x, y):
    // the pixels of the lit colour there span no more than a lamp, and the
    // centre has the colour too (a selected device drawn in the same colour
    // before the run clears the selection is not taken for it).
    bool FindLamp(int x, int y, POINT* centre) const
    {
        constexpr int kReach = 40, kLampSide = 14;
        const COLORREF colour = lit_;
        const int reach = kReach;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        const int side = 2 * reach + 1;
        HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
        HGDIOBJ old = SelectObject(memory, bitmap);
        POINT origin{x - reach, y - reach};
        ClientToScreen(circuit, &origin);
        BitBlt(memory, 0, 0, side, side, screen, origin.x, origin.y, SRCCOPY);
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx) {
                if (GetPixel(memory, dx, dy) != colour) continue;
                left = std::min(left, dx), right = std::max(right, dx);
                top = std::min(top, dy), bottom = std::max(bottom, dy);
            }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        if (left > right || right - left > kLampSide || bottom - top > kLampSide) return false;
        *centre = POINT{x - reach + (left + right) / 2, y - reach + (top + bottom) / 2};
        return Pixel(centre->x, centre->y) == colour;
    }

    void Send(int x, int y, DWORD flags) const
    {
        POINT p{x, y};
        ClientToScreen(circuit, &p);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
    }

    StartedProgram started_;
    COLORREF lit_ = CLR_INVALID;
    int runs_ = 0;
};

// The unwired circuit saved and opened in FERQUILL.EXE, shown drawn.
class WiringSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string circuitPath = FullPath(ScratchPath(MakeScratchDir(), "WIRING.CKT"));
        SaveUnwiredCircuit(circuitPath);
        if (HasFatalFailure()) return;
        program = std::make_unique<Program>(circuitPath);
        ASSERT_TRUE(program->Start());
        SetForegroundWindow(program->frame);
        ASSERT_TRUE(program->WaitDrawn(kDisplayEnd + 6, kDisplayY)) << "the display's lead is drawn";
    }
    std::unique_ptr<Program> program;
};

TEST_F(WiringSession, DragWiresSwitchToDisplayWhichLightsAndFollowsDragTurnAndMirror)
{
    EXPECT_FALSE(program->Drawn(kMiddle, kDisplayY)) << "no wire before";
    EXPECT_FALSE(program->RunLights(kDisplayX, kDisplayY)) << "unwired, the display stays dark";

    // A click on the switch turns it high.
    program->Click(kSwitchX, kSwitchY);
    EXPECT_TRUE(program->Photograph("1_switch_high"));

    // The wire tool, held from pin end to pin end: a routed wire.
    program->Command(IDM_TOOL_WIRE);
    Sleep(300);
    program->HeldDrag(kSwitchEnd, kSwitchY, kDisplayEnd, kDisplayY);
    EXPECT_TRUE(program->WaitDrawn(kMiddle, kDisplayY)) << "the routed wire is drawn";
    EXPECT_TRUE(program->Photograph("2_wired"));
    EXPECT_EQ(nullptr, FindDialog(program->ProcessId()));
    program->Command(IDM_TOOL_ARROW);
    Sleep(300);
    EXPECT_TRUE(program->RunLights(kDisplayX, kDisplayY)) << "the wire joined the nets";

    // The display dragged 60 right: the wire stretches after it, over the
    // display's old place.
    program->HeldDrag(kDisplayX, kDisplayY + 7, kMovedX, kDisplayY + 7);
    EXPECT_TRUE(program->WaitDrawn(kMovedX - 14, kDisplayY)) << "the lead moved";
    EXPECT_TRUE(program->WaitDrawn(kDisplayEnd + kDragBy / 2, kDisplayY)) << "the wire follows";
    EXPECT_TRUE(program->WaitBlank(kDisplayX, kDisplayY + 7)) << "the old place is empty";
    EXPECT_TRUE(program->Photograph("3_dragged"));
    POINT lamp{};
    EXPECT_TRUE(program->RunLights(kMovedX, kDisplayY, &lamp)) << "still lit after the drag";
    EXPECT_NEAR(kMovedX, lamp.x, 1);

    // Selected by a click and mirrored: the lead is on the lamp's right
    // now, and the wire is routed again to the new pin end.
    program->Click(kMovedX, kDisplayY + 7);
    program->Command(IDM_MIRROR);
    Sleep(500);
    EXPECT_TRUE(program->Photograph("4_mirrored"));
    EXPECT_TRUE(program->RunLights(kMovedX, kDisplayY, &lamp)) << "still lit after the mirror";
    EXPECT_TRUE(program->DrawnNear(lamp.x + 14, lamp.y)) << "the lead is on the right of " << lamp.x << "," << lamp.y;
    EXPECT_FALSE(program->DrawnNear(lamp.x - 14, lamp.y)) << "and gone from the left";

    // Turned 90 degrees: the lead stands vertical, the wire routed to it.
    program->Click(lamp.x, lamp.y + 7);
    program->Command(IDM_ROTATE_90);
    Sleep(500);
    EXPECT_TRUE(program->Photograph("5_rotated"));
    EXPECT_TRUE(program->RunLights(lamp.x, lamp.y, &lamp)) << "still lit after the turn";
    EXPECT_FALSE(program->DrawnNear(lamp.x + 14, lamp.y)) << "the lead turned away";
    EXPECT_FALSE(program->DrawnNear(lamp.x - 14, lamp.y));
    EXPECT_TRUE(program->DrawnNear(lamp.x, lamp.y - 14) || program->DrawnNear(lamp.x, lamp.y + 14))
        << "it stands vertical at " << lamp.x << "," << lamp.y;
    EXPECT_EQ(nullptr, FindDialog(program->ProcessId()));
    EXPECT_EQ(0u, program->Stop());
}

}  // namespace

namespace {

TEST_F(WiringSession, ClicksDrawAWireWithItsGuideLineAndADoubleClickEndsItOnThePin)
{
    program->Click(kSwitchX, kSwitchY);  // high

    // A short press on the pin end starts drawing by clicks; the segment
    // locks across once the pointer has gone past the threshold, and the
    // guide line then runs down the whole window through its moving end.
    program->Command(IDM_TOOL_WIRE);
    Sleep(300);
    program->Click(kSwitchEnd, kSwitchY);
    for (int x = kSwitchEnd + 10; x <= kMiddle; x += 10) {
        program->Move(x, kSwitchY + 1);
        Sleep(80);
    }
    EXPECT_TRUE(program->WaitDrawn(kMiddle, kSwitchY + 60)) << "the guide line";
    EXPECT_TRUE(program->WaitDrawn(kMiddle - 20, kSwitchY)) << "the rubber segment, held on the axis";
    EXPECT_TRUE(program->Photograph("7_clicks_drawing"));

    // A double click on the display's pin end ends the wire there.
    program->Move(kDisplayEnd, kDisplayY);
    Sleep(200);
    program->Down(kDisplayEnd, kDisplayY);
    program->Up(kDisplayEnd, kDisplayY);
    program->Down(kDisplayEnd, kDisplayY);
    program->Up(kDisplayEnd, kDisplayY);
    Sleep(800);
    EXPECT_TRUE(program->WaitBlank(kMiddle, kSwitchY + 60)) << "the guide line is gone";
    EXPECT_TRUE(program->WaitDrawn(kMiddle, kDisplayY)) << "the wire stands";
    EXPECT_TRUE(program->Photograph("8_clicks_done"));
    EXPECT_EQ(nullptr, FindDialog(program->ProcessId()));
    program->Command(IDM_TOOL_ARROW);
    Sleep(300);
    EXPECT_TRUE(program->RunLights(kDisplayX, kDisplayY)) << "the wire joined the nets";
    EXPECT_EQ(0u, program->Stop());
}

}  // namespace
