// The shipped device library as a whole: it reads back byte for byte, every
// device the program names by a hot key or a big-bar button exists, every
// device kind the simulator evaluates or treats specially has an entry, and
// every pin of every symbol ends on the editor's grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/entry_names.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

const std::string kDist = FQ_TEST_DIST_DIR;
constexpr int kGrid = 10;

class ShippedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        MainWindowUi = &frame;
        CopyString(deviceLib.path, (kDist + "/DEVICE.LIB").c_str());
        CopyString(userLib.path, (kDist + "/USER.LIB").c_str());
        ASSERT_EQ(ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead), nullptr);
        ASSERT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    }
    void TearDown() override
    {
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        FreeCircuitLists();
        MainWindowUi = nullptr;
    }

    std::vector<ObjLib*> Entries() const
    {
        std::vector<ObjLib*> list;
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) list.push_back(e);
        return list;
    }
    ObjLib* Find(const char* name) const
    {
        for (ObjLib* e : Entries())
            if (CompareNames(e->Name, name) == 0) return e;
        return nullptr;
    }

    int frame = 0;
    ScriptedSeam* seam = nullptr;
    std::string dir;
    FileRecord deviceLib{};
    FileRecord userLib{};
};

std::string EntryText(const ObjLib* e, int32_t offset)
{
    if (!e->Strings || offset <= 0 || offset >= e->StringsSize) return "";
    return std::string(e->Strings + offset, strnlen(e->Strings + offset, size_t(e->StringsSize - offset)));
}

std::string FirstWord(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    return text.substr(start, text.find(' ', start) - start);
}

bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

// The pins from record 1 on up to the first without a direction.
int ConnectablePins(const ObjLib* e)
{
    int count = 0;
    for (int i = 1; i < e->PinCount && Connectable(e->Pins[i].Direction); ++i) ++count;
    return count;
}

TEST_F(ShippedLibrary, EncodesBackToTheSameBytes)
{
    // Every entry written again with the program's own codecs gives the file
    // the build shipped: nothing in a record is lost or changed on reading.
    const std::string shipped = ReadBytes(deviceLib.path);
    const size_t headerSize = kMagicLength + 4 + 6 * 4;
    ASSERT_GT(shipped.size(), headerSize);
    ASSERT_EQ(FileCreate("AGAIN.LIB"), 0);
    int refNum = 0;
    ASSERT_EQ(FileOpen("AGAIN.LIB", &refNum, kFileModeWrite), 0);
    ASSERT_EQ(FileWrite(refNum, headerSize, shipped.data()), 0);
    // Where each entry starts, to name the one whose bytes differ.
    std::vector<std::pair<long, std::string>> starts;
    long at = static_cast<long>(headerSize);
    for (ObjLib* e : Entries()) {
        if (e->Source != kSourceDevice && e->Source != kSourceDeviceHidden) continue;
        starts.emplace_back(at, e->Name);
        ASSERT_EQ(WriteLibRecord254(refNum, e), 0) << e->Name;
        ASSERT_EQ(WritePrimitiveChain(refNum, e->Primitives), 0) << e->Name;
        ASSERT_EQ(GetFilePos(refNum, &at), 0);
    }
    ASSERT_EQ(FileClose(refNum), 0);
    EXPECT_GT(starts.size(), 200u);
    const std::string again = ReadBytes("AGAIN.LIB");
    const size_t common = std::min(again.size(), shipped.size());
    const size_t differs = static_cast<size_t>(
        std::mismatch(again.begin(), again.begin() + static_cast<long>(common), shipped.begin()).first - again.begin());
    std::string entry = "the header";
    for (const auto& s : starts)
        if (s.first <= static_cast<long>(differs)) entry = s.second;
    EXPECT_TRUE(differs == common && again.size() == shipped.size())
        << "the bytes differ from byte " << differs << ", in " << entry;
}

TEST_F(ShippedLibrary, EveryHotKeyAndBigBarDeviceExistsWithItsValueAndPackage)
{
    std::vector<int> ids;
    for (int id = IDS_DEVICE_LINE_FIRST; id <= IDS_DEVICE_LINE_LAST; ++id) ids.push_back(id);
    ids.push_back(IDS_LADDER_SECOND);
    for (int id : ids) {
        char line[80];
        ASSERT_GT(LoadStringText(id, line, sizeof line), 0) << id;
        SCOPED_TRACE(line);
        char name[32];
        char* value = nullptr;
        char* pkg = nullptr;
        char* type = nullptr;
        SplitDeviceSelection(line, name, sizeof name, &value, &pkg, &type);
        // The two Browse keys open the device selection instead of naming one.
        if (std::strcmp(name, "Browse...") == 0) continue;
        const ObjLib* e = Find(name);
        ASSERT_NE(e, nullptr) << "no library entry named \"" << name << "\"";
        EXPECT_EQ(e->Source, kSourceDevice);
        if (value && *value) {
            EXPECT_EQ(FirstWord(EntryText(e, e->LabelText)), FirstWord(value));
        }
        if (pkg) {
            // "pkg:NAME 1,2,3": the package and as many pin numbers as the
            // device has pins (or a multiple: one group per part).
            std::string attribute = pkg + 4;
            const std::string package = FirstWord(attribute);
            EXPECT_EQ(EntryText(e, e->PackageText), package);
            int numbers = 0;
            const std::string rest = attribute.substr(attribute.find(package) + package.size());
            for (size_t i = 0; i < rest.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(rest[i])) &&
                    (i == 0 || !std::isdigit(static_cast<unsigned char>(rest[i - 1]))))
                    ++numbers;
            if (numbers) {
                EXPECT_EQ(numbers % ConnectablePins(e), 0) << numbers << " pin numbers";
            }
        }
    }
}

TEST_F(ShippedLibrary, EveryEvaluatedAndSpecialKindHasAnEntry)
{
    // The kinds the digital simulator evaluates, and the special kinds the
    // editor, the simulators and the netlist treat by kind.
    const int kinds[] = {
        // evaluated
        0, 1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 47, 48, 49, 50, 54, 58, 62, 63, 64,
        65, 66, 67, 71, 75, 77, 78, 79, 80, 82, 86, 95, 96, 97, 101, 102, 103, 104, 105, 106, 107, 108,
        109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 122, 123, 124, 125, 126, 127, 128,
        129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147,
        148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 170, 171, 172, 173,
        174, 175, 176, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 206, 209, 210, 211,
        212, 213,
        // special
        5, 164, 165, 166, 167, 168, 169, 177, 178, 191, 192, 195, 196, 205, 214, 215, 216, 217, 218,
        219, 220};
    std::set<int> present;
    for (ObjLib* e : Entries())
        if (e->Source == kSourceDevice) present.insert(e->Kind);
    for (int kind : kinds) EXPECT_TRUE(present.count(kind)) << "no visible entry of kind " << kind;
}

TEST_F(ShippedLibrary, EveryPinEndsOnTheGrid)
{
    for (ObjLib* e : Entries()) {
        SCOPED_TRACE(e->Name);
        EXPECT_GE(e->PinCount, 1);
        for (int i = 1; i < e->PinCount && Connectable(e->Pins[i].Direction); ++i) {
            const PinRecord& p = e->Pins[i];
            const int reach = PinLengthX + (p.PlusPin == '+' ? PinExtraX : 0);
            int x = p.X, y = p.Y;
            switch (p.Direction) {
            case 'l': x -= reach; break;
            case 'r': x += reach; break;
            case 'u': y -= reach; break;
            case 'd': y += reach; break;
            }
            EXPECT_TRUE(x % kGrid == 0 && y % kGrid == 0) << "pin " << i << " ends at " << x << "," << y;
        }
    }
}

TEST_F(ShippedLibrary, PinNumberTablesHoldOneGroupPerPart)
{
    for (ObjLib* e : Entries()) {
        SCOPED_TRACE(e->Name);
        const int pins = ConnectablePins(e);
        if (pins == 0) continue;
        const int parts = e->PartsPerPackage < 2 ? 1 : e->PartsPerPackage;
        ASSERT_EQ(e->PinTableCount, 1 + pins + parts * pins);
        EXPECT_EQ(e->PinTable[0], 0);
        // The row in use is part 1's group, and no package pin serves two
        // pins of one part.
        for (int i = 1; i <= pins; ++i) EXPECT_EQ(e->PinTable[i], e->PinTable[pins + i]);
        for (int part = 0; part < parts; ++part) {
            std::set<int> used;
            for (int i = 1; i <= pins; ++i) {
                const int number = e->PinTable[(part + 1) * pins + i];
                EXPECT_GT(number, 0);
                EXPECT_TRUE(used.insert(number).second) << "pin number " << number << " twice in part " << part + 1;
            }
        }
    }
}

}  // namespace
