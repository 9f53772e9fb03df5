// Multi-part packages: several devices of a circuit (the four gates of a
// 14-pin chip) share one package, each as one of its parts, and each part's
// pins carry that part's package pin numbers.
#pragma once

struct ObjList;

// One part of the package list: the device, the package's next part (by
// ascending part number) and the next package (by ascending number).
struct PackagePart {
    ObjList* device;
    PackagePart* nextPart;
    PackagePart* nextPackage;
};

// Applies a device line's "pkg:" attribute (package name, optional "[..]"
// bus-line group, pin numbers of every part) with its label-value and
// parameter texts. part (clamped to 1..parts) picks the pin numbers put in
// use. An attribute whose pin numbers do not fit the pins falls back to the
// library entry's package data. 1 when the attribute's pin list was used.
int ParsePackageAttribute(ObjList* device, const char* text, const char* value, int part, const char* type);
// Gives a newly placed device of a multi-part type the next free part of a
// package of its kind and label-value, or part 1 of the lowest free package
// number; the pins take that part's numbers.
void AssignPackagePart(ObjList* device);
// The packaged devices of one circuit level (leaveOut excepted), packages by
// ascending number, their parts by ascending part number; null when there
// is none or memory ran out.
PackagePart* ListPackagedParts(const ObjList* leaveOut, int level);
void FreePartList(PackagePart* list);
