// The free text items of the schematic: hit, selected, dragged, deleted,
// copied and pasted. Their in-place editor and their drawing are in the
// Windows half; this side decides.
#pragma once
#include "model/geometry.h"

struct TextList;
struct SelectionNode;

// The first visible, undeleted item whose hit rectangle holds the window
// point; null when there is none.
TextList* TextItemAt(int x, int y);
// An arrow click on the item: with Shift it joins or leaves the selection,
// else it becomes the only selected item and follows the pointer while the
// button is held (an undoable move).
void SelectTextAt(int x, int y, TextList* item);
// Takes the item out of the text selection and draws it plainly.
void UnselectText(TextList* item);
// Selects every visible item whose draw rectangle meets the rectangle
// (circuit coordinates).
void SelectTextsInRect(const Rect32& rect, TextList* list);
// The item's node in the text selection, or null.
SelectionNode* FindTextSelectionNode(const TextList* item);
// The selected items drawn highlighted.
void DrawSelectedTexts();
// Drags the selected item under the window point; true when it moved.
bool DragTextItem(int x, int y);
// Opens the in-place editor on the item at the point, or a new one there.
void BeginTextEditAt(int x, int y);
// Erases the item and marks it deleted (it stays for Undo).
void MarkTextDeleted(TextList* item);
// Every selected item marked deleted; the text selection empty.
void DeleteSelectedTexts();
// Empties the text selection, clearing each item's selected flag.
void ClearSelectedTexts();
// Unlinks the item from the circuit's list and frees it with its text and
// its undo-move records.
void RemoveTextItem(TextList* item);
// A zero-filled item linked directly after the given one; null when memory
// runs out.
TextList* NewTextItem(TextList* after);
// The destination takes the source's font, macro id, text and rectangles,
// level and flags 0. False when the text cannot be copied.
bool CopyTextItem(const TextList* source, TextList* destination);
// A copy of every item of the selection chain after the head.
void CopyTextList(SelectionNode* selection, TextList* head);
// The selected items copied after the head, then deleted.
void CutTextItems(SelectionNode** selection, TextList* head);
// Every item of the source copied after the destination head, marked
// pasted and moved by (scroll - rx + x, scroll - ry + y); then redrawn.
void PasteTextItems(TextList* source, TextList* destination, int x, int y, int rx, int ry);
// Frees every item of the list, keeping its head.
void FreeTextList(TextList* head);
// Items not deleted, of the top level unless hidden ones are asked for.
int CountTextItems(const TextList* head, bool includeHidden);
