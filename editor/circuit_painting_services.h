// The page layout of printing that the circuit painting needs: the page size
// in circuit units and the page grid of the circuit. Window-free.
#pragma once

// The printable page of the chosen printer in millimetres; a letter page
// while no printer is known.
extern int PageWidthMm, PageHeightMm;

// One circuit unit prints as 1 / PrintScale inch: the scale (truncated) and
// how many circuit units one page holds across and down.
void PrintMargins(int* scaleX, int* scaleY, int* pageWidth, int* pageHeight);
// The right and bottom edge (circuit units, 5 units of room included) of
// every visible device, text item and wire; false when there is none.
bool CircuitExtent(int* right, int* bottom);
// The pages across and down that the circuit fills: a page more for an
// extent that passes a page edge by more than half a percent of a page; an
// empty circuit gives none. The waveforms print on one page.
void PageCount(int* across, int* down, int pageWidth, int pageHeight, int waveforms);
