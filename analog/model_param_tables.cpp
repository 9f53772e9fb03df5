/*
 * Looks up the string table ids of a model letter in a fixed table, both ends inclusive.
 */
#include "analog/model_param_tables.h"

namespace {

struct ModelFamilyRows {
    char letter;
    int first, last;
};

constexpr ModelFamilyRows kModelFamilies[] = {
    {'C', 6410, 6414}, {'D', 6000, 6015}, {'J', 6070, 6084}, {'M', 6090, 6132},
    {'O', 6350, 6362}, {'Q', 6020, 6061}, {'R', 6420, 6426}, {'S', 6330, 6334},
    {'U', 6380, 6386}, {'W', 6340, 6344}, {'X', 6600, 6600}, {'Z', 6140, 6153},
};

}  // namespace

void ModelParamRange(char letter, int* first, int* last)
{
    *first = 0;
    *last = 0;
    // The letter must match in case: 'D' gives 6000 and 6015, 'd' gives 0 and 0.
    for (const ModelFamilyRows& family : kModelFamilies) {
        if (family.letter != letter) continue;
        *first = family.first;
        *last = family.last;
        return;
    }
}
