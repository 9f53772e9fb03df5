// The free text items as the selection and the mouse reach them. Their
// editor, their drawing and their own hit test come with the text items
// themselves; until then the routines below that say so do nothing.
#pragma once
#include "model/geometry.h"

struct TextList;

// The first visible text item whose hit rectangle holds the window point;
// null while text items cannot be hit yet (does nothing yet).
TextList* TextItemAt(int x, int y);
// Selects the item and drags it while the button is held (does nothing yet).
void SelectTextAt(int x, int y, TextList* item);
// Takes the item out of the text selection (does nothing yet).
void UnselectText(TextList* item);
// Selects the text items inside the rectangle, circuit coordinates (does
// nothing yet).
void SelectTextsInRect(const Rect32& rect, TextList* list);
// Opens the in-place editor on the item at the point, or a new one there
// (does nothing yet).
void BeginTextEditAt(int x, int y);
// Erases and marks deleted every selected text item (does nothing yet).
void DeleteSelectedTexts();
// Empties the text selection, clearing each item's selected flag.
void ClearSelectedTexts();
