/*
 * Works out zoom percentages and scroll distances in whole numbers, widening to 64 bits where a
 * product or sum could overflow and limiting the result afterwards.
 */
#include "editor/zoom.h"

namespace {
constexpr int kLadder[] = {25, 50, 100, 200, 400, 800, 1600};
constexpr int kSheetInches = 36;

int Clamp(long long value)
{
    if (value < kMinZoomPercent) return kMinZoomPercent;
    if (value > kMaxZoomPercent) return kMaxZoomPercent;
    return static_cast<int>(value);
}

long long Step(int stepPercent) { return stepPercent > 0 ? stepPercent : kDefaultScaleStepPercent; }
}  // namespace

int ZoomedIn(int zoomPercent, int autoStep, int stepPercent)
{
    if (zoomPercent >= kMaxZoomPercent) return zoomPercent;
    if (autoStep) {
        for (int rung : kLadder)
            if (zoomPercent < rung) return rung;
        return kMaxZoomPercent;
    }
    long long next = static_cast<long long>(zoomPercent) * (100 + Step(stepPercent)) / 100;
    // Whole-number division can swallow a small step: 10 % with a step of 5 gives 1050 / 100 = 10,
    // which becomes 11 here.
    if (next <= zoomPercent) next = zoomPercent + 1;
    return Clamp(next);
}

int ZoomedOut(int zoomPercent, int autoStep, int stepPercent)
{
    if (zoomPercent <= kMinZoomPercent) return zoomPercent;
    if (autoStep) {
        int next = kMinZoomPercent;
        // The last rung below the zoom wins: 150 goes to 100, and 25 has none below it and goes to
        // 10.
        for (int rung : kLadder)
            if (zoomPercent > rung) next = rung;
        return next;
    }
    long long next = static_cast<long long>(zoomPercent) * 100 / (100 + Step(stepPercent));
    if (next >= zoomPercent) next = zoomPercent - 1;
    return Clamp(next);
}

int CentredScroll(int scroll, int point, int extent, bool* clamped)
{
    // Scroll 100, point 300 and extent 400 give 200; scroll 0 and point 100 give -100, which is
    // clamped.
    const long long next = static_cast<long long>(scroll) + point - extent / 2;
    *clamped = next < 0;
    if (next < 0) return 0;
    return next > 0x7fffffff ? 0x7fffffff : static_cast<int>(next);
}

int ScrollBarRange(int pixelsPerInch) { return kSheetInches * pixelsPerInch; }

int ScrollStep(bool page, int clientPixels, int zoomPercent)
{
    int divisor = (page ? 4 : 32) * zoomPercent / 100;
    // A page step at 10 % gives 4 * 10 / 100 = 0, which must not reach the division.
    if (divisor < 1) divisor = 1;
    const int move = clientPixels / divisor;
    return move < 1 ? 1 : move;
}
