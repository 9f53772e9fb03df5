/*
 * Keeps the menu handlers' dialog table callable from the start, with functions that do nothing
 * and report no options taken.
 */
#include "shell/menu_dialogs.h"

namespace {

void NoDialog() {}
int NoOptions() { return 0; }
void NoMacro(ObjList*) {}

constexpr MenuDialogTable kHeadless{NoOptions, NoDialog, NoDialog, NoDialog, NoMacro};

}  // namespace

MenuDialogTable MenuDialogs = kHeadless;
int MacroSaveRequested = 0;

void InstallHeadlessMenuDialogs() { MenuDialogs = kHeadless; }
