// The device menus' items, the label-value proposed for a device, the
// device line a selection hands to the placement, and the hot-key
// assignment with its HOTKEYDB.DAT, over the shipped library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/device_class_tree.h"
#include "library/device_menus.h"
#include "library/hot_key_choice.h"
#include "library/hot_keys.h"
#include "resources/resource_ids.h"
#include "tests/analog/shipped_circuit.h"

namespace {

class DeviceMenus : public ShippedCircuit {
protected:
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        // HOTKEYDB.DAT lives beside the user library, in the test's folder.
        CopyString(UserLibRecord.path, ScratchPath(dir, "USER.LIB").c_str());
        ModelNotices.BuildDeviceMenus = [] {
            ++Rebuilds;
            return static_cast<const char*>(nullptr);
        };
        Rebuilds = 0;
        PendingDeviceLine[0] = '\0';
    }
    void TearDown() override
    {
        FreeHotKeys();
        DisarmFileFaults();
        PendingDeviceLine[0] = '\0';
        UserLibRecord.path[0] = '\0';
        ShippedCircuit::TearDown();
    }
    static void Override(const char* line) { HotKeyOverrides[HotKeySlot(line[0])] = DuplicateText(line); }
    std::vector<DeviceMenuItem> Items()
    {
        std::vector<DeviceMenuItem> items(kDeviceMenuItemMax);
        items.resize(static_cast<size_t>(ListDeviceMenuItems(items.data(), kDeviceMenuItemMax)));
        return items;
    }
    static std::string ItemText(const std::vector<DeviceMenuItem>& items, int id)
    {
        for (const DeviceMenuItem& item : items)
            if (item.id == id) return item.text;
        return "(no item)";
    }
    // A class-tree device node of the entry, as the selection dialog has it.
    DeviceMenuNode Node(const char* name)
    {
        DeviceMenuNode node{};
        CopyString(node.name, name);
        node.entry = Entry(name);
        return node;
    }
    static int Rebuilds;
};
int DeviceMenus::Rebuilds = 0;

TEST_F(DeviceMenus, ItemsOfTheStringTableFillThreeHotkeyPopups)
{
    const std::vector<DeviceMenuItem> items = Items();
    int perPopup[4] = {};
    for (const DeviceMenuItem& item : items) ++perPopup[item.popup];
    EXPECT_EQ(24, perPopup[1]);
    EXPECT_EQ(24, perPopup[2]);
    EXPECT_EQ(13, perPopup[3]);
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {1, "Browse...\tX"},
        {2, "Ground\t0"},
        {IDS_DEVICE_CAPACITOR - IDS_DEVICE_LINE_FIRST + 2, "Capacitor 1uF\tc"},
        {IDS_DEVICE_VAR_RESISTOR_10K - IDS_DEVICE_LINE_FIRST + 2, "Var Resistor 10k\tR"},
        {IDS_DEVICE_DATA_SEQUENCER - IDS_DEVICE_LINE_FIRST + 2, "Data Seq DIGSRC\tG"},
        {IDS_DEVICE_OP_AMP - IDS_DEVICE_LINE_FIRST + 2, "Op Amp\t8"},
        {61, "N-IGBT:B\tZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, ItemText(items, c.id)) << c.id;
    // The Help popup's ids follow the last item and its separator.
    EXPECT_EQ(61, items.back().id);
}

TEST_F(DeviceMenus, UserLinesChangeOrDropTheirItem)
{
    Override("rResistor\t4.7k\tpkg:AXIAL0.4 1,2");
    Override("q");
    Override("1\tno name");
    const std::vector<DeviceMenuItem> items = Items();
    EXPECT_EQ(59u, items.size());
    std::string resistor;
    for (const DeviceMenuItem& item : items)
        if (std::string(item.text).find("\tr") != std::string::npos) resistor = item.text;
    EXPECT_EQ("Resistor 4.7k\tr", resistor);
    for (const DeviceMenuItem& item : items) {
        EXPECT_NE('q', item.text[std::strlen(item.text) - 1]) << item.text;
        EXPECT_NE('1', item.text[std::strlen(item.text) - 1]) << item.text;
    }
    char value[16];
    DeviceMenuNode resistorNode = Node("Resistor");
    GetHotKeyValueText(&resistorNode, value, sizeof value);
    EXPECT_STREQ("4.7k", value);
    // Without a user line the entry's own label-value; the table's lines
    // are not asked.
    DeviceMenuNode capacitor = Node("Capacitor");
    GetHotKeyValueText(&capacitor, value, sizeof value);
    EXPECT_STREQ(LibEntryText(capacitor.entry, capacitor.entry->LabelText), value);
    GetHotKeyValueText(nullptr, value, sizeof value);
    EXPECT_STREQ("", value);
}

TEST_F(DeviceMenus, PendingLinesCarryKeyValueAndPackage)
{
    BuildPendingDeviceLine({"5", " 74LS00 ", nullptr}, "2-In NAND");
    EXPECT_STREQ("52-In NAND\t74LS00\tpkg:DIP14 1,2,3,4,5,6,9,10,8,12,13,11", PendingDeviceLine);
    BuildPendingDeviceLine({"none", "1k", nullptr}, "Resistor");
    EXPECT_STREQ(" Resistor\t1k\tpkg:AXIAL0.4 1,2", PendingDeviceLine);
    // A model row without a package clause keeps the entry's package.
    BuildPendingDeviceLine({"5", "74LS00", "74LS00\t*2-In NAND (nand)"}, "2-In NAND");
    EXPECT_STREQ("52-In NAND\t74LS00\tpkg:DIP14 1,2,3,4,5,6,9,10,8,12,13,11", PendingDeviceLine);
    // A subcircuit item of the model list: an empty field, then 'x'.
    BuildPendingDeviceLine({"none", "UA741", "UA741\tx Subcircuit"}, "Op Amp");
    EXPECT_STREQ(" Op Amp\tUA741\t\tx", PendingDeviceLine);
    BuildPendingDeviceLine({"q", "2N2222", "2N2222\tNPN type:bjt{x} pkg:TO-92B 1,2,3"}, "NPN Trans:B");
    EXPECT_STREQ("qNPN Trans:B\t2N2222\tpkg:TO-92B 1,2,3\ttype:bjt{x}", PendingDeviceLine);
    // A package too long for the line goes whole, the rest stays.
    BuildPendingDeviceLine({"q", "2N2222", "2N2222\ttype:bjt pkg:TO-92B 1,2,3,4,5,6,7,8,9,10,11,12,13,14"},
                           "NPN Trans:B");
    EXPECT_STREQ("qNPN Trans:B\t2N2222\ttype:bjt", PendingDeviceLine);
}

TEST_F(DeviceMenus, AssigningTheTableLineLeavesNoOverride)
{
    Override("rResistor\t4.7k\tpkg:AXIAL0.4 1,2");
    HotKeyRows rows;
    FillHotKeyRows(&rows);
    EXPECT_EQ(kHotKeyRowMax, rows.count);
    EXPECT_STREQ("none", rows.rows[0]);
    CopyString(PendingDeviceLine, "rResistor\t4.7k\tpkg:AXIAL0.4 1,2");
    const int row = FindPendingHotKeyRow(&rows);
    ASSERT_GT(row, 0);
    EXPECT_STREQ("r\tResistor\t4.7k\tpkg:AXIAL0.4 1,2", rows.rows[row]);
    // The resistor with the table's own value, onto r.
    CopyString(PendingDeviceLine, " Resistor\t1k\tpkg:AXIAL0.4 1,2");
    EXPECT_EQ(1, AssignHotKeyRow(&frame, rows.rows[row]));
    EXPECT_EQ(nullptr, HotKeyOverrides[HotKeySlot('r')]);
    EXPECT_EQ("", ReadBytes("HOTKEYDB.DAT"));
    EXPECT_EQ(1, Rebuilds);
    EXPECT_STREQ("rResistor\t1k\tpkg:AXIAL0.4 1,2", PendingDeviceLine);
}

TEST_F(DeviceMenus, NoneEmptiesTheKeyAndARowIsNeeded)
{
    CopyString(PendingDeviceLine, "qNPN Trans:B\tNPN\tpkg:TO-92B 1,2,3");
    EXPECT_EQ(1, AssignHotKeyRow(&frame, kNoHotKeyRow));
    EXPECT_STREQ("q", HotKeyOverrides[HotKeySlot('q')]);
    EXPECT_EQ("q\r\n", ReadBytes("HOTKEYDB.DAT"));
    EXPECT_STREQ("", PendingDeviceLine);
    const std::vector<DeviceMenuItem> items = Items();
    EXPECT_EQ(60u, items.size());
    // Another device onto 5.
    CopyString(PendingDeviceLine, " Resistor\t2k");
    EXPECT_EQ(1, AssignHotKeyRow(&frame, "5\t2-In NAND\t74LS00"));
    EXPECT_STREQ("5Resistor\t2k", HotKeyOverrides[5]);
    EXPECT_EQ("5Resistor\t2k\r\nq\r\n", ReadBytes("HOTKEYDB.DAT"));
    ClearSeamCalls();
    EXPECT_EQ(0, AssignHotKeyRow(&frame, nullptr));
    EXPECT_EQ(0, AssignHotKeyRow(&frame, ""));
    ASSERT_EQ(2u, Messages().size());
    EXPECT_EQ("The line with the desired\rHOT KEY must be selected\rbefore it can be assigned\rto the selected device.",
              Messages()[0].text);
}

TEST_F(DeviceMenus, AnUnwritableFileIsReportedAndTheAssignmentHolds)
{
    WriteBytes("HOTKEYDB.DAT", "aAND\r\n");
    ArmFileFault(kFileStepOpen, 1);
    CopyString(PendingDeviceLine, " Resistor\t2k");
    EXPECT_EQ(1, AssignHotKeyRow(&frame, "a\tAscii Display"));
    DisarmFileFaults();
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].text.find("Unable to update the data file"));
    EXPECT_NE(std::string::npos, Messages()[0].text.find("HOTKEYDB.DAT"));
    EXPECT_STREQ("aResistor\t2k", HotKeyOverrides[HotKeySlot('a')]);
    EXPECT_EQ("aAND\r\n", ReadBytes("HOTKEYDB.DAT"));
}

}  // namespace
