// The window-free half of the user-interface utilities: string-table
// message boxes under the program's title, context help and help mode, the
// file dialog of a file record with its "title\tfilter|" strings, and the
// small rules of the dialog fields, the auto-scroll edge and DIB headers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/ui_seam.h"

struct FileRecord;

// ---- Message boxes -----------------------------------------------------
// Longest text of a utility message box.
constexpr size_t kUtilMessageSize = 200;
// The string of id (0: empty) with a blank and the appended text when both
// fit in 200 characters, under the title "FerrousQuill". A string that
// cannot be loaded shows "Cannot load string." and gives 0.
int UtilMessageBoxId(UiHandle owner, int id, const char* appended, unsigned flags);
constexpr unsigned kUiSystemModal = 0x1000;

// ---- Help ----------------------------------------------------------------
// WinHelp commands.
constexpr unsigned kHelpContext = 1, kHelpQuit = 2, kHelpFinder = 11;
// A topic of 1 asks ShowContextHelp to choose the topic from the state.
constexpr int kTopicByState = 1;
// 1 while help mode is on: the next command or click asks for help.
extern int HelpModeActive;
// The help file beside the program, else the bare name.
int GetHelpFilePath(char* out, size_t size);
// The topic that the selection and the plot windows ask for (topic 1).
int ChooseHelpTopic();
// Opens help: HoverHelpTopic wins over every topic; topic 1 is chosen by
// the state. Without a help file the first request says that help is not
// installed and later ones do nothing.
int ShowContextHelp(UiHandle window, unsigned command, int topic);
int OpenHelpTopic(UiHandle window, unsigned command, uintptr_t data);
// Lets the next help request say again that help is missing (tests).
void ResetHelpNotice();

// ---- File dialogs --------------------------------------------------------
// The Open (open != 0) or Save dialog of a file string for a record
// (AskFileFromString): its path proposes the folder and the name; a chosen
// file replaces the path (and, with title set
// and the circuit window open, the window title). 0 on cancel.
int GetFileName(UiHandle owner, FileRecord* record, int stringId, int open, int title);

// ---- Field rules -----------------------------------------------------------
// GetDlgItemChar's answer for a trimmed field text: its length when it
// starts with a letter or a digit, else 0.
int DlgCharFieldLength(const char* trimmed);

// ---- Auto-scroll and DIB headers ---------------------------------------------
constexpr unsigned kWmHScroll = 0x114, kWmVScroll = 0x115;
constexpr int kSbPageUp = 2, kSbPageDown = 3;
// The scroll a drag asks for at or beyond a window edge; inside the window
// both outputs stay as they were.
void AutoScrollDirection(int x, int y, int left, int top, int right, int bottom, unsigned* message, int* code);
// Colour-table entries of a DIB header (BITMAPINFOHEADER or the 12-byte
// BITMAPCOREHEADER).
int DibColorCount(const void* header);
