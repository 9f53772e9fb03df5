// The window-free half of the Edit Device Data dialog: the texts and boxes
// the user edits, filled from a placed device, checked field by field and
// stored back in one step, so that a refused field changes nothing.
#pragma once
#include <cstddef>
#include <cstdint>

struct ObjList;

// Check-box states, with the values of BST_UNCHECKED, _CHECKED and
// _INDETERMINATE.
constexpr int kBoxUnchecked = 0, kBoxChecked = 1, kBoxIndeterminate = 2;

// What the dialog shows; the text sizes are what each field lets the user
// type, and what the device keeps of it.
struct DeviceDataForm {
    char name[16];          // the entry's name without its '~'
    bool nameHidden;        // a name ending in '~' is never shown
    char label[16];
    char designation[8];
    char package[16];
    char autoPrefix[8];
    char spicePrefix[8];
    char busData[256];
    char parameters[256];
    char spiceData[256];
    char description[256];
    int nameBox, labelBox, designationBox, descriptionBox;
    int analogBox, digitalBox, excludePcbBox, excludePartsBox;
};

// The refusal of a field: its message (a string id, or the text built for
// visible pins), and the control of the field.
struct DeviceDataProblem {
    int messageId;
    int control;
    char text[160];
};

// Sets, keeps or clears one flag bit from a check box: checked with a text
// sets it, indeterminate with a text leaves it, anything else clears it.
void SetFlagBit(int checkState, int hasText, uint32_t* flags, uint32_t bit);

// The SPICE letter and subcircuit flag as the user types them ("QP", "DZ",
// "XQN"), and back.
void FormatSpicePrefix(char letter, bool subcircuit, char* out, size_t size);
void ParseSpicePrefix(const char* text, char* letter, bool* subcircuit);

// Checks Bus Data ("NAME=1,2;OTHER=3"): its text without white space goes
// to stripped. 0 when it is sound, else the message id; pin numbers of the
// device's visible pins give IDS_BUS_VISIBLE_PINS with the whole text in
// problem->text.
int CheckBusData(const char* text, const ObjList* device, char* stripped, size_t size,
                 DeviceDataProblem* problem);

// Checks a label-value against the SPICE letter it is written for: 0 or the
// message id.
int CheckLabelValue(char letter, const char* spiceData, const char* label);

void FillDeviceDataForm(const ObjList* device, DeviceDataForm* form);
// True when every field passes; else the first refusal is in problem. The
// Bus Data text loses its white space.
bool CheckDeviceDataForm(DeviceDataForm* form, const ObjList* device, DeviceDataProblem* problem);
// Stores a checked form into the device: texts, flags, SPICE letter,
// subcircuit flag and automatic designation prefix.
void StoreDeviceDataForm(ObjList* device, const DeviceDataForm& form);
