/*
 * Both functions mark the caption on the first change; only SetCircuitModified also bumps the list
 * version and sends the notice.
 */
#include "model/circuit_changes.h"

#include "model/drawing_seam.h"
#include "model/model_notices.h"
#include "model/model_state.h"

void SetCircuitModified()
{
    ++DeviceListVersion;
    if (ModifiedCount++ == 0) UpdateWindowTitle();
    ModelNotices.CircuitChanged();
}

void SetModifiedKeepRunning()
{
    ChangedSinceRun = 1;
    if (ModifiedCount++ == 0) UpdateWindowTitle();
}
