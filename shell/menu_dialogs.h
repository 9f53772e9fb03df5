// The dialogs that menu commands open from the window-free handlers: the
// print options after the printer setup, the SPICE model choice, the signal
// generator, the macro utility and the opening of a macro for editing. The
// Windows program fills the table with its dialogs; without it nothing
// opens.
#pragma once

struct ObjList;

struct MenuDialogTable {
    // The print options (scale, colour, LEDs); 1 when they were taken.
    int (*PrintScale)();
    // The Edit/Select Model dialog for the first selected device.
    void (*SelectModel)();
    // The signal generator editor for the first selected signal generator.
    void (*SignalGenerator)();
    // The macro utility; with MacroSaveRequested set it saves the open
    // macro as soon as it opens.
    void (*MacroUtility)();
    // Opens the macro (or picture) device's inner circuit for editing.
    void (*ExpandMacro)(ObjList* device);
};
extern MenuDialogTable MenuDialogs;
void InstallHeadlessMenuDialogs();

// Set only while Save Macro runs the macro utility.
extern int MacroSaveRequested;
