// Circuits built in code from the device library the build ships: the
// parts are placed as the editor places them and joined by wires, so the
// net numbering and the netlist writer see what a user's circuit holds.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "editor/editor_notices.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

class ShippedCircuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test's folder lies below the folder the tests started in.
        static const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::current_path(home);
        dir = EnterScratchDir();
        seam = &InstallScriptedSeam();
        InstallEditorNotices();
        ASSERT_TRUE(InitCircuitLists());
        MainWindowUi = &frame;
        FileRecord device{}, user{};
        CopyString(device.path, (std::string(FQ_TEST_DIST_DIR) + "/DEVICE.LIB").c_str());
        CopyString(user.path, "USER.LIB");
        ASSERT_EQ(nullptr, ReadLibraries(kLibStoreHeader | kLibReadDevice, &device, &user, ObjLibHead));
        AnalysisSettings = AnalysisSettingsRecord{};
        AnalysisSettings.Analyses = kAnalysisTran;
        AnalysisSettings.TranStep = 10e-6f;
        AnalysisSettings.TranStop = 5e-3f;
        AnalysisSettings.TranMaxStep = 10e-6f;
        AutoDesignation = 1;
        RshuntOptionSet = 0;
        RawSaveLevel = 0;
        WaveFileAscii = 0;
        IsColorDisplay = 0;
        StopWhenDone = 0;
        CircuitScrollX = CircuitScrollY = 0;
        CopyString(CircuitFileRecord.path, kCircuitName);
        CopyString(DvccText, "5.000 V");
        CopyString(DvddText, "5.000 V");
        CopyString(DgndText, "GND");
        ClearSeamCalls();
    }
    void TearDown() override
    {
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        FreeCircuitLists();
        MainWindowUi = nullptr;
        InstallDefaultModelNotices();
    }

    void ClearSeamCalls() { seam->calls.clear(); }

    ObjLib* Entry(const char* name)
    {
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
            if (std::strcmp(e->Name, name) == 0) return e;
        ADD_FAILURE() << "no library entry " << name;
        return nullptr;
    }

    // Places a part of the shipped library; label and Spice Data null keep
    // the library's.
    ObjList* Place(const char* name, const char* label = nullptr, const char* spice = nullptr)
    {
        ObjLib* e = Entry(name);
        if (!e) return nullptr;
        return PlaceEntry(e, label, spice);
    }

    static constexpr int kDeviceSpacing = 200, kDeviceRow = 5000;
    int placed = 0;

    ObjList* PlaceEntry(ObjLib* e, const char* label, const char* spice, const char* bus = nullptr)
    {
        // Each device has a place of its own, away from the wires the tests
        // draw, so that what lies under a point is what a test put there.
        ObjList* d = NewObject(e, kDeviceSpacing * placed++, kDeviceRow, 0);
        EXPECT_NE(nullptr, d);
        std::string l = label ? label : "", s = spice ? spice : "", b = bus ? bus : "";
        SetDeviceStrings(d, label ? &l[0] : nullptr, nullptr, nullptr, bus ? &b[0] : nullptr,
                         spice ? &s[0] : nullptr, nullptr, nullptr, nullptr);
        return d;
    }

    // A wire from pin to pin (either end may be free: null device), drawn
    // from (x1, y1) to (x2, y2).
    WireList* Wire(ObjList* dev1, int pin1, ObjList* dev2, int pin2, int x1 = 0, int y1 = 0,
                   int x2 = 10, int y2 = 0)
    {
        return AddWire(dev1, pin1, dev2, pin2, {{x1, y1}, {x2, y2}});
    }

    // The RC low-pass: a 1 V source into 1k and 1uF to ground.
    void BuildRcLowPass(const char* sourceSpice = nullptr)
    {
        source = Place("V Source", "1", sourceSpice);
        resistor = Place("Resistor", "1k");
        capacitor = Place("Capacitor", "1u");
        ground = Place("Ground");
        Wire(source, 1, resistor, 1);
        Wire(resistor, 2, capacitor, 1);
        Wire(capacitor, 2, ground, 1);
        Wire(source, 2, ground, 1);
    }

    // A 555 astable (RA 1k, RB 10k, C 10n) from a 5 V supply whose output
    // drives both inputs of a 74LS00 gate, the gate loaded with 10k.
    void Build555IntoNand()
    {
        ObjList* supply = Place("V Source", "5");
        timer = Place("555 Timer", "555");
        ObjList* ra = Place("Resistor", "1k");
        ObjList* rb = Place("Resistor", "10k");
        ObjList* c = Place("Capacitor", "10n");
        ObjList* cc = Place("Capacitor", "10n");
        gate = Place("2-In NAND", "74LS00");
        ObjList* load = Place("Resistor", "10k");
        ObjList* g = Place("Ground");
        ASSERT_TRUE(supply && timer && gate && g);
        Wire(supply, 2, g, 1);
        Wire(timer, 1, g, 1);
        Wire(supply, 1, timer, 8);
        Wire(supply, 1, timer, 4);
        Wire(supply, 1, ra, 1);
        Wire(ra, 2, timer, 7);
        Wire(timer, 7, rb, 1);
        Wire(rb, 2, timer, 6);
        Wire(timer, 6, timer, 2);
        Wire(timer, 6, c, 1);
        Wire(c, 2, g, 1);
        Wire(timer, 5, cc, 1);
        Wire(cc, 2, g, 1);
        Wire(timer, 3, gate, 1);
        Wire(timer, 3, gate, 2);
        Wire(gate, 3, load, 1);
        Wire(load, 2, g, 1);
    }

    // Gives the device the fault text and makes it faulty.
    static void MakeFaulty(ObjList* d, const char* faults)
    {
        std::string text = faults;
        SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, nullptr, &text[0], nullptr, nullptr);
        d->Status |= kStatusTrainingFaults;
    }

    std::string NetlistPath() const { return ScratchPath(dir, "rc filter.NET"); }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                lines.push_back(text.substr(at) + "<no CR LF>");
                break;
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    std::vector<SeamCall> Messages() const { return seam->CallsOf(SeamCall::kMessageBox); }

    static constexpr const char* kCircuitName = "rc filter.CKT";
    std::string dir;
    ScriptedSeam* seam = nullptr;
    int frame = 0;
    ObjList *source = nullptr, *resistor = nullptr, *capacitor = nullptr, *ground = nullptr;
    ObjList *timer = nullptr, *gate = nullptr;
};
