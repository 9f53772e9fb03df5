// Devices and wires for the netlist tests: library entries with connectable
// pins, placed devices with their texts and node words.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/editor_notices.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scripted_seam.h"

struct DeviceTextsSpec {
    const char* label = nullptr;
    const char* designation = nullptr;
    const char* spice = nullptr;
    const char* parameters = nullptr;
    const char* busData = nullptr;
    const char* package = nullptr;
    const char* description = nullptr;
};

class NetlistFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        InstallEditorNotices();
        ASSERT_TRUE(InitCircuitLists());
    }
    void TearDown() override
    {
        FreeCircuitLists();
        InstallDefaultModelNotices();
    }

    // The pins and one spare pin that connects nowhere.
    ObjLib* AddEntry(int kind, const char* name, int pins = 2)
    {
        ObjLib* e = AddTestLibEntry(kind, name, pins + 1);
        e->Pins[0].Direction = e->Pins[pins + 1].Direction = 'n';
        return e;
    }

    // A placed device with its prefix letter, texts and pin nodes.
    ObjList* AddDevice(int kind, const char* name, char letter, const DeviceTextsSpec& t,
                       std::initializer_list<int> nodes = {}, int pins = 2)
    {
        ObjList* d = NewObject(AddEntry(kind, name, pins), 0, 0, 0);
        EXPECT_NE(nullptr, d);
        d->SpiceLetter = letter;
        auto buffer = [](const char* text) -> std::string* {
            return text ? new std::string(text) : nullptr;
        };
        std::string* texts[] = {buffer(t.label),   buffer(t.designation), buffer(t.package),
                                buffer(t.busData), buffer(t.spice),       buffer(t.parameters),
                                buffer(t.description)};
        auto at = [](std::string* s) { return s ? &(*s)[0] : nullptr; };
        SetDeviceStrings(d, at(texts[0]), at(texts[1]), at(texts[2]), at(texts[3]), at(texts[4]),
                         nullptr, at(texts[5]), at(texts[6]));
        for (std::string* s : texts) delete s;
        int p = 1;
        for (int node : nodes) d->State[p++] = node;
        return d;
    }

    // A wire of the node without points, from pin 0 of the device.
    WireList* AddNodeWire(int node, ObjList* device)
    {
        WireList* w = AddWire(device, 0, nullptr, 0, {}, ListEnd::kFirst);
        w->Node = node;
        return w;
    }

    static void SetFloatWord(ObjList* d, int word, float value)
    {
        std::memcpy(&d->State[word], &value, sizeof value);
    }

    ScriptedSeam* seam = nullptr;
};
