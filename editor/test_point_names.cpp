#include "editor/test_point_names.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <unordered_set>

#include "editor/copy_buffer.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

constexpr int kHighestTestPoint = 9999;

template <typename F>
void ForEachLooked(int mode, F f)
{
    if (OLHead)
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) f(d);
    ObjList* list = mode == 0 ? CopyBufDevices : PasteDeviceList;
    if (list)
        for (ObjList* d = list->Next; d != list; d = d->Next) f(d);
}

}  // namespace

int TestPointNumber(const ObjList* device)
{
    const char* text = device ? GetLabelValue(device) : "";
    if (!text || text[0] != 'T' || text[1] != 'P' || !text[2]) return 0;
    long n = 0;
    for (const char* c = text + 2; *c; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c))) return 0;
        n = n * 10 + (*c - '0');
        if (n > INT_MAX / 10) return 0;
    }
    return static_cast<int>(n);
}

void AssignTestPointName(int mode, ObjList* device)
{
    if (!device) return;
    int highest = 0;
    std::unordered_set<int> used;
    ForEachLooked(mode, [&](const ObjList* d) {
        if (d == device) return;
        const int n = TestPointNumber(d);
        used.insert(n);
        highest = n > highest ? n : highest;
    });
    int n = highest + 1;
    if (n > kHighestTestPoint)
        for (n = 1; used.count(n); ++n) {
        }
    char name[16];
    std::snprintf(name, sizeof name, "TP%d", n);
    SetDeviceStrings(device, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
