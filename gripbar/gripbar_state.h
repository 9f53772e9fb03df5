// The library-wide state of GRIPBAR: one per process, shared by every tool
// window the process creates.
#pragma once
#include <windows.h>

#include <cstdint>

// The DLL's own module: window classes, cursor, icon and the About box
// template are its resources.
extern HINSTANCE ModuleInstance;

// Index of the tool under the pointer in the bar that reported last (-1:
// none). Every new tool bar or big bar starts it again at -1.
extern int ToolHoverIndex;

// The id last posted as a hover: kept across bars, so moving from one bar
// onto the same id in another posts nothing. Never reset.
extern uint16_t ToolHoverId;

// The registered classes, to tell a tool window from any other window
// before its extra bytes are trusted.
extern ATOM ToolbarClassAtom;
extern ATOM ToolboxClassAtom;
extern ATOM BigbarClassAtom;

// Drawing objects of the About box, alive while it is shown.
extern HBRUSH AboutFaceBrush;
extern HPEN AboutWhitePen;
extern HPEN AboutShadowPen;
