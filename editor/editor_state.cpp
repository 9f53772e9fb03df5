#include "editor/editor_state.h"

void* CircuitWindowUi = nullptr;
int RestartSimAfterClick = 0;
int ChangedSinceRun = 0;
int WiresNeedFullRedraw = 0;
