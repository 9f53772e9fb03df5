// The short message loops that follow the mouse during drags, rubber
// bands and placement. Every one takes its messages through ModalMessages,
// which holds back what must not be lost (the completions of the analog
// simulator and of the circuit-file converter, and WM_QUIT) and posts them
// again when the loop ends.
#pragma once
#include <windows.h>

#include <cstdint>

class ModalMessages {
public:
    ModalMessages();
    ~ModalMessages();
    ModalMessages(const ModalMessages&) = delete;
    ModalMessages& operator=(const ModalMessages&) = delete;
    // Removes the next waiting message (of the filter range, 0 and 0 for
    // any); false when none waits. A message that must survive the loop is
    // held back and the next one is looked at.
    bool Take(MSG* msg, UINT first = 0, UINT last = 0);

private:
    static constexpr int kHeldMax = 32;
    MSG held_[kHeldMax];
    int count_ = 0;
};

// Whether the loops hold this message back for after them.
bool MustSurviveLoop(const MSG& msg);

// Removes a waiting left-button release, or waits for one up to 2 s.
void WaitButtonUp();
// Waits until the mouse moves or the left button is released: down 0 after
// a release; x, y in client coordinates, window-logical when logical is set.
void DragMouseLoop(HWND window, int* down, int* x, int* y, bool logical);
// Waits for a click (result 1), a double click (2), a key (3) or a mouse
// move (0, or 1 with the button down); R, M and the right button turn or
// mirror *orientation (when given) and end the wait with result 0 and the
// start point. x, y are window-logical.
void PlacementMouseLoop(HWND window, int* result, int* x, int* y, uint32_t* orientation);
// The orientation word turned 90 degrees (270 wraps to 0) or mirrored.
uint32_t TurnedOrientation(uint32_t orientation);
uint32_t MirroredOrientation(uint32_t orientation);
