/*
 * Exercises storing a plot's vector as a waveform file and reading it back, with the helpers for
 * point counts, sweeps, labels, extensions and script requests. A test builds a plot through the
 * fixture, stores it under a mem: path, then compares the bytes or reads the file again. Damaged
 * files are put in memory directly, without the writer. Plots and vectors belong to the fixture
 * until TearDown, which runs even when an ASSERT leaves the test early.
 */
#include "analog/waveform_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analog/result_records.h"
#include "model/file_layer.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "tests/analog/raw_fixtures.h"
#include "tests/analog/result_fixtures.h"

namespace {

// What Plot and Read return is freed in TearDown, so a test that freed one itself would have it
// freed twice.
class WaveformFiles : public ::testing::Test {
protected:
    void SetUp() override { InstallHeadlessSeam(); }
    void TearDown() override
    {
        for (ResultPlot* p : plots) FreePlot(p);
        for (ResultVector* v : read) FreeVector(v);
        DisarmFileFaults();
        ClearMemoryFiles();
    }

    ResultPlot* Plot(const char* name)
    {
        plots.push_back(NewResultPlot(name));
        return plots.back();
    }

    // A transient plot of n points: time 0..1 ms and V(2) = 3 * t / 1 ms.
    ResultPlot* Transient(int n)
    {
        ResultPlot* p = Plot("Transient Analysis");
        std::vector<double> t, v;
        for (int i = 0; i < n; ++i) {
            // n must be at least 2, as n - 1 divides. With n = 101, point 50 is 0.5 ms and 1.5 V.
            t.push_back(1e-3 * i / (n - 1));
            v.push_back(3.0 * i / (n - 1));
        }
        AppendReal(p, "time", kTypeTime, t);
        AppendReal(p, "V(2)", kTypeVoltage, v);
        return p;
    }

    ResultPlot* Ac()
    {
        ResultPlot* p = Plot("AC Analysis");
        AppendComplex(p, "frequency", kTypeFrequency, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
        // Chosen for known results: magnitude 10 is 20 dB, -j is 0 dB at -90 degrees, zero has no
        // logarithm, and -0.5 + 0.5j has magnitude 0.7071, or -3.0103 dB.
        AppendComplex(p, "V(3)", kTypeVoltage, {{10, 0}, {0, -1}, {0, 0}, {-0.5, 0.5}});
        return p;
    }

    // A DC plot of the given sweeps, three points each.
    ResultPlot* Dc(int sweeps)
    {
        ResultPlot* p = Plot("DC transfer characteristic");
        std::vector<double> s, v;
        for (int k = 0; k < sweeps; ++k)
            for (int i = 0; i < 3; ++i) {
                // The scale starts again at 0 for each sweep, while the value carries the sweep's
                // number in its tens: sweep 2, point 1 holds 21.
                s.push_back(i);
                v.push_back(k * 10 + i);
            }
        AppendReal(p, "v-sweep", kTypeVoltage, s);
        AppendReal(p, "V(4)", kTypeVoltage, v);
        return p;
    }

    static std::string File(const char* path)
    {
        std::string bytes;
        EXPECT_EQ(kFileOk, LoadWholeFile(path, &bytes, kFileModeRead));
        return bytes;
    }

    ResultVector* Read(const char* path, const char* label, int kind, int sweeps, int* error)
    {
        ResultVector* v = ReadWaveformFile(path, label, kind, sweeps, error);
        // A refused read gives null and leaves nothing to free. Earlier vectors stay listed, so a
        // test may reuse its pointer for a second read.
        if (v) read.push_back(v);
        return v;
    }

    std::vector<ResultPlot*> plots;
    std::vector<ResultVector*> read;
};

TEST_F(WaveformFiles, TransientStoredAsTextWithItsHeader)
{
    ResultPlot* p = Transient(101);
    // 101 points go into 100 rows, so the ramp has to be resampled: copying the first 100 would
    // end at 3 * 99 / 100 = 2.97, while the last row must show 3.
    ASSERT_EQ(1, StoreWaveform(p, "V(2)", "mem:out.wtr", 0, 100, true));
    const std::string text = File("mem:out.wtr");
    const std::string head = "Version: 1\nType: ascii\nData: real\nPoints: 100\n";
    ASSERT_EQ(head, text.substr(0, head.size()));
    std::vector<std::string> lines;
    for (size_t at = head.size(), end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        ASSERT_NE(std::string::npos, end);
        lines.push_back(text.substr(at, end - at));
    }
    ASSERT_EQ(100u, lines.size());
    EXPECT_EQ(0, std::strncmp("0\t0.000000e+00", lines[0].c_str(), 14)) << lines[0];
    EXPECT_EQ(0, std::strncmp("99\t3.000000e+00", lines[99].c_str(), 15)) << lines[99];
    EXPECT_EQ(100, p->linearPoints);
}

TEST_F(WaveformFiles, AcInDecibelsStaysComplexWithZeroImaginaryParts)
{
    ResultPlot* p = Ac();
    ASSERT_EQ(1, StoreWaveform(p, "V(3)", "mem:out.wac", 'B', 4, true));
    const std::string text = File("mem:out.wac");
    // Zero magnitude comes out as -720 dB, the level of 1e-36, in place of minus infinity. The
    // imaginary column stays as zeros, so rows keep the two numbers that complex data has.
    EXPECT_EQ("Version: 1\nType: ascii\nData: complex\nOutput: Decibels\nPoints: 4\n"
              "0\t2.000000e+01 0.000000e+00\n"
              "1\t0.000000e+00 0.000000e+00\n"
              "2\t-7.200000e+02 0.000000e+00\n"
              "3\t-3.010300e+00 0.000000e+00\n",
              text);
}

TEST_F(WaveformFiles, PhaseModesNameTheirUnit)
{
    const struct {
        char mode;
        const char* line;
        double second;
    } cases[] = {{'D', "Phase: Degrees\n", -90}, {'R', "Phase: Radians\n", -1.5707963267948966}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ResultPlot* p = Ac();
        // Stored in binary, so that printing does not round the angle. Both passes use one path,
        // so the second store also has to replace the first file.
        ASSERT_EQ(1, StoreWaveform(p, "V(3)", "mem:phase.wac", c.mode, 4, false));
        EXPECT_NE(std::string::npos, File("mem:phase.wac").find(c.line));
        int error = -1;
        ResultVector* v = Read("mem:phase.wac", nullptr, kWaveComplex, 0, &error);
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(0, error);
        EXPECT_DOUBLE_EQ(c.second, v->complexData[1].real);
        EXPECT_EQ(0.0, v->complexData[1].imag);
    }
}

TEST_F(WaveformFiles, BinaryRoundTripKeepsEveryValue)
{
    ResultPlot* p = Ac();
    ASSERT_EQ(1, StoreWaveform(p, "V(3)", "mem:raw.wac", 0, 4, false));
    // The body follows the last header line directly, real and imaginary parts in turn: 4 points
    // make 8 doubles, 64 bytes.
    EXPECT_EQ("Version: 1\nType: binary\nData: complex\nPoints: 4\n" +
                  Doubles({10, 0, 0, -1, 0, 0, -0.5, 0.5}),
              File("mem:raw.wac"));
    int error = -1;
    ResultVector* v = Read("mem:raw.wac", "", kWaveComplex, 0, &error);
    ASSERT_NE(nullptr, v);
    EXPECT_STREQ("raw", v->name);
    EXPECT_STREQ("raw", WaveLabel);
    ASSERT_EQ(4, v->length);
    EXPECT_EQ(kVectorComplex, v->flags);
    EXPECT_EQ(-0.5, v->complexData[3].real);
    EXPECT_EQ(0.5, v->complexData[3].imag);
}

TEST_F(WaveformFiles, SweepsAreStoredAndMustMatch)
{
    ResultPlot* three = Dc(3);
    ASSERT_EQ(1, StoreWaveform(three, "V(4)", "mem:sweep.wdc", 0, 9, true));
    EXPECT_NE(std::string::npos, File("mem:sweep.wdc").find("Data: real\nSweeps: 3\nPoints: 9\n"));
    EXPECT_EQ(2, CountSweeps(Dc(2)));
    int error = 0;
    // A wrong sweep count sets the error yet still gives a vector, unlike a wrong data kind, which
    // gives none; a caller has to look at both.
    ResultVector* v = Read("mem:sweep.wdc", nullptr, kWaveReal, 2, &error);
    EXPECT_EQ(IDS_WAVE_SWEEPS_MISMATCH, error);
    EXPECT_NE(nullptr, v);
    v = Read("mem:sweep.wdc", nullptr, kWaveReal, 3, &error);
    EXPECT_EQ(0, error);
    ASSERT_NE(nullptr, v);
    // Index 8 is sweep 2, point 2: 2 * 10 + 2.
    EXPECT_EQ(22.0, v->realData[8]);
}

TEST_F(WaveformFiles, RealFileIntoAComplexPlotIsRefused)
{
    ResultPlot* p = Transient(11);
    ASSERT_EQ(1, StoreWaveform(p, "V(2)", "mem:real.wtr", 0, 11, false));
    int error = 0;
    EXPECT_EQ(nullptr, Read("mem:real.wtr", nullptr, kWaveComplex, 0, &error));
    EXPECT_EQ(IDS_WAVE_DATA_MISMATCH, error);
}

TEST_F(WaveformFiles, MissingVectorOrFailedWriteStoresNothing)
{
    ResultPlot* p = Transient(11);
    // Vector names are matched by case: the plot has V(2), so v(2) is not found and no file is
    // created.
    EXPECT_EQ(0, StoreWaveform(p, "v(2)", "mem:case.wtr", 0, 11, true));
    EXPECT_FALSE(FileReadable("mem:case.wtr"));
    ASSERT_EQ(kFileOk, PutMemoryFile("mem:old.wtr", "old", 3));
    ArmFileFault(kFileStepWrite, 1);
    EXPECT_EQ(0, StoreWaveform(p, "V(2)", "mem:old.wtr", 0, 11, true));
    DisarmFileFaults();
    // A store that fails while writing must leave the earlier file whole.
    EXPECT_EQ("old", File("mem:old.wtr"));
}

TEST_F(WaveformFiles, DamagedFilesGiveNoVector)
{
    const std::string real = "Version: 1\nType: binary\nData: real\n";
    // The count past int is 2^32 + 1. Cut to 32 bits it would be 1 and match the single double
    // supplied, so the reader has to refuse it at full width.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"huge count", real + "Points: 1000000000000\n" + Doubles({1, 2})},
        {"count past int", real + "Points: 4294967297\n" + Doubles({1})},
        {"short", real + "Points: 10\n" + Doubles({1, 2, 3})},
        {"short text", "Type: ascii\nData: real\nPoints: 3\n0\t1\n1\t2\n"},
        {"junk values", "Type: ascii\nData: real\nPoints: 2\nzero one\ntwo three\n"},
        {"no type", "Data: real\nPoints: 1\n" + Doubles({1})},
        {"no points", real},
        {"junk", "\x01\x02\xff garbage"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The size is passed along because the doubles contain zero bytes, where a C string would
        // end.
        ASSERT_EQ(kFileOk, PutMemoryFile("mem:bad.wtr", c.bytes.data(), c.bytes.size()));
        int error = -1;
        EXPECT_EQ(nullptr, Read("mem:bad.wtr", nullptr, kWaveReal, 0, &error));
        // Damage shows in the null vector alone: error becomes 0, and the -1 set beforehand proves
        // that the reader wrote it.
        EXPECT_EQ(0, error);
    }
    int error = -1;
    EXPECT_EQ(nullptr, Read("mem:none.wtr", nullptr, kWaveReal, 0, &error));
    EXPECT_EQ(0, error);
}

TEST_F(WaveformFiles, LongLabelsAreCut)
{
    // There is no Version line, and the file is still read; a missing Type or Points line is
    // refused in the damaged cases above.
    const std::string bytes = "Type: ascii\nData: real\nPoints: 1\n0\t5\n";
    const std::string path = "mem:a_base_name_well_past_thirty_one_characters.wtr";
    ASSERT_EQ(kFileOk, PutMemoryFile(path.c_str(), bytes.data(), bytes.size()));
    int error = 0;
    ResultVector* v = Read(path.c_str(), nullptr, kWaveReal, 0, &error);
    ASSERT_NE(nullptr, v);
    // Without a label the name is the path less its volume and extension, cut to 31 characters.
    EXPECT_STREQ("a_base_name_well_past_thirty_on", v->name);
    EXPECT_STREQ("a_base_name_well_past_thirty_on", WaveLabel);
    v = Read(path.c_str(), "*a label that is longer than thirty-one", kWaveReal | kWaveComplex, 0, &error);
    ASSERT_NE(nullptr, v);
    EXPECT_STREQ("*a label that is longer than th", v->name);
    // The mask allowed both kinds; the flags tell which one the file held.
    EXPECT_EQ(kVectorReal, v->flags);
    EXPECT_EQ(5.0, v->realData[0]);
}

TEST_F(WaveformFiles, ExtensionsAndDialogTextsByAnalysis)
{
    const struct {
        const char* plot;
        const char* extension;
        int store, recall;
    } cases[] = {
        {"Transient Analysis", ".wtr", IDS_STORE_TRAN_WAVEFORM, IDS_RECALL_TRAN_WAVEFORM},
        {"AC Analysis", ".wac", IDS_STORE_AC_WAVEFORM, IDS_RECALL_AC_WAVEFORM},
        {"DC transfer characteristic", ".wdc", IDS_STORE_DC_WAVEFORM, IDS_RECALL_DC_WAVEFORM},
        {"", ".wtr", IDS_STORE_TRAN_WAVEFORM, IDS_RECALL_TRAN_WAVEFORM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plot);
        char extension[8];
        EXPECT_EQ(c.store, WaveFileExtension(c.plot, extension, sizeof extension, true));
        EXPECT_STREQ(c.extension, extension);
        EXPECT_EQ(c.recall, WaveFileExtension(c.plot, extension, sizeof extension, false));
    }
    // Pins the resource number itself, so renumbering the id shows up here.
    EXPECT_EQ(IDS_STORE_TRAN_WAVEFORM, 5804);
}

TEST_F(WaveformFiles, PointCountsToStore)
{
    const struct {
        long count;
        int error;
    } cases[] = {{1, IDS_WAVE_POINT_RANGE}, {2, 0}, {2047, 0}, {2048, IDS_WAVE_POINT_RANGE}, {-5, IDS_WAVE_POINT_RANGE}};
    for (const auto& c : cases) EXPECT_EQ(c.error, CheckWavePointCount(c.count)) << c.count;
}

TEST_F(WaveformFiles, LinearPointCountKeepsTheFinestStep)
{
    // n must be above 2, as n - 2 divides; the last point then lands on range. With 10 points,
    // step 0.25 and range 100, the other steps are 99.75 / 8, about 12.5, so the first is the
    // finest.
    auto scale = [&](int n, double step, double range) {
        ResultPlot* p = Plot("Transient Analysis");
        std::vector<double> t(n);
        // One step of the given size, the others spread the range evenly.
        t[0] = 0;
        t[1] = step;
        for (int i = 2; i < n; ++i) t[i] = step + (range - step) * (i - 1) / (n - 2);
        AppendReal(p, "time", kTypeTime, t);
        return LinearPointCount(p);
    };
    EXPECT_EQ(1001, scale(1001, 0.5, 500));
    // 100 / 0.25 = 400, more than the plot's own 10 points.
    EXPECT_EQ(400, scale(10, 0.25, 100));
    // 100 / 0.03125 = 3200 is held to 2047, the largest count CheckWavePointCount accepts.
    EXPECT_EQ(2047, scale(10, 0.03125, 100));
    // A plot that already has more than 2047 points keeps its own number.
    EXPECT_EQ(3000, scale(3000, 1, 2999));
    ResultPlot* resampled = Transient(5);
    // A count already set on the plot wins over its 5 points.
    resampled->linearPoints = 77;
    EXPECT_EQ(77, LinearPointCount(resampled));
}

TEST_F(WaveformFiles, SweepCounts)
{
    EXPECT_EQ(0, CountSweeps(Transient(5)));
    EXPECT_EQ(1, CountSweeps(Dc(1)));
    EXPECT_EQ(4, CountSweeps(Dc(4)));
    ResultPlot* single = Plot("DC transfer characteristic");
    AppendReal(single, "v-sweep", kTypeVoltage, {3});
    EXPECT_EQ(1, CountSweeps(single));
}

TEST_F(WaveformFiles, LabelsAsTheDialogKeepsThem)
{
    EXPECT_EQ("*ref", WaveformLabelText("  ref ", true));
    EXPECT_EQ("ref", WaveformLabelText("ref", false));
    EXPECT_EQ("fourteen chars", WaveformLabelText("fourteen chars and more", false));
    EXPECT_EQ("", WaveformLabelText(nullptr, false));
    std::string label;
    int count = -1;
    SplitWaveLabel(WaveLabelWithCount("sweep3", 100).c_str(), &label, &count);
    EXPECT_EQ("sweep3", label);
    EXPECT_EQ(100, count);
    SplitWaveLabel("alone", &label, &count);
    EXPECT_EQ("alone", label);
    // count held 100 from the split above, so 0 shows that a label without a count resets it.
    EXPECT_EQ(0, count);
}

TEST_F(WaveformFiles, ScriptRequests)
{
    // The fields are separated by tabs: vector or file, analysis, count, output file. An analysis
    // left out means transient, and a count that is absent, 0 or negative becomes 256.
    const struct {
        const char* text;
        const char* first;
        const char* file;
        int count;
        unsigned kind;
        int analysis;
    } cases[] = {
        {"V(2)\tac\t100\tout.wac", "V(2)", "out.wac", 100, 0x400000, 0x8},
        {"V(2)\tDC", "V(2)", "", 256, 0x200000, 0x4},
        {"c:\\w\\x.wtr\ttran\t0", "c:\\w\\x.wtr", "", 256, 0x800000, 0x10},
        {"V(3)\t\t-4\t", "V(3)", "", 256, 0x800000, 0x10},
        {"", "", "", 256, 0x800000, 0x10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const WaveformRequest r = ParseWaveformRequest(c.text);
        EXPECT_EQ(c.first, r.first);
        EXPECT_EQ(c.file, r.file);
        EXPECT_EQ(c.count, r.count);
        EXPECT_EQ(c.kind, r.windowKind);
        EXPECT_EQ(c.analysis, r.analysisBit);
    }
}

}  // namespace
