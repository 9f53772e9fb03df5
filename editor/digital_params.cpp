/*
 * Folds the mntymx clauses of the selected digital devices into one choice, and writes a choice
 * back into each device's Parameters text. ReadDigitalParams walks the selection and merges every
 * group and value into a running result; ApplyDigitalParams walks it again, builds each new text
 * with DigitalParamsText and stores it when it differs and fits. Both work on the selection list
 * and a DigitalParamsChoice, which has to be filled before it is applied.
 */
#include "editor/digital_params.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

const char* const kDigitalGroupKeywords[kDigitalGroupCount] = {"tp", "tt", "ld", "drv", "i", "user"};
const char* const kDigitalValueKeywords[kDigitalValueCount] = {"GND", "PWR", "VOL", "VOH", "VIL", "VIH", "WARN"};

namespace {

constexpr const char* kClauseOpen = " {mntymx=\"";
constexpr const char* kClauseClose = "\"}";
constexpr int kIntegerLimit = 32767;

// Where the item of a keyword keeps its digit or number: past the keyword
// and its '='; -1 when the text has no such item. The '=' belongs to the
// search, so that "i" does not find the start of another word.
int ItemValueAt(const char* keyword, const char* text)
{
    char key[16];
    CopyString(key, keyword);
    AppendString(key, "=");
    const int at = FindWord(key, text);
    if (at < 0) return -1;
    const int place = at + static_cast<int>(std::strlen(key));
    // A text that ends right behind the '=' counts as having no item.
    return place < static_cast<int>(std::strlen(text)) ? place : -1;
}

// Starting from -1 takes the first-device path of GetMinTypMaxSel, so the result is 1, 2 or 3 and
// cannot be Default.
int OwnSelection(const char* keyword, const char* text)
{
    int selection = -1;
    GetMinTypMaxSel(keyword, text, &selection);
    return selection;
}

}  // namespace

bool IsDigitalDevice(const ObjList* device)
{
    if (!device || device->Level == -1 || (device->Flags & kFlagDeleted)) return false;
    const char* text = DeviceText(device, device->ParametersText);
    if (!text[0]) return false;
    // The scan starts at the second character so that p[-1] can be read. A match right behind a
    // letter or digit is passed over and the search goes on.
    for (const char* p = text + 1; *p; ++p) {
        const int at = FindWord("digital", p);
        if (at < 0) return false;
        p += at;
        if (!std::isalnum(static_cast<unsigned char>(p[-1]))) return true;
    }
    return false;
}

const char* DigitalClause(const ObjList* device)
{
    const char* text = DeviceText(device, device->ParametersText);
    const char* brace = std::strchr(text, '{');
    return brace ? brace : "";
}

void GetMinTypMaxSel(const char* keyword, const char* text, int* selection)
{
    // A missing item, or any digit other than 0 and 2, means typical.
    int s = kSelectTyp;
    const int at = ItemValueAt(keyword, text);
    if (at >= 0 && text[at] == '0') s = kSelectMin;
    else if (at >= 0 && text[at] == '2') s = kSelectMax;
    // Since s is 1 to 3, a running 0 can match no later device and stays: minimum, maximum,
    // maximum gives 1, 0, 0.
    if (*selection < 0) *selection = s;
    else if (*selection != s) *selection = kSelectDefault;
}

void GetDigitalParamValue(const char* keyword, const char* text, char* value, bool first)
{
    char t[kEngTextSize] = "";
    const int at = ItemValueAt(keyword, text);
    // Values are compared as formatted text, so two spellings that format alike agree. A missing
    // item gives "", which differs from any number.
    if (at >= 0) FormatEngValue(static_cast<float>(ParseEngValue(text + at)), t, 1);
    if (first) CopyString(value, kDigitalValueTextSize, t);
    else if (std::strcmp(value, t) != 0) CopyString(value, kDigitalValueTextSize, kKeepOwnValue);
}

void AppendDigitalParamInt(int selection, const char* keyword, const char* deviceText, std::string* clause)
{
    const int s = selection == kSelectDefault ? OwnSelection(keyword, deviceText) : selection;
    // Typical writes no item, because a missing item is read back as typical.
    if (s != kSelectMin && s != kSelectMax) return;
    *clause += keyword;
    *clause += s == kSelectMin ? "=0 " : "=2 ";
}

void AppendDigitalParamText(const char* field, const char* keyword, const char* deviceText, std::string* clause,
                            bool integer)
{
    char text[kDigitalValueTextSize];
    CopyString(text, field);
    TrimSpaces(text);
    // Passing true makes the device's own value overwrite the word "default" instead of being
    // compared with it.
    if (std::strcmp(text, kKeepOwnValue) == 0) GetDigitalParamValue(keyword, deviceText, text, true);
    if (!text[0]) return;
    double value = ParseEngValue(text);
    // Clamped first, then cut towards zero: 40000 becomes 32767 and 2.9 becomes 2.
    if (integer) value = value > kIntegerLimit ? kIntegerLimit : value < -kIntegerLimit ? -kIntegerLimit : std::trunc(value);
    char number[kEngTextSize];
    FormatG(static_cast<float>(value), number);
    *clause += keyword;
    *clause += '=';
    *clause += number;
    *clause += ' ';
}

bool ReadDigitalParams(DigitalParamsChoice* choice)
{
    bool first = true;
    // -1 marks a group without a device yet; the values need no such mark because `first` makes
    // the first device overwrite them.
    for (int g = 0; g < kDigitalGroupCount; ++g) choice->groups[g] = -1;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        const ObjList* d = static_cast<const ObjList*>(n->Item);
        if (!IsDigitalDevice(d)) continue;
        const char* clause = DigitalClause(d);
        for (int g = 0; g < kDigitalGroupCount; ++g) GetMinTypMaxSel(kDigitalGroupKeywords[g], clause, &choice->groups[g]);
        for (int v = 0; v < kDigitalValueCount; ++v)
            GetDigitalParamValue(kDigitalValueKeywords[v], clause, choice->values[v], first);
        first = false;
    }
    return !first;
}

std::string DigitalParamsText(const ObjList* device, const DigitalParamsChoice& choice)
{
    const char* parameters = DeviceText(device, device->ParametersText);
    const char* brace = std::strchr(parameters, '{');
    char before[kParametersTextMax + 1];
    CopyString(before, sizeof before, parameters);
    // When the brace lies beyond the buffer, the copy was already cut ahead of it and needs no
    // further cut.
    if (brace && brace - parameters < static_cast<long>(sizeof before)) before[brace - parameters] = '\0';
    TrimSpaces(before);
    const char* own = DigitalClause(device);
    std::string items;
    for (int g = 0; g < kDigitalGroupCount; ++g)
        AppendDigitalParamInt(choice.groups[g], kDigitalGroupKeywords[g], own, &items);
    for (int v = 0; v < kDigitalValueCount; ++v)
        AppendDigitalParamText(choice.values[v], kDigitalValueKeywords[v], own, &items, v == kDigitalWarnValue);
    std::string text = before;
    // With tp at minimum and ld at maximum, "digital" becomes: digital {mntymx="tp=0 ld=2 "}.
    // Without items the whole clause goes.
    if (!items.empty()) text += kClauseOpen + items + kClauseClose;
    return text;
}

int ApplyDigitalParams(const DigitalParamsChoice& choice, char* kept, size_t keptSize)
{
    int changed = 0;
    if (keptSize) kept[0] = '\0';
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        if (!IsDigitalDevice(d)) continue;
        const std::string text = DigitalParamsText(d, choice);
        if (text == DeviceText(d, d->ParametersText)) continue;
        // A refused device does not stop the loop; the others are still rewritten.
        if (text.size() >= static_cast<size_t>(kParametersTextMax)) {
            if (keptSize && !kept[0]) CopyString(kept, keptSize, DeviceText(d, d->DesignationText));
            continue;
        }
        SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, text.c_str(), nullptr);
        ++changed;
    }
    return changed;
}
