#include "analog/model_list_win.h"

// Does nothing yet: no model file is read for the list.
int FillModelList(HWND, int, const ObjLib*) { return 1; }
