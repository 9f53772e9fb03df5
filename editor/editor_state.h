// Window-free global state of the schematic editor.
#pragma once

// The circuit window as the user-interface seam knows it: null until the
// editor has made its window.
extern void* CircuitWindowUi;

// Set by a contact change that needs the running analog simulation started
// again; read by the click that changed the contact.
extern int RestartSimAfterClick;
// The circuit changed since the last analog run.
extern int ChangedSinceRun;
// Set when switch contacts merged nodes: the next full wire drawing redraws
// every wire and clears it.
extern int WiresNeedFullRedraw;
