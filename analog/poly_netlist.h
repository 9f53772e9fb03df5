// Converting a whole netlist's POLY controlled sources into behavioural B
// sources, for scripts: one file in, another (or the same) file out.
#pragma once

// The request is the input path, a tab and the output path. Results: 1
// done; 0 without an output path; -1 the input cannot be read; -2 the
// output cannot be written (it is then left as it was); -3 the input is
// empty; -4 the copy reported a problem (the output is written, its
// comment lines say what).
int ConvertPolyNetlist(const char* request);
