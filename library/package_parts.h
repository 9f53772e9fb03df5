// Multi-part packages of placed devices.
#pragma once

struct ObjList;

// Applies a device line's "pkg:" attribute with its value and type texts:
// the value becomes the Label-Value, the attribute's first word the
// package and the type text the parameters. The attribute's pin list (the
// pin-number rows) is not applied yet.
void ParsePackageAttribute(ObjList* device, const char* package, const char* value, int mode, const char* type);
// Puts a new device into a package with free parts, or a new package (does
// nothing yet).
void AssignPackagePart(ObjList* device);
