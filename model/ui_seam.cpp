/*
 * Supplies the default user interface table, whose functions show nothing and return at once. Ui
 * holds it from the start, so calls through the table work before a front end installs its own
 * functions.
 */
#include "model/ui_seam.h"

namespace {

int HeadlessMessageBox(UiHandle, const char*, const char*, unsigned style)
{
    // The mask drops the icon bits: 0x23, Yes/No/Cancel with a question icon, becomes 3 and
    // answers Cancel.
    switch (style & kUiButtonMask) {
    case kUiOkCancel:
    case kUiYesNoCancel: return kUiIdCancel;
    case kUiYesNo: return kUiIdNo;
    default: return kUiIdOk;
    }
}

void HeadlessBeep(unsigned) {}
void HeadlessCaption(const char*) {}
int HeadlessFileName(UiFileDialog*) { return 0; }
int HeadlessHelp(UiHandle, const char*, unsigned, uintptr_t) { return 0; }
void* HeadlessCursor(int) { return nullptr; }
void HeadlessRestoreCursor(void*) {}
unsigned HeadlessStart(const char*, int) { return 0; }
bool HeadlessShift() { return false; }
unsigned HeadlessSimulator(const char*, int, long, UiHandle) { return 0; }
bool HeadlessRunning() { return false; }
int HeadlessPump() { return kUiPumpIdle; }

// The initialisers are positional and must follow the member order of UiSeam.
constexpr UiSeam kHeadlessSeam = {
    HeadlessMessageBox, HeadlessBeep,          HeadlessCaption, HeadlessFileName,
    HeadlessHelp,       HeadlessCursor,        HeadlessRestoreCursor, HeadlessStart,
    HeadlessShift,      HeadlessSimulator,     HeadlessRunning,  HeadlessPump,
};

}  // namespace

UiSeam Ui = kHeadlessSeam;

void InstallHeadlessSeam() { Ui = kHeadlessSeam; }
