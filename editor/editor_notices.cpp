#include "editor/editor_notices.h"

#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "editor/selection.h"
#include "model/model_notices.h"

namespace {
// Until the one-level undo keeps copies of what an edit changes, an edit
// only records its step, which the Edit menu's Undo item follows.
void RecordUndoStep(int state) { UndoState = state; }
}  // namespace

void InstallEditorNotices()
{
    ModelNotices.SetUndoState = RecordUndoStep;
    ModelNotices.ClearSelection = ClearSelection;
    ModelNotices.SelectDeviceAt = SelectDeviceAt;
    ModelNotices.FindWireSegmentAtPoint = FindWireSegmentAtPoint;
}
