// Merging a new wire into a wire whose free end it starts or ends on: the
// chains become one, the far end's connection moves over, and the new
// record goes.
#pragma once

struct WireList;

// The new wire (*wire) joined at its start onto end 1 or 2 of `other`;
// *wire then names `other`. Returns 1 when joined at other's end 1 (the new
// wire's far end is now other's first point), else 0.
int JoinAtNewStart(WireList** wire, WireList* other, int otherEnd);
// The same at the new wire's end.
void JoinAtNewEnd(WireList** wire, WireList* other, int otherEnd);
// Collinear middle points out of the kept chain, every join that named the
// removed wire moved to the kept one, the removed record unlinked and freed
// (its points belong to the kept wire already).
void FinishJoin(WireList* kept, WireList* removed);
// Bit 1: the wire's end 1 is joined onto a bus wire; bit 2: its end 2.
int WireBusEnds(const WireList* wire);
// Unlinks a wire from the wire list and frees it with its points, after
// dropping every reference the selection and the undo step hold to it.
void DiscardWire(WireList* wire);
