// The Digital Options dialog (DB_RUNOPTIONS).
#pragma once
#include <windows.h>

INT_PTR CALLBACK DbRunOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
