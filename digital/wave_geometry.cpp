/*
 * Turns the metrics in WaveLayout into positions for the waveform window; the functions keep no
 * state and depend only on their arguments. Horizontally, WaveTraceLeft limits WaveVisibleTicks,
 * which limits WaveSamplesBack, and SampleIndexBack maps such a step count onto the sample ring.
 * Vertically, labels and levels are measured from the baseline that WaveRowBaseline gives.
 */
#include "digital/wave_geometry.h"

#include "model/records.h"

namespace {

// Scroll-bar codes as the window sends them.
constexpr int kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5;

}  // namespace

int WaveTraceLeft(const WaveLayout& layout) { return 9 * layout.charWidth; }

// A row takes two pitches, one for the signal and one as a gap: with pitch 20 and no scroll, row 0
// has its baseline at 40 and its high level at 20.
int WaveRowBaseline(const WaveLayout& layout, int row) { return 2 * layout.pitch * (row + 1) - layout.scrollY; }

int WaveLevelY(const WaveLayout& layout, int baseline, int sample)
{
    switch (sample) {
    case 0: return baseline;
    case 1: return baseline - layout.pitch;
    default: return baseline - layout.pitch / 2;
    }
}

Rect32 WaveLabelRect(const WaveLayout& layout, int baseline)
{
    return {13, baseline - layout.textHeight, 13 + 6 * layout.charWidth, baseline};
}

Rect32 StateBoxRect(const Rect32& label) { return {label.left - 11, label.top + 1, label.left - 3, label.bottom + 1}; }

int WaveVisibleTicks(const WaveLayout& layout)
{
    // Keeps the division below from a zero magnification.
    if (layout.magnification < 1) return 0;
    const int n = (layout.right - WaveTraceLeft(layout)) / layout.magnification;
    return n > 0 ? n : 0;
}

int WaveSamplesBack(const WaveLayout& layout)
{
    const int back = WaveVisibleTicks(layout) - 1;
    return back < 0 ? 0 : back > kTraceSamples - 1 ? kTraceSamples - 1 : back;
}

int SampleIndexBack(int index, int back)
{
    // The remainder of a negative number is negative in C++, hence the added ring length: index 1
    // and back 1 give -1, then 2047, and so sample 2048.
    const int zeroBased = ((index - 1 - back) % kTraceSamples + kTraceSamples) % kTraceSamples;
    return zeroBased + 1;
}

int WaveColumnWidthFor(int magnification)
{
    if (magnification <= 1) return 40;
    if (magnification == 2) return 30;
    if (magnification <= 4) return 20;
    return 10;
}

int WaveGridColumn(int drawnColumn, int m, int columnWidth)
{
    // With width 10 and drawnColumn 3, lines m = 0, 2 and 3 give 3, 1 and 10.
    if (columnWidth < 1) return 0;
    return ((drawnColumn - 1 - m) % columnWidth + columnWidth) % columnWidth + 1;
}

int WaveScrollRange(int traces, int pitch) { return traces > 0 ? 2 * pitch * traces : 0; }

int WaveScrollPosition(int position, int code, int thumb, int clientHeight, int range)
{
    // Steps follow the window height but stay at least 1, so a tiny window still scrolls; height
    // 400 gives 4 per line and 100 per page.
    const int line = clientHeight / 100 > 0 ? clientHeight / 100 : 1;
    const int page = clientHeight / 4 > 0 ? clientHeight / 4 : 1;
    int next = position;
    switch (code) {
    case kLineUp: next -= line; break;
    case kLineDown: next += line; break;
    case kPageUp: next -= page; break;
    case kPageDown: next += page; break;
    case kThumbPosition:
    case kThumbTrack: next = thumb; break;
    default: break;
    }
    // Unknown codes get here too, so a position left beyond a shrunken range is pulled back.
    return next < 0 ? 0 : next > range ? range : next;
}

int WaveFirstHeight(int captionHeight, int traces, int circuitTop, int circuitBottom, int toolbarHeight)
{
    const int wanted = captionHeight + 15 + 25 * traces;
    const int limit = (circuitBottom - (circuitTop + toolbarHeight)) / 2;
    return wanted < limit ? wanted : limit;
}

Rect32 WaveKeptInside(const Rect32& window, int areaWidth, int areaHeight)
{
    const int width = window.right - window.left, height = window.bottom - window.top;
    auto within = [](int at, int size, int room) {
        // A window larger than the area gets 0 as its last position. In an area 500 wide, a window
        // from 450 to 600 moves to 350.
        const int last = room - size > 0 ? room - size : 0;
        return at < 0 ? 0 : at > last ? last : at;
    };
    const int left = within(window.left, width, areaWidth), top = within(window.top, height, areaHeight);
    return {left, top, left + width, top + height};
}

int NextBreakCondition(int condition) { return condition == 0 ? 1 : condition == 1 ? 2 : 0; }

int WaveDropRow(const Rect32* labels, int rows, int r, int outlineTop)
{
    int j = rows + 1;
    for (int k = 0; k < rows; ++k) {
        const Rect32& l = labels[k];
        if (l.bottom - (l.bottom - l.top) / 2 >= outlineTop) {
            j = k + 1;
            break;
        }
    }
    // Taking the dragged row out moves later rows up by one. Row r itself and the gap just below
    // it both give r, which means no move.
    return j > r ? j - 1 : j;
}
