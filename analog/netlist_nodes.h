// Node look-ups of the netlist writer: nets named by bus names, the digital
// supplies DVCC, DVDD and DGND, bus pins of a device's Bus Data and the
// named probes of the templates.
#pragma once
#include <cstddef>
#include <string>

struct ObjList;

// GroundNode for "gnd" (any case); else the node of pin 1 of the first
// visible, not deleted one-pin device whose Bus Data names the bus as
// "NAME;"; else -1.
int NodeOfBusName(const char* name);

// name null: resets the supplies from DvccText, DvddText and DgndText and
// gives -1. "DVCC", "DVDD" or "DGND" (any case): the supply's node; a
// supply still to be made gets node n-1, n-2 or n-3 and its source line
// appended to lineText (when given), with created set. Else -1.
int DigitalSupplyNode(const char* name, std::string* lineText, int n, int* created);

// The node of the device's bus pin: the bus the pin number is listed under
// in its Bus Data ('NAME=3', 'NAME=1,2,3'), looked up as a bus name, else as
// a digital supply. -1 when the pin is not listed or the bus has no node;
// busName then names the bus when there was one.
int BusPinNode(ObjList* device, int pin, char* busName, size_t busNameSize,
               std::string* lineText, int n, int* created);

// The first named probe (kind 196) whose Label-Value is the name exactly.
ObjList* FindProbeByName(const char* name);
