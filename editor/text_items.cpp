#include "editor/text_items.h"

#include "model/model_state.h"
#include "model/records.h"

// Does nothing yet: text items cannot be hit until they have their editor.
TextList* TextItemAt(int, int) { return nullptr; }
// Does nothing yet.
void SelectTextAt(int, int, TextList*) {}
// Does nothing yet.
void UnselectText(TextList*) {}
// Does nothing yet.
void SelectTextsInRect(const Rect32&, TextList*) {}
// Does nothing yet.
void BeginTextEditAt(int, int) {}
// Does nothing yet.
void DeleteSelectedTexts() {}

void ClearSelectedTexts()
{
    for (SelectionNode* n = SelectedTexts; n; n = n->Next) static_cast<TextList*>(n->Item)->Flags &= ~kFlagSelected;
    FreeSelectionList(SelectedTexts);
    SelectedTexts = nullptr;
}
