/*
 * Defines the shared variables with the values they hold before anything is registered or shown.
 */
#include "gripbar/gripbar_state.h"

HINSTANCE ModuleInstance = nullptr;
int ToolHoverIndex = -1;
uint16_t ToolHoverId = 0;

ATOM ToolbarClassAtom = 0;
ATOM ToolboxClassAtom = 0;
ATOM BigbarClassAtom = 0;

HBRUSH AboutFaceBrush = nullptr;
HPEN AboutWhitePen = nullptr;
HPEN AboutShadowPen = nullptr;
