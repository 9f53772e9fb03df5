#include "model/spice_model_type.h"

namespace {

struct ModelTypeEntry {
    char letter;  // case matters: D is a diode, d a zener
    const char* keyword;
    bool passive;    // only given when passives are included
    int rightShift;  // also applied when a passive's keyword is withheld
};

constexpr ModelTypeEntry kModelTypes[] = {
    {'A', "SIMCODE", false, 0}, {'C', "CAP", true, 28},    {'D', "DIODE", false, 14},  {'d', "ZENER", false, 14},
    {'J', "NJFET", false, 14},  {'j', "PJFET", false, 14}, {'M', "NMOS", false, 21},   {'m', "PMOS", false, 21},
    {'O', "LTRA", false, 21},   {'Q', "NPN", false, 28},   {'q', "PNP", false, 28},    {'R', "RESISTOR", true, 0},
    {'S', "SW", false, 35},     {'U', "URC", false, 28},   {'W', "CSW", false, 28},    {'Z', "NMESFET", false, 0},
    {'z', "PMESFET", false, 0},
};

}  // namespace

const char* SpiceModelType(char letter, Rect32* rect, int includePassives)
{
    for (const ModelTypeEntry& entry : kModelTypes) {
        if (entry.letter != letter) continue;
        if (rect) rect->right -= entry.rightShift;
        if (entry.passive && !includePassives) return nullptr;
        return entry.keyword;
    }
    return nullptr;
}
