/*
 * Works out dialog corners from plain numbers: one rule centres on a frame in wrapped 16-bit
 * arithmetic, the other centres on the mouse within a client area.
 */
#include "shell/dialog_framework.h"

#include <cstdint>

namespace {

int Word(int value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

void CentredDialogOrigin(const DialogRect& frame, const DialogRect& dialog, int* x, int* y)
{
    const int frameWidth = Word(frame.right - frame.left), frameHeight = Word(frame.bottom - frame.top);
    const int width = Word(dialog.right - dialog.left), height = Word(dialog.bottom - dialog.top);
    *x = Word(Word(frame.left) + (frameWidth - width) / 2);
    *y = Word(Word(frame.top) + (frameHeight - height) / 2);
    if (*x < 0) *x = 0;
    if (*y < 0) *y = 0;
}

void DialogOriginAtMouse(int mouseX, int mouseY, int width, int height, int clientWidth, int clientHeight, int* x,
                         int* y)
{
    *x = mouseX - width / 2;
    *y = mouseY - height / 2;
    if (*x + width > clientWidth) *x = clientWidth - width;
    if (*y + height > clientHeight) *y = clientHeight - height;
    // Comes after the right and bottom limits, so an oversized dialog ends at 0: width 500 in 400
    // with the mouse at 200 gives -50, -100, then 0.
    if (*x < 0) *x = 0;
    if (*y < 0) *y = 0;
}
