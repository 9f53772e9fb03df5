/*
 * Carries a device's texts, flags and SPICE prefix into a dialog form, checks the edited form and
 * writes it back. The order is FillDeviceDataForm, CheckDeviceDataForm, StoreDeviceDataForm; the
 * check also tidies the form in place, and the store relies on that and validates almost nothing
 * itself. Checking stops at the first refusal and leaves the message id and the control concerned
 * in DeviceDataProblem. The case of the stored SPICE letter carries the polarity, which
 * FormatSpicePrefix and ParseSpicePrefix translate to and from text.
 */
#include "editor/device_data.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/entry_names.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// strchr also finds the terminating zero of its string, so a zero character has to be excluded
// separately.
bool IsTwoPolarityLetter(char upper) { return std::strchr("JMQZ", upper) != nullptr && upper != '\0'; }

// Whether the package pin number belongs to a pin drawn on the sheet: the
// pins from the second pin record on, up to the first one without a side.
bool IsVisiblePinNumber(const ObjList* device, long number)
{
    const ObjLib* entry = device ? device->Lib : nullptr;
    if (!entry || !entry->Pins) return false;
    // An empty direction would match the terminator of "udlr", so it gets its own test to end the
    // loop.
    for (int i = 1; i < entry->PinCount && std::strchr("udlr", entry->Pins[i].Direction) &&
                    entry->Pins[i].Direction != '\0';
         ++i)
        if (i < device->PinTableCount && device->PinTable && device->PinTable[i] == number) return true;
    return false;
}

std::string WithoutWhiteSpace(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p))) out += *p;
    return out;
}

// Returns the nonzero id, so that callers can write !Refuse(...) for false. It empties the
// problem's text, so a caller with its own text must set it afterwards.
int Refuse(DeviceDataProblem* problem, int messageId, int control)
{
    problem->messageId = messageId;
    problem->control = control;
    problem->text[0] = '\0';
    return messageId;
}

}  // namespace

// With text present, an indeterminate box leaves the bit as it was. Without text the bit is
// cleared whatever the box says.
void SetFlagBit(int checkState, int hasText, uint32_t* flags, uint32_t bit)
{
    if (checkState == kBoxIndeterminate && hasText) return;
    if (checkState == kBoxChecked && hasText) *flags |= bit;
    else *flags &= ~bit;
}

// A lower-case letter means the second polarity: 'q' gives QP and 'Q' gives QN, while 'd' gives DZ
// and 'D' plain D. As a subcircuit 'q' becomes XQP; a letter X is not doubled.
void FormatSpicePrefix(char letter, bool subcircuit, char* out, size_t size)
{
    std::string text;
    const char upper = Upper(letter);
    if (subcircuit && upper != 'X') text += 'X';
    if (letter) text += upper;
    const bool lower = letter != upper;
    if (upper == 'D' && lower) text += 'Z';
    else if (IsTwoPolarityLetter(upper)) text += lower ? 'P' : 'N';
    CopyString(out, size, text.c_str());
}

// The reverse of FormatSpicePrefix: XQP gives 'q' with subcircuit set, and QN gives 'Q'. Text that
// does not begin with a letter gives a zero letter.
void ParseSpicePrefix(const char* text, char* letter, bool* subcircuit)
{
    *subcircuit = false;
    *letter = IsLetter(text[0]) ? Upper(text[0]) : '\0';
    char polarity = text[0] ? text[1] : '\0';
    // A lone X is the letter itself. With more text the X is a mark and the real letter follows,
    // so in XQP the polarity is at index 2. If no letter follows, as in X1, the result is zero and
    // no subcircuit.
    if (*letter == 'X' && text[1]) {
        *letter = IsLetter(text[1]) ? Upper(text[1]) : '\0';
        if (*letter) {
            *subcircuit = true;
            polarity = text[2];
        }
    }
    if (!*letter || !polarity) return;
    const char p = Upper(polarity);
    if ((*letter == 'D' && p == 'Z') || (IsTwoPolarityLetter(*letter) && p == 'P')) *letter = Lower(*letter);
}

// Accepts names with pin numbers, such as VCC=14,16;GND=7. After a number a ';' calls for a new
// name, and any other character just separates it from the next number. The scan stops at the
// first syntax error, but pins visible on the sheet are collected along the way and reported ahead
// of it.
int CheckBusData(const char* text, const ObjList* device, char* stripped, size_t size, DeviceDataProblem* problem)
{
    // Works on a copy, which lets `stripped` be the same buffer as `text`, as CheckDeviceDataForm
    // passes it.
    const std::string s = WithoutWhiteSpace(text);
    CopyString(stripped, size, s.c_str());
    std::string visible;
    int syntax = 0;
    size_t i = 0;
    bool expectName = true;
    while (i < s.size() && !syntax) {
        if (expectName) {
            if (!IsLetter(s[i])) {
                syntax = IDS_BUS_NAME_LETTER;
                break;
            }
            while (i < s.size() && IsLetterOrDigit(s[i])) ++i;
            if (i >= s.size() || (s[i] != '=' && s[i] != ';')) {
                syntax = IDS_BUS_MISSING_EQUALS;
                break;
            }
            ++i;
            expectName = false;
        }
        long number = 0;
        while (i < s.size() && IsDigit(s[i])) {
            // Digits past this limit are skipped, which keeps the number below ten million and
            // free of overflow.
            if (number < 1000000) number = number * 10 + (s[i] - '0');
            ++i;
        }
        // Catches a missing number as well as 0, since no digits leave the value at 0.
        if (number < 1) {
            syntax = IDS_BUS_PIN_NUMBER;
            break;
        }
        if (IsVisiblePinNumber(device, number)) visible += std::to_string(number) + ",";
        if (i >= s.size()) break;
        expectName = s[i++] == ';';
    }
    if (!visible.empty()) {
        // Refuse empties the text, so the list of pins is put in after it.
        Refuse(problem, IDS_BUS_VISIBLE_PINS, IDC_DEVDATA_BUS_DATA);
        char head[64] = {};
        LoadStringText(IDS_BUS_VISIBLE_PINS, head, sizeof head);
        const std::string all = head + visible + "\nmay not be used in BusData.";
        CopyString(problem->text, all.c_str());
        return IDS_BUS_VISIBLE_PINS;
    }
    if (syntax) return Refuse(problem, syntax, IDC_DEVDATA_BUS_DATA);
    return 0;
}

// Tests the label for the letters C, I, L, R and V; others pass. SPICE data with %M or %m frees C
// and R from the test.
int CheckLabelValue(char letter, const char* spiceData, const char* label)
{
    const char l = Upper(letter);
    if (l == 'C' || l == 'R')
        for (const char* p = std::strchr(spiceData, '%'); p; p = std::strchr(p + 1, '%'))
            if (p[1] == 'M' || p[1] == 'm') return 0;
    if (!std::strchr("CILRV", l) || l == '\0') return 0;
    float value = 0;
    // A leading number is enough, so 10k reads as 10 and passes.
    if (std::sscanf(label, "%f", &value) != 1) return IDS_VALUE_NUMERIC;
    if (l == 'R' && value == 0) return IDS_VALUE_NOT_ZERO;
    // Written as a negation so that a label reading as not-a-number is refused too.
    if ((l == 'C' || l == 'L') && !(value > 0)) return IDS_VALUE_ABOVE_ZERO;
    return 0;
}

void FillDeviceDataForm(const ObjList* device, DeviceDataForm* form)
{
    *form = DeviceDataForm{};
    const char* name = device->Lib ? device->Lib->Name : "";
    CopyNameNoTilde(form->name, sizeof form->name, name);
    const size_t length = std::strlen(name);
    form->nameHidden = length > 0 && name[length - 1] == '~';
    const uint32_t f = device->Flags;
    auto box = [f](uint32_t bit) { return (f & bit) ? kBoxChecked : kBoxUnchecked; };
    form->nameBox = form->nameHidden ? kBoxUnchecked : box(kFlagNameShown);
    // The box has three states: a shown label wins, and indeterminate stands for the label used as
    // the name.
    form->labelBox = (f & kFlagLabelShown) ? kBoxChecked : (f & kFlagLabelAsName) ? kBoxIndeterminate : kBoxUnchecked;
    form->designationBox = box(kFlagDesignationShown);
    form->descriptionBox = box(kFlagDescriptionShown);
    form->analogBox = box(kFlagAnalog);
    form->digitalBox = box(kFlagDigital);
    form->excludePcbBox = box(kFlagExcludeFromPcb);
    form->excludePartsBox = box(kFlagExcludeFromParts);
    CopyString(form->label, DeviceText(device, device->LabelText));
    CopyString(form->designation, DeviceText(device, device->DesignationText));
    CopyString(form->package, DeviceText(device, device->PackageText));
    CopyString(form->busData, DeviceText(device, device->BusDataText));
    CopyString(form->parameters, DeviceText(device, device->ParametersText));
    CopyString(form->description, DeviceText(device, device->DescriptionText));
    CopyString(form->spiceData, DeviceText(device, device->SpiceDataText));
    FormatSpicePrefix(device->SpiceLetter, (device->Status & kStatusChosenWithX) != 0, form->spicePrefix,
                      sizeof form->spicePrefix);
    CopyString(form->autoPrefix, device->Prefix);
}

bool CheckDeviceDataForm(DeviceDataForm* form, const ObjList* device, DeviceDataProblem* problem)
{
    // The fields are trimmed in place, so they stay trimmed even if the form is then refused.
    for (char* t : {form->label, form->designation, form->package, form->autoPrefix, form->spicePrefix,
                    form->busData, form->parameters, form->spiceData, form->description})
        TrimSpaces(t);
    if (form->busData[0] && CheckBusData(form->busData, device, form->busData, sizeof form->busData, problem))
        return false;
    if (form->designation[0] && !IsLetter(form->designation[0]))
        return !Refuse(problem, IDS_FIRST_CHARACTER_LETTER, IDC_DEVDATA_DESIGNATION);
    // Many shipped entries (Ground among them) have no prefix: an empty one
    // stands.
    if (form->autoPrefix[0] && !IsLetter(form->autoPrefix[0]))
        return !Refuse(problem, IDS_FIRST_CHARACTER_LETTER, IDC_DEVDATA_AUTO_PREFIX);
    // 'A' is not a letter CheckLabelValue tests, so without SPICE data the label may be any text.
    char letter = 'A';
    if (form->spiceData[0]) {
        if (!IsLetter(form->spicePrefix[0]))
            return !Refuse(problem, IDS_FIRST_CHARACTER_LETTER, IDC_DEVDATA_SPICE_PREFIX);
        letter = form->spicePrefix[0];
    }
    for (const char* p = form->designation; *p; ++p)
        if (!IsLetterOrDigit(*p)) return !Refuse(problem, IDS_ALPHANUMERIC_ONLY, IDC_DEVDATA_DESIGNATION);
    if (const int id = CheckLabelValue(letter, form->spiceData, form->label))
        return !Refuse(problem, id, IDC_DEVDATA_LABEL);
    return true;
}

void StoreDeviceDataForm(ObjList* device, const DeviceDataForm& form)
{
    // Comes first because the tests of LabelText, DesignationText and DescriptionText below must
    // see the new texts.
    SetDeviceStrings(device, form.label, form.designation, form.package, form.busData, form.spiceData, nullptr,
                     form.parameters, form.description);
    uint32_t flags = device->Flags;
    // The form shows a hidden name's box as unchecked whatever the flag is, so the box must not be
    // stored back.
    if (!form.nameHidden) SetFlagBit(form.nameBox, 1, &flags, kFlagNameShown);
    const bool hasLabel = device->LabelText != 0;
    SetFlagBit(form.labelBox, hasLabel, &flags, kFlagLabelShown);
    SetFlagBit(form.designationBox, device->DesignationText != 0, &flags, kFlagDesignationShown);
    SetFlagBit(form.descriptionBox, device->DescriptionText != 0, &flags, kFlagDescriptionShown);
    SetFlagBit(form.analogBox, 1, &flags, kFlagAnalog);
    SetFlagBit(form.digitalBox, 1, &flags, kFlagDigital);
    SetFlagBit(form.excludePcbBox, 1, &flags, kFlagExcludeFromPcb);
    SetFlagBit(form.excludePartsBox, 1, &flags, kFlagExcludeFromParts);
    // SetFlagBit leaves the label bit alone for an indeterminate box, so it is cleared here.
    // Without a label the state does not count, and the as-name flag is dropped in the other
    // branch.
    if (hasLabel && form.labelBox == kBoxIndeterminate) {
        flags &= ~kFlagLabelShown;
        flags |= kFlagLabelAsName | kFlagNameShown;
    } else {
        flags &= ~kFlagLabelAsName;
    }
    device->Flags = flags;
    bool subcircuit = false;
    // An empty prefix stores a zero letter and clears the subcircuit status.
    ParseSpicePrefix(form.spicePrefix, &device->SpiceLetter, &subcircuit);
    if (subcircuit) device->Status |= kStatusChosenWithX;
    else device->Status &= ~kStatusChosenWithX;
    char prefix[5] = {};
    // Text that does not start with a letter is stored as an empty prefix.
    if (IsLetter(form.autoPrefix[0])) CopyString(prefix, form.autoPrefix);
    CopyString(device->Prefix, prefix);
}
