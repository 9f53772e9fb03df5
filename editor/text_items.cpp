#include "editor/text_items.h"

#include <cstdlib>
#include <cstring>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"

namespace {

bool Visible(const TextList* t) { return t->Level != -1 && !(t->Flags & kFlagDeleted); }

bool Holds(const Rect32& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Meets(const Rect32& a, const Rect32& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void PushSelected(TextList* item)
{
    SelectionNode* n = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    if (!n) return;
    item->Flags |= kFlagSelected;
    n->Item = item;
    n->Next = SelectedTexts;
    SelectedTexts = n;
}

void Move(Rect32* r, int dx, int dy)
{
    r->left += dx, r->right += dx;
    r->top += dy, r->bottom += dy;
}

}  // namespace

TextList* TextItemAt(int x, int y)
{
    if (!TLHead) return nullptr;
    const int cx = x + CircuitScrollX, cy = y + CircuitScrollY;
    for (TextList* t = TLHead->Next; t != TLHead; t = t->Next)
        if (Visible(t) && Holds(t->HitRect, cx, cy)) return t;
    return nullptr;
}

SelectionNode* FindTextSelectionNode(const TextList* item)
{
    SelectionNode *node = nullptr, *previous = nullptr;
    FindSelectionNode(item, SelectedTexts, &node, &previous);
    return node;
}

void SelectTextAt(int x, int y, TextList* item)
{
    if (!item) return;
    if (ShiftDown) {
        if (item->Flags & kFlagSelected) {
            UnselectText(item);
        } else {
            PushSelected(item);
            EditorWindow.DrawTextItem(item, kElemSelect);
        }
        return;
    }
    ClearSelectedTexts();
    PushSelected(item);
    EditorWindow.DrawTextItem(item, kElemSelect);
    SetUndoState(kUndoMove);
    SaveTextForUndoMove(item);
    DragTextItem(x, y);
}

void UnselectText(TextList* item)
{
    if (!item) return;
    SelectionNode *node = nullptr, *previous = nullptr;
    FindSelectionNode(item, SelectedTexts, &node, &previous);
    item->Flags &= ~kFlagSelected;
    if (node) {
        (previous ? previous->Next : SelectedTexts) = node->Next;
        std::free(node);
    }
    EditorWindow.DrawTextItem(item, kElemText);
}

void SelectTextsInRect(const Rect32& rect, TextList* list)
{
    if (!list) return;
    for (TextList* t = list->Next; t != list; t = t->Next)
        if (Visible(t) && !(t->Flags & kFlagSelected) && Meets(t->DrawRect, rect)) PushSelected(t);
    DrawSelectedTexts();
}

void DrawSelectedTexts()
{
    for (SelectionNode* n = SelectedTexts; n; n = n->Next) {
        TextList* t = static_cast<TextList*>(n->Item);
        if (!(t->Flags & kFlagSelected)) break;
        EditorWindow.DrawTextItem(t, kElemSelect);
    }
}

bool DragTextItem(int x, int y)
{
    if (!TLHead) return false;
    const int cx = x + CircuitScrollX, cy = y + CircuitScrollY;
    TextList* item = nullptr;
    for (TextList* t = TLHead->Next; t != TLHead && !item; t = t->Next)
        if (Visible(t) && Holds(t->HitRect, cx, cy)) item = t;
    if (!item) return false;
    EditorWindow.DrawTextItem(item, kElemCircuitBkgnd);
    Rect32 draw = item->DrawRect, hit = item->HitRect;
    const bool moved = EditorWindow.TrackTextDrag(&draw, &hit, x, y);
    item->DrawRect = draw, item->HitRect = hit;
    EditorWindow.DrawTextItem(item, kElemSelect);
    if (!moved) return false;
    if (AutoRefresh) EditorWindow.RepaintCircuit();
    SetCircuitModified();
    return true;
}

void BeginTextEditAt(int x, int y) { EditorWindow.BeginTextEdit(x, y); }

void MarkTextDeleted(TextList* item)
{
    if (!item) return;
    EditorWindow.DrawTextItem(item, kElemCircuitBkgnd);
    item->Flags |= kFlagDeleted;
    SetCircuitModified();
}

void DeleteSelectedTexts()
{
    for (SelectionNode* n = SelectedTexts; n; n = n->Next) MarkTextDeleted(static_cast<TextList*>(n->Item));
    ClearSelectedTexts();
}

void ClearSelectedTexts()
{
    for (SelectionNode* n = SelectedTexts; n; n = n->Next) static_cast<TextList*>(n->Item)->Flags &= ~kFlagSelected;
    FreeSelectionList(SelectedTexts);
    SelectedTexts = nullptr;
}

void RemoveTextItem(TextList* item)
{
    if (!item || !TLHead) return;
    for (TextList* prev = TLHead; prev->Next != TLHead; prev = prev->Next) {
        if (prev->Next != item) continue;
        prev->Next = item->Next;
        ForgetUndoRecordsOf(nullptr, nullptr, item);
        FreeTextItem(item);
        return;
    }
}

TextList* NewTextItem(TextList* after)
{
    TextList* t = static_cast<TextList*>(std::calloc(1, sizeof(TextList)));
    if (!t) return nullptr;
    t->Next = after->Next;
    after->Next = t;
    return t;
}

bool CopyTextItem(const TextList* source, TextList* destination)
{
    const size_t length = source->Text ? std::strlen(source->Text) : 0;
    char* text = static_cast<char*>(std::calloc(length + 1, 1));
    if (!text) return false;
    if (length) std::memcpy(text, source->Text, length);
    destination->Font = source->Font;
    destination->MacroId = source->MacroId;
    destination->Length = static_cast<int32_t>(length);
    destination->HitRect = source->HitRect;
    destination->DrawRect = source->DrawRect;
    std::free(destination->Text);
    destination->Text = text;
    destination->Level = 0;
    destination->Flags = 0;
    return true;
}

namespace {
TextList* CopyAfter(TextList* head, const TextList* source)
{
    TextList* copy = NewTextItem(head);
    if (!copy) return nullptr;
    if (CopyTextItem(source, copy)) return copy;
    head->Next = copy->Next;
    FreeTextItem(copy);
    return nullptr;
}
}  // namespace

void CopyTextList(SelectionNode* selection, TextList* head)
{
    for (SelectionNode* n = selection; n; n = n->Next) CopyAfter(head, static_cast<TextList*>(n->Item));
}

void CutTextItems(SelectionNode** selection, TextList* head)
{
    if (!*selection) return;
    CopyTextList(*selection, head);
    DeleteSelectedTexts();
    SetCircuitModified();
}

void PasteTextItems(TextList* source, TextList* destination, int x, int y, int rx, int ry)
{
    if (!source || source->Next == source) return;
    const int dx = CircuitScrollX - rx + x, dy = CircuitScrollY - ry + y;
    for (TextList* s = source->Next; s != source; s = s->Next) {
        TextList* c = CopyAfter(destination, s);
        if (!c) break;
        c->Flags |= kFlagPasted;
        Move(&c->HitRect, dx, dy);
        Move(&c->DrawRect, dx, dy);
    }
    SetCircuitModified();
    EditorWindow.DrawAllTexts();
}

void FreeTextList(TextList* head)
{
    if (!head) return;
    for (TextList* t = head->Next; t != head;) {
        TextList* next = t->Next;
        FreeTextItem(t);
        t = next;
    }
    head->Next = head;
}

int CountTextItems(const TextList* head, bool includeHidden)
{
    int n = 0;
    for (const TextList* t = head->Next; t != head; t = t->Next)
        n += !(t->Flags & kFlagDeleted) && (includeHidden || t->Level != -1);
    return n;
}
