// Drawing that the circuit painting calls but other parts of the program
// build: the free text items (editor/text_drawing_win.cpp).
#pragma once
#include <windows.h>

// Every visible free text item (plain: without the selection highlight).
void DrawAllTexts(HDC dc, int plain, int erase);
