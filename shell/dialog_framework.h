// Where the dialogs of the framework go on the screen: centred on the main
// frame, or centred on the mouse inside the circuit window. Window-free, so
// the rules are tested natively; dialog_framework_win.h moves the windows.
#pragma once

struct DialogRect {
    int left, top, right, bottom;
};

// The top-left corner that centres a dialog of the size given on the frame;
// sizes and positions are 16-bit signed numbers, and neither coordinate
// goes below 0.
void CentredDialogOrigin(const DialogRect& frame, const DialogRect& dialog, int* x, int* y);
// The top-left corner, in client pixels, that centres a dialog of width and
// height on the mouse at (mouseX, mouseY) and keeps it inside a client area
// of clientWidth by clientHeight: moved left or up where it would stick out,
// never past the left or top edge.
void DialogOriginAtMouse(int mouseX, int mouseY, int width, int height, int clientWidth, int clientHeight, int* x,
                         int* y);
