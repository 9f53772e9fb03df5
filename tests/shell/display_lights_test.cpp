// The running program lights a Logic Display: a Logic Switch at 0 feeds both
// inputs of a NAND gate whose high output drives the display. Before Run the
// lamp shows unlit (its inside in the background colour); once the simulation
// runs it fills with its lit colour on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "shell/shell_state.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_pictures_win.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/shipped_library.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;

// Where the display sits on the sheet; the circuit window shows the sheet
// from (0, 0) at 100 %, so these are also its client coordinates.
constexpr int kDisplayX = 220, kDisplayY = 60;
// An empty spot of the sheet: the background colour to compare with.
constexpr int kEmptyX = 250, kEmptyY = 110;

void Connect(ObjList* a, int pinA, int ax, int ay, ObjList* b, int pinB, int bx, int by)
{
    AddWire(a, pinA, b, pinB, {{ax, ay}, {bx, by}}, ListEnd::kFirst);
}

// Switch (pin 1 at +20, 0) -> NAND inputs (-20, -6) and (-20, 6); NAND
// output (+24, 0) -> display (pin 1 at -20, 0): the pin places of the
// shipped symbols.
void SaveLampCircuit(const std::string& path)
{
    ASSERT_TRUE(StartShippedCircuit(kDist));
    // The program's own colours, which the file carries and new displays take.
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ObjLib* switchEntry = ShippedEntry("Logic Switch");
    ObjLib* nandEntry = ShippedEntry("2-In NAND");
    ObjLib* displayEntry = ShippedEntry("Logic Display");
    ASSERT_TRUE(switchEntry && nandEntry && displayEntry);
    ObjList* logicSwitch = NewObject(switchEntry, 60, 60, 0);
    ObjList* nand = NewObject(nandEntry, 140, 60, 0);
    ObjList* display = NewObject(displayEntry, kDisplayX, kDisplayY, 0);
    ASSERT_TRUE(logicSwitch && nand && display);
    Connect(logicSwitch, 1, 80, 60, nand, 1, 120, 54);
    Connect(logicSwitch, 1, 80, 60, nand, 2, 120, 66);
    Connect(nand, 3, 164, 60, display, 1, kDisplayX - 20, kDisplayY);
    CircuitScrollX = CircuitScrollY = 0;
    ZoomPercent = 100;
    AnalogMode = 0;
    CopyString(CircuitFileRecord.path, path.c_str());
    CopyString(TitleBlock.Texts[0], "Lamp test");
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    FreeCircuitLists();
}

// Polls until the lamp's centre differs from the background (true) or the
// bounded wait runs out (false).
bool WaitUntilLit(HWND circuit, COLORREF* background, COLORREF* lamp)
{
    for (int tries = 0; tries < 400; ++tries) {
        *background = ScreenPixel(circuit, kEmptyX, kEmptyY);
        *lamp = ScreenPixel(circuit, kDisplayX, kDisplayY);
        if (*lamp != *background && *lamp != CLR_INVALID) return true;
        Sleep(50);
    }
    return false;
}

TEST(DisplayLights, RunLightsTheLogicDisplayDrivenHighByANand)
{
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "LAMP.CKT"));
    SaveLampCircuit(circuitPath);
    if (HasFatalFailure()) return;

    StartedProgram ferquill(kDist, "FERQUILL.EXE", circuitPath + " NoMaximize");
    ASSERT_TRUE(ferquill.Started());

    HWND frame = ferquill.WaitForFrame();
    EXPECT_NE(frame, nullptr);
    if (frame) {
        // The frame shows before the start-up has opened the circuit window.
        HWND circuit = nullptr;
        for (int tries = 0; tries < 200 && !circuit; ++tries) {
            HWND child = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
            if (child && IsWindowVisible(child)) circuit = child;
            else Sleep(50);
        }
        EXPECT_NE(circuit, nullptr);
        char caption[160] = {};
        if (circuit) GetWindowTextA(circuit, caption, sizeof caption);
        EXPECT_NE(std::string(caption).find("CKT"), std::string::npos) << caption;
        if (circuit) {
            RECT client{};
            GetClientRect(circuit, &client);
            EXPECT_GT(client.right, kEmptyX);
            EXPECT_GT(client.bottom, kEmptyY);
            // The program has painted once the wire into the display shows.
            UpdateWindow(circuit);
            for (int tries = 0; tries < 200; ++tries) {
                if (ScreenPixel(circuit, kDisplayX - 14, kDisplayY) != ScreenPixel(circuit, kEmptyX, kEmptyY)) break;
                Sleep(50);
            }
            EXPECT_EQ(FindDialog(ferquill.ProcessId()), nullptr);
            EXPECT_NE(ScreenPixel(circuit, kDisplayX - 14, kDisplayY), ScreenPixel(circuit, kEmptyX, kEmptyY))
                << "the display's lead is drawn";
            EXPECT_EQ(ScreenPixel(circuit, kDisplayX, kDisplayY), ScreenPixel(circuit, kEmptyX, kEmptyY))
                << "unlit before Run";

            PostMessageA(frame, WM_COMMAND, IDM_RUN_SIMULATION, 0);
            COLORREF background = 0, lamp = 0;
            EXPECT_TRUE(WaitUntilLit(circuit, &background, &lamp))
                << "lamp " << std::hex << lamp << " background " << background;
        }
    }
    EXPECT_EQ(ferquill.Close(), 0u);
}

}  // namespace
