// Resource ids of GRIPBAR.DLL (its own .rc, separate from FERQUILL's).
#pragma once

// The hand cursor of every tool window class.
#define IDR_TOOL_CURSOR 1

// Controls of the "AboutBox" dialog.
#define IDC_ABOUT_PRODUCT 123
#define IDC_ABOUT_DETAILS 102
