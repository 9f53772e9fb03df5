// Pictures of the circuit, the selection or the waveforms on the clipboard.
#pragma once

// What: 1 the circuit, 2 the selection, or with arg1 1 the waveforms
// (does nothing yet: the pictures come with the
// export of metafiles and bitmaps).
void CopyToClipboard(int what, int arg1, int arg2);
