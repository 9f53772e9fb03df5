// Resource ids of FERQUILL, by range. Shared by the .rc files (through the
// resource compiler's preprocessor) and by the code.
#pragma once

// 5000-7000: message texts, captions and device texts of the string table.
#define IDS_AREA_RANGE 5151
#define IDS_GRID_RANGE 5152
#define IDS_PRODUCT_NAME 5200
#define IDS_LOADING_CIRCUIT 5220
#define IDS_LOADING_DEVICE_LIB 5221
#define IDS_LOADING_MACRO 5228
#define IDS_LOAD_ERROR 5411

// Controls that several dialogs share.
#define IDC_SYMBOL_EDIT_TEXT 10836
