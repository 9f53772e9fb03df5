// Net numbering: node numbers for every net of the circuit, and the merge
// of nodes across closed switch and relay contacts.
#pragma once

struct WireList;
struct XYPair;

// Numbers the current circuit; returns the number of nodes made.
int UpdateNodeNumbers();
// Gives the wire and everything connected to it the current NodeCounter;
// a bus of the number skipBus (0: none) is not crossed.
void FloodFillNet(WireList* start, int skipBus);
// Floods every unnumbered wire attached at an end to a bus wire of this bus
// number on this bus line.
void FloodFillNetByPin(int busNumber, int lineNumber);
// Length and 1-based index of the chain's longest segment; 0 and 0 for a
// chain of fewer than two points.
void LongestSegment(const XYPair* points, int* length, int* index);
// Marks each node's wire with the longest segment; 0 when memory runs out.
int MarkLongestWirePerNode(int slots);
// Moves every wire of the old node, and the pins at its ends, to the new.
void RenumberNode(int oldNode, int newNode);
// Joins the nodes across closed contacts; markChanged marks the circuit
// changed since its last run.
void MergeSwitchNodes(int markChanged);
// Undoes MergeSwitchNodes.
void RestoreSwitchNodes();
