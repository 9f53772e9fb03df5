// The cursor tools and the shell's side of the editor's window seam.
#pragma once

// Radio check among the menu items first to last: the item id checked,
// every other checked one unchecked.
void CheckMenuRadio(int first, int last, int id);
// Makes a tool current: the menu's radio check, the tool bar's pressed
// tool and the circuit window's cursor (a cursor shape of the
// user-interface seam).
void SelectCursorTool(int command, int tool, int cursor);
// The same for one of the eight cursor tools by its command id, with its own
// tool value and cursor.
void SelectToolByCommand(int command);
// Fills the editor's seam slots that the shell answers: the menus, the
// help and the Undo item's text.
void InstallShellIntoEditor();
