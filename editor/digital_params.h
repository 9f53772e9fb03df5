// The timing and level choices of digital devices in the analog run: a
// "{mntymx=\"...\"}" clause of the device's Parameters text holding the
// minimum or maximum selection of six groups of figures and optional level
// values. The dialog edits the clause of every selected digital device at
// once; a group or value the devices disagree on shows as Default and
// keeps each device's own.
#pragma once
#include <cstddef>
#include <string>

struct ObjList;

constexpr int kDigitalGroupCount = 6, kDigitalValueCount = 7;
// Selections as the dialog shows them (radio base id + selection).
enum DigitalSelection { kSelectDefault = 0, kSelectMin = 1, kSelectTyp = 2, kSelectMax = 3 };
// The group keywords tp, tt, ld, drv, i, user and the value keywords GND,
// PWR, VOL, VOH, VIL, VIH, WARN, in the order the clause lists them.
extern const char* const kDigitalGroupKeywords[kDigitalGroupCount];
extern const char* const kDigitalValueKeywords[kDigitalValueCount];
constexpr int kDigitalWarnValue = kDigitalValueCount - 1;
// Room of a value field's text; the word that keeps each device's own.
constexpr int kDigitalValueTextSize = 16;
constexpr const char* kKeepOwnValue = "default";

// A device takes part when it is shown, not deleted, and its Parameters
// text has the word "digital" after its first character.
bool IsDigitalDevice(const ObjList* device);
// The device's Parameters text from its first '{' on ("" without one).
const char* DigitalClause(const ObjList* device);

// Folds one device's selection of a group into the running one (below 0:
// no device yet; 0 once two devices disagree).
void GetMinTypMaxSel(const char* keyword, const char* text, int* selection);
// Folds one device's value into the running value text (kDigitalValueTextSize
// bytes): the first device sets it, a later one that differs makes it
// "default".
void GetDigitalParamValue(const char* keyword, const char* text, char* value, bool first);

// Append a group's item, or a value item from a field's text, to a clause;
// Default and "default" take the device's own setting from its text.
void AppendDigitalParamInt(int selection, const char* keyword, const char* deviceText, std::string* clause);
void AppendDigitalParamText(const char* field, const char* keyword, const char* deviceText, std::string* clause,
                            bool integer);

// What the dialog shows and what OK takes.
struct DigitalParamsChoice {
    int groups[kDigitalGroupCount];
    char values[kDigitalValueCount][kDigitalValueTextSize];
};

// The selected digital devices folded into one choice; false when there is
// none.
bool ReadDigitalParams(DigitalParamsChoice* choice);
// The device's new Parameters text for the choice.
std::string DigitalParamsText(const ObjList* device, const DigitalParamsChoice& choice);
// Rewrites the clause of every selected digital device. A text that would
// pass the longest Parameters text is left as it was, and the first such
// device's designation goes into `kept` (empty when none). The number of
// devices changed.
int ApplyDigitalParams(const DigitalParamsChoice& choice, char* kept, size_t keptSize);
