/*
 * Checks how a device and a pin become the names of simulation result vectors, and how such names
 * are shortened for output. The global RawSaveLevel selects the naming scheme, so tests set it
 * before asking for a name. An optional plot narrows the answer to vectors it holds, though some
 * kinds of device bypass that. The return value has to be read along with the text, since an empty
 * name can come with a nonzero count.
 */
#include "analog/device_vectors.h"

#include <gtest/gtest.h>

#include <string>

#include "analog/result_records.h"
#include "model/circuit_settings.h"
#include "tests/analog/netlist_fixtures.h"
#include "tests/analog/result_fixtures.h"

namespace {

class DeviceVectors : public NetlistFixture {
protected:
    void TearDown() override
    {
        // The save level is global and would carry over into the next test.
        RawSaveLevel = 0;
        NetlistFixture::TearDown();
    }
    ObjList* Device(int kind, char letter, const char* designation, int pins = 2, const char* label = nullptr)
    {
        DeviceTextsSpec t;
        t.designation = designation;
        t.label = label;
        return AddDevice(kind, "Part", letter, t, {}, pins);
    }
    // Returns the name and, on request, the count that MakeDeviceVectorName reports. A plot passed
    // as check makes it look the name up there.
    std::string Name(const ObjList* d, int pin, int* count = nullptr, const ResultPlot* check = nullptr)
    {
        char out[64];
        const int n = MakeDeviceVectorName(d, out, sizeof out, pin, check);
        if (count) *count = n;
        return out;
    }
    std::string List(const ObjList* d, int* result, const ResultPlot* check = nullptr)
    {
        char out[64];
        *result = MakeDeviceVectorList(d, out, sizeof out, check);
        return out;
    }
};

TEST_F(DeviceVectors, CurrentNamesByKindClassPinAndLevel)
{
    // The pin selects the current of a three-terminal part, such as ib for pin 2 of a Q. The
    // letter is put in front when the designation lacks it: T5 becomes qt5 and LOAD becomes rload.
    // At level 3 a plain resistor has no name yet still counts 1, whereas kind 205 with the same
    // letter gets a branch name.
    const struct {
        int kind;
        char letter;
        const char* designation;
        int pin;
        const char* other;  // save levels 0 to 2
        const char* level3;
        int count;
    } cases[] = {
        {219, 'Q', "Q1", 2, "@q1[ib]", "q1#base", 3},
        {219, 'Q', "Q1", 1, "@q1[ic]", "q1#collector", 3},
        {219, 'q', "Q2", 3, "@q2[ie]", "q2#emitter", 3},
        {219, 'Q', "T5", 2, "@qt5[ib]", "qt5#base", 3},
        {219, 'M', "M1", 2, "@m1[ig]", "m1#gate", 3},
        {219, 'j', "J1", 1, "@j1[id]", "j1#drain", 3},
        {219, 'M', "M1", 3, "@m1[is]", "m1#source", 3},
        {219, 'R', "R1", 1, "@r1[i]", "", 1},
        {219, 'R', "LOAD", 1, "@rload[i]", "", 1},
        {219, 'C', "C1", 1, "@c1[i]", "", 1},
        {219, 'V', "V1", 1, "@v1[i]", "v1#branch", 1},
        {219, 'V', "IN", 1, "@vin[i]", "vin#branch", 1},
        {219, 'I', "I1", 1, "@i1[v]", "i1#branch", 1},
        {219, 'D', "D1", 1, "@d1[id]", "@d1[id]", 1},
        {219, 'd', "Z1", 1, "@dz1[id]", "@dz1[id]", 1},
        {171, 'D', "LED1", 1, "@dled1[id]", "@dled1[id]", 1},
        {197, 'V', "Dc1", 1, "@vdc1[i]", "vdc1#branch", 1},
        {198, 'I', "S", 1, "@is[v]", "is#branch", 1},
        {167, 'V', "VCC", 1, "@vcc[i]", "vcc#branch", 1},
        {205, 'R', "MM1", 1, "@rmm1[i]", "rmm1#branch", 1},
        {205, 'I', "MM2", 1, "", "", 0},
        {219, 'X', "U1", 1, "", "", 0},
        {1, 'A', "U2", 1, "", "", 0},
        {219, 'R', "", 1, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.designation) + " pin " + std::to_string(c.pin));
        // Parts with three currents need a third pin; the others get two.
        ObjList* d = Device(c.kind, c.letter, c.designation, c.count == 3 ? 3 : 2);
        for (int level = 0; level <= 3; ++level) {
            RawSaveLevel = level;
            int count = -1;
            EXPECT_EQ(level == 3 ? c.level3 : c.other, Name(d, c.pin, &count)) << level;
            EXPECT_EQ(c.count, count);
        }
    }
}

TEST_F(DeviceVectors, GroundIsMarkedEvenWithCheck)
{
    ObjList* g = Device(168, 0, "");
    ResultPlot* plot = NewResultPlot("Transient Analysis");
    int count = 0;
    EXPECT_EQ("", Name(g, 1, &count));
    // The count of 1 sets ground apart from a part without a current, which also has an empty name
    // but counts 0.
    EXPECT_EQ(1, count);
    EXPECT_EQ("", Name(g, 1, &count, plot));
    EXPECT_EQ(1, count);
    FreePlot(plot);
}

TEST_F(DeviceVectors, CheckKeepsOnlyNamesThePlotHas)
{
    ObjList* q = Device(219, 'Q', "Q1", 3);
    ResultPlot* plot = NewResultPlot("Transient Analysis");
    AppendReal(plot, "time", kTypeTime, {0});
    // The stored name is in capitals to show that the lookup ignores case; the result stays in
    // lower case.
    AppendReal(plot, "@Q1[IB]", kTypeCurrent, {0});
    int count = -1;
    EXPECT_EQ("@q1[ib]", Name(q, 2, &count, plot));
    // With a plot to check against, the count is 0 even when the name is found.
    EXPECT_EQ(0, count);
    EXPECT_EQ("", Name(q, 1, &count, plot));
    EXPECT_EQ(0, count);
    FreePlot(plot);
}

TEST_F(DeviceVectors, RequestsOfADeviceBody)
{
    ObjList* all = Device(220, 0, "");
    ObjList* r = Device(219, 'R', "R1");
    ObjList* x = Device(219, 'X', "U1", 2, "OPAMP");
    ObjList* gate = Device(1, 'A', "U2");
    ResultPlot* plot = NewResultPlot("Transient Analysis");
    AppendReal(plot, "@r1[p]", kTypePower, {0});
    int result = -1;
    EXPECT_EQ("ALL", List(all, &result));
    EXPECT_EQ(1, result);
    RawSaveLevel = 2;
    EXPECT_EQ("@r1[p]", List(r, &result));
    EXPECT_EQ(1, result);
    EXPECT_EQ("@r1[p]", List(r, &result, plot));
    // The plot has no power vector for C1, so the list is empty, but the result stays 1 because
    // this kind of part can have one.
    EXPECT_EQ("", List(Device(219, 'C', "C1"), &result, plot));
    EXPECT_EQ(1, result);
    EXPECT_EQ("", List(x, &result, plot));
    EXPECT_EQ(0, result);
    EXPECT_EQ("", List(gate, &result));
    EXPECT_EQ(0, result);
    RawSaveLevel = 3;
    EXPECT_EQ("", List(r, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ("", List(x, &result));
    EXPECT_EQ(0, result);
    // At level 3 with a plot, the label, the designation and the designation behind an x are
    // offered in lower case. They are not matched against the plot, which holds just @r1[p].
    EXPECT_EQ("opamp,u1,xu1", List(x, &result, plot));
    EXPECT_EQ(1, result);
    FreePlot(plot);
}

TEST_F(DeviceVectors, OutputNames)
{
    // The mode changes V(...) names and is ignored for device names, as @q1[ib] shows. Output is
    // cut to eight characters although the buffer has room for more: V(1234567) with mode B
    // becomes vdB(1234. Spaces, dashes and dots turn into underscores.
    const struct {
        const char* name;
        char mode;
        const char* out;
    } cases[] = {
        {"V(12)", 'B', "vdB(12)"},  {"@r1[i]", 0, "r1(i)"},       {"V(3)", 'D', "phD(3)"},
        {"v(10)", 'R', "phR(10)"},  {"V(123456789)", 0, "V(123456"}, {"@q1[ib]", 'B', "q1(ib)"},
        {"a b-c.d", 0, "a_b_c_d"},  {"", 'B', ""},                 {"V(1234567)", 'B', "vdB(1234"},
    };
    for (const auto& c : cases) {
        char out[16];
        MakeOutputVectorName(out, sizeof out, c.name, c.mode);
        EXPECT_STREQ(c.out, out) << c.name << " " << c.mode;
    }
}

}  // namespace
