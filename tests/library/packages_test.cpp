// Multi-part packages: the "pkg:" attribute read into a device, parts of
// packages handed to new devices, the package list, and the designations
// the parts of one package get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analog/netlist_writer.h"
#include "library/packages.h"
#include "model/device_kinds.h"
#include "tests/analog/shipped_circuit.h"

namespace {

// Tests how a device gets its package, part and pin numbers, either from a "pkg:" attribute or
// from the devices already placed. The attribute tests place a device with PlaceEntry, parse text
// into it and read back its pin table and strings. The numbering tests go through PlaceNew, so
// each result depends on the order of placing and on the labels given. The last two tests walk the
// sorted package list and turn package and part numbers into designations.
class Packages : public ShippedCircuit {
protected:
    // The pin numbers in use (indices 1 to pins).
    static std::vector<int> InUse(const ObjList* d, int pins)
    {
        std::vector<int> out;
        // The bound on PinTableAlloc keeps a short row from being read past its end; the vector
        // then comes out shorter and the comparison fails.
        for (int i = 1; i <= pins && i < d->PinTableAlloc; ++i) out.push_back(d->PinTable[i]);
        return out;
    }
    ObjList* PlaceNew(ObjLib* e, const char* label = nullptr)
    {
        ObjList* d = PlaceEntry(e, label, nullptr);
        // Assigning comes after placing because the part is chosen by comparing this device with
        // the others in the circuit. A failed placement is returned as null.
        if (d) AssignPackagePart(d);
        return d;
    }
    static std::string Designation(const ObjList* d) { return DeviceText(d, d->DesignationText); }
};

TEST_F(Packages, PinListFillsThePartsOrFallsBackToTheEntry)
{
    ObjLib* three = AddTestLibEntry(2, "THREE", 3);
    ObjLib* five = AddTestLibEntry(2, "FIVE", 5);
    five->PartsPerPackage = 1;
    const char* attribute = "pkg:DIP14 1,2,3,4,5,6,7,8,9,10,11,12";
    ObjList* d = PlaceEntry(three, nullptr, nullptr);
    // Part 0 is taken as part 1. Twelve numbers on a 3-pin device make 12 / 3 = 4 parts.
    EXPECT_EQ(1, ParsePackageAttribute(d, attribute, "X1", 0, nullptr));
    EXPECT_EQ(4, d->PartsPerPackage);
    EXPECT_EQ(1, d->PartNumber);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), InUse(d, 3));
    // The row holds the pins in use at 1 to 3 and the whole list from index 4, so 12 + 3 + 1 = 16
    // entries, and the last number sits at index 15.
    EXPECT_EQ(16, d->PinTableCount);
    EXPECT_EQ(12, d->PinTable[15]);
    EXPECT_STREQ("DIP14", DeviceText(d, d->PackageText));
    EXPECT_STREQ("X1", GetLabelValue(d));
    // A part above the parts read is the last part.
    EXPECT_EQ(1, ParsePackageAttribute(d, attribute, "X1", 7, nullptr));
    EXPECT_EQ(4, d->PartNumber);
    EXPECT_EQ((std::vector<int>{10, 11, 12}), InUse(d, 3));

    ObjList* e = PlaceEntry(five, nullptr, nullptr);
    // Twelve numbers do not divide into parts of 5 pins, so the call returns 0 and the device
    // takes the entry's own pins and part count.
    EXPECT_EQ(0, ParsePackageAttribute(e, attribute, "X2", 1, nullptr));
    EXPECT_EQ(1, e->PartsPerPackage);
    EXPECT_EQ(five->PinTableCount, e->PinTableCount);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), InUse(e, 5));
    // No pin numbers at all on a device with pins: not packaged.
    EXPECT_EQ(0, ParsePackageAttribute(e, "pkg:TO-92", "X2", 1, nullptr));
    EXPECT_EQ(0, e->PartsPerPackage);
    EXPECT_STREQ("TO-92", DeviceText(e, e->PackageText));
}

TEST_F(Packages, BusGroupRenumbersTheBusLineReferences)
{
    ObjList* d = PlaceEntry(AddTestLibEntry(kKindModelDevice, "BUSSED", 3), nullptr, "X %1B %2b %3B %9b %1 %%");
    SetDeviceStrings(d, nullptr, nullptr, nullptr, "D0=1 D1=2 D2=3", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(1, ParsePackageAttribute(d, "pkg:DIP8 [4 5 6] 1,2,3", "", 1, nullptr));
    EXPECT_STREQ("X %4b %5b %6b %9b %1 %%", DeviceText(d, d->SpiceDataText));
    EXPECT_STREQ("4 5 6", DeviceText(d, d->BusDataText));
    // A group of another count leaves the references alone.
    ObjList* e = PlaceEntry(AddTestLibEntry(kKindModelDevice, "OTHER", 3), nullptr, "X %1B");
    SetDeviceStrings(e, nullptr, nullptr, nullptr, "D0=1 D1=2", nullptr, nullptr, nullptr, nullptr);
    ParsePackageAttribute(e, "pkg:DIP8 [4] 1,2,3", "", 1, nullptr);
    EXPECT_STREQ("X %1B", DeviceText(e, e->SpiceDataText));
}

TEST_F(Packages, SubcircuitMarkAndGrownRow)
{
    ObjList* d = PlaceEntry(AddTestLibEntry(kKindModelDevice, "SUB", 2), nullptr, nullptr);
    const int held = d->PinTableAlloc;
    // A marker in the last slot shows whether a list that fits leaves the rest of the row alone.
    d->PinTable[held - 1] = 77;
    ParsePackageAttribute(d, "SUB\tx pkg:DIP8 1,2,3,4,5,6,7,8", "", 2, nullptr);
    EXPECT_TRUE(d->Status & kStatusChosenWithX);
    EXPECT_EQ(4, d->PartsPerPackage);
    // Part 2 of a 2-pin device takes the third and fourth numbers of the list.
    EXPECT_EQ((std::vector<int>{3, 4}), InUse(d, 2));
    EXPECT_EQ(11, d->PinTableCount);
    EXPECT_EQ(held, d->PinTableAlloc);
    EXPECT_EQ(77, d->PinTable[held - 1]);
    // A longer list than the row holds grows it, keeping what it held.
    std::string many = "pkg:BGA";
    for (int i = 1; i <= 2 * held; ++i) many += " " + std::to_string(i);
    ParsePackageAttribute(d, many.c_str(), "", 1, nullptr);
    // Again the list follows the pins in use: 2 * held numbers, 2 pins and index 0.
    EXPECT_EQ(2 * held + 3, d->PinTableCount);
    ASSERT_GE(d->PinTableAlloc, d->PinTableCount);
    EXPECT_EQ(1, d->PinTable[1]);
    EXPECT_EQ(2 * held, d->PinTable[2 * held + 2]);
    ParsePackageAttribute(d, "pkg:DIP8 1,2", "", 1, nullptr);
    // The mark belongs to the latest attribute parsed: text without the x clears it.
    EXPECT_FALSE(d->Status & kStatusChosenWithX);
}

TEST_F(Packages, NewGatesFillOnePackageAfterAnother)
{
    ObjLib* nand = Entry("2-In NAND");
    std::vector<ObjList*> gates;
    for (int i = 0; i < 5; ++i) gates.push_back(PlaceNew(nand, "74LS00"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i + 1, gates[static_cast<size_t>(i)]->PartNumber);
        EXPECT_EQ(1, gates[static_cast<size_t>(i)]->PackageNumber);
    }
    EXPECT_EQ((std::vector<int>{4, 5, 6}), InUse(gates[1], 3));
    EXPECT_EQ((std::vector<int>{12, 13, 11}), InUse(gates[3], 3));
    // Four gates fill package 1, so the fifth opens package 2.
    EXPECT_EQ(1, gates[4]->PartNumber);
    EXPECT_EQ(2, gates[4]->PackageNumber);
    // A 4011 is a gate of the same kind, but not of a 74LS00's chip.
    ObjList* cmos = PlaceNew(Entry("4011"), "4011");
    // Package 2 still has three free parts, yet the 4011 opens package 3.
    EXPECT_EQ(3, cmos->PackageNumber);
    EXPECT_EQ(1, cmos->PartNumber);
}

TEST_F(Packages, AGapInThePackageNumbersIsFilledFirst)
{
    ObjLib* nand = Entry("2-In NAND");
    ObjList* first = PlaceNew(nand, "74LS00");
    ObjList* other = PlaceNew(Entry("2-In NOR"), "74LS02");
    ASSERT_EQ(2, other->PackageNumber);
    std::vector<ObjList*> third;
    for (int part = 1; part <= 4; ++part) {
        // PlaceEntry alone skips the automatic assignment, so package 3 can be filled by hand
        // while number 2 is still taken.
        ObjList* d = PlaceEntry(nand, "74LS00", nullptr);
        d->PackageNumber = 3;
        d->PartNumber = part;
        third.push_back(d);
    }
    // Package 1 is a NAND of another value, so only the full package 3 fits.
    SetDeviceStrings(first, "74HC00", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // A deleted device no longer holds its number, which leaves 2 as the lowest free one.
    other->Flags |= kFlagDeleted;
    ObjList* d = PlaceNew(nand, "74LS00");
    EXPECT_EQ(2, d->PackageNumber);
    EXPECT_EQ(1, d->PartNumber);
}

TEST_F(Packages, MacrosOfOtherValuesKeepApart)
{
    ObjLib* macro = AddTestLibEntry(kKindMacro, "DUAL", 2);
    macro->PartsPerPackage = 2;
    ObjList* a = PlaceNew(macro, "A");
    ObjList* b = PlaceNew(macro, "B");
    ObjList* a2 = PlaceNew(macro, "A");
    EXPECT_EQ(1, a->PackageNumber);
    EXPECT_EQ(2, b->PackageNumber);
    // The label decides here, since all three come from one entry: the second A skips B's package
    // and joins the first A as part 2.
    EXPECT_EQ(1, a2->PackageNumber);
    EXPECT_EQ(2, a2->PartNumber);
}

TEST_F(Packages, ListIsSortedByPackageAndPart)
{
    ObjLib* nand = Entry("2-In NAND");
    const int layout[][2] = {{2, 1}, {1, 3}, {1, 1}, {2, 2}, {1, 2}};
    for (const auto& p : layout) {
        ObjList* d = PlaceEntry(nand, "74LS00", nullptr);
        d->PackageNumber = p[0];
        d->PartNumber = p[1];
    }
    // The resistor is in no package and must not show up in the list.
    PlaceEntry(Entry("Resistor"), "1k", nullptr);
    PackagePart* list = ListPackagedParts(nullptr, 0);
    std::string order;
    // The list has two levels: nextPackage links the first part of each package, and nextPart runs
    // through the parts within it.
    for (PackagePart* package = list; package; package = package->nextPackage)
        for (PackagePart* part = package; part; part = part->nextPart)
            order += std::to_string(part->device->PackageNumber) + "." + std::to_string(part->device->PartNumber) + " ";
    FreePartList(list);
    EXPECT_EQ("1.1 1.2 1.3 2.1 2.2 ", order);
}

TEST_F(Packages, PartsOfOnePackageShareTheirNumber)
{
    ObjLib* nand = Entry("2-In NAND");
    std::vector<ObjList*> gates;
    for (int i = 0; i < 5; ++i) gates.push_back(PlaceNew(nand, "74LS00"));
    ObjList* r = PlaceNew(Entry("Resistor"), "1k");
    AutoDesignate(1, 0);
    // The number comes from the package and the letter from the part, so part 1 of package 2 is
    // U2A. The resistor counts under its own prefix and gets no letter.
    const char* expected[] = {"U1A", "U1B", "U1C", "U1D", "U2A"};
    for (size_t i = 0; i < gates.size(); ++i) EXPECT_EQ(expected[i], Designation(gates[i]));
    EXPECT_EQ("R1", Designation(r));
}

}  // namespace
