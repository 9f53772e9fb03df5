/*
 * Lets the model and the simulator call editor functions through pointers, so neither needs to
 * include the editor. One call stores plain function addresses, and repeating it stores the same
 * ones. Table slots that are not assigned here keep their contents.
 */
#include "editor/editor_notices.h"

#include "digital/sim_host.h"
#include "editor/copy_buffer.h"
#include "editor/hit_tests.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "model/model_notices.h"

void InstallEditorNotices()
{
    ModelNotices.SetUndoState = SetUndoState;
    ModelNotices.ClearWorkArea = ClearWorkArea;
    ModelNotices.LibraryGoing = NoteCopyBufferEntries;
    ModelNotices.LibraryRead = RelinkCopyBufferToLibrary;
    ModelNotices.ClearSelection = ClearSelection;
    ModelNotices.SelectDeviceAt = SelectDeviceAt;
    ModelNotices.FindDeviceAtPoint = FindDeviceAtPoint;
    ModelNotices.FindPinEndAtPoint = FindPinEndAtPoint;
    ModelNotices.FindProbePointAtPoint = FindProbePointAtPoint;
    ModelNotices.FindWireSegmentAtPoint = FindWireSegmentAtPoint;
    // A held push button stays pressed while the mouse stays on it.
    SimHost.CursorOnHotSpot = CursorOnDeviceHotSpot;
}
