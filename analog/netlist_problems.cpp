// What a netlist can find wrong with a device's SPICE data, the selection
// that shows the user which devices, and the report about it.
#include <cctype>
#include <cstdint>

#include "analog/netlist_state.h"
#include "analog/netlist_writer.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

struct ProblemLine {
    uint32_t bit;
    int stringId;
};

// The global problems that stand before the heading, in this order.
constexpr ProblemLine kGlobalLines[] = {
    {kProblemModelFile, IDS_PROBLEM_MODEL_FILE},
    {kProblemModelList, IDS_PROBLEM_TOO_MANY_MODELS},
    {kProblemAcSource, IDS_PROBLEM_NO_AC_SOURCE},
    {kProblemDcSource, IDS_PROBLEM_BAD_DC_SOURCE},
};

// The lines under the heading, by ascending bit.
constexpr ProblemLine kDeviceLines[] = {
    {kProblemSpiceData, IDS_PROBLEM_SPICE_DATA},
    {kProblemBusData, IDS_PROBLEM_BUS_DATA},
    {kProblemLabel, IDS_PROBLEM_LABEL},
    {kProblemDesignation, IDS_PROBLEM_DESIGNATION},
    {kProblemPackage, IDS_PROBLEM_PACKAGE},
    {kProblemCommand, IDS_PROBLEM_PIN_NUMBERS},
    {kProblemNameAndLabel, IDS_PROBLEM_NAME_AND_LABEL},
    {kProblemNodeIndex, IDS_PROBLEM_SPICE_INDEX},
    {kProblemModels, IDS_PROBLEM_MODELS},
    {kProblemSubcircuits, IDS_PROBLEM_SUBCIRCUITS},
    {kProblemValue, IDS_PROBLEM_VALUE},
    {kProblemDescription, IDS_PROBLEM_DESCRIPTION},
};

void AppendId(char* buffer, size_t size, int id)
{
    char text[256];
    LoadStringText(id, text, sizeof text);
    AppendString(buffer, size, text);
}

// The cast matters because toupper is undefined for negative char values other than EOF.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

// Walks the '%' markers of the SPICE data and collects the problem bits they raise. It only reads
// the device; adding the bits to a report mask is left to the caller.
uint32_t CheckDeviceSpiceData(ObjList* device, int)
{
    if (!device || (device->Flags & kFlagDeleted) || device == OpenMacro) return 0;
    const char* spice = device->Strings ? DeviceText(device, device->SpiceDataText) : "";
    // A device without Strings counts as having empty SPICE data, which is a problem for every
    // kind except power.
    if (!spice[0]) return device->Kind == kKindPower ? 0 : kProblemSpiceData;
    uint32_t bits = 0;
    bool needsLabel = false, needsValue = false;
    const int pins = PinsWithDirection(device->Lib);
    for (const char* p = spice; *p; ++p) {
        // A '%' at the very end is ignored, which also keeps the step below from moving past the
        // terminator.
        if (*p != '%' || !p[1]) continue;
        // Moves onto the marker character, so "%%" is taken as one pair and its second '%' starts
        // no marker.
        const char c = Upper(*++p);
        if (c == 'L' || c == 'M' || c == 'S') needsLabel = true;
        if (c == 'V') needsValue = true;
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        long n = 0;
        // Each pass adds the digit at p while another follows, and the line after the loop adds
        // the last one: "%12" gives 1, then 12. Growth stops once n reaches 100000, so long digit
        // runs cannot overflow.
        while (std::isdigit(static_cast<unsigned char>(p[1]))) {
            if (n < 100000) n = n * 10 + (*p - '0');
            ++p;
        }
        if (n < 100000) n = n * 10 + (*p - '0');
        // Pins count from 1. On a three-pin device "%4" is a problem but "%4B" is not, since a 'B'
        // marker may go beyond the symbol's pins; 0 is a problem either way.
        if (n == 0 || (n > pins && Upper(p[1]) != 'B')) bits |= kProblemNodeIndex;
    }
    // Label and value markers read the same Label-Value text. When it is empty and both kinds
    // occur, only the label problem is reported.
    if ((needsLabel || needsValue) && !GetLabelValue(device)[0])
        bits |= needsLabel ? kProblemLabel : kProblemValue;
    return bits;
}

void FormatNetlistProblems(char* buffer, size_t size, uint32_t mask, int headingId, int trailerId)
{
    if (size == 0) return;
    buffer[0] = '\0';
    for (const ProblemLine& line : kGlobalLines) {
        if (!(mask & line.bit)) continue;
        AppendId(buffer, size, line.stringId);
        // Clearing the bit in the local mask leaves only what belongs under the heading.
        mask &= ~line.bit;
    }
    // With global problems alone the report ends here, without heading or trailer.
    if (mask == 0) return;
    AppendId(buffer, size, headingId);
    for (const ProblemLine& line : kDeviceLines)
        if (mask & line.bit) AppendId(buffer, size, line.stringId);
    if (trailerId) AppendId(buffer, size, trailerId);
}

void SelectDeviceOrOwner(ObjList* device)
{
    if (!device || !OLHead) return;
    // Level -1 marks a hidden member, which cannot be shown itself.
    if (device->Level != -1) {
        ModelNotices.SelectDeviceAt(device);
        return;
    }
    // A hidden member is shown by its macro: the last visible device in
    // front of it with the same instance id.
    ObjList* owner = nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead && d != device; d = d->Next)
        if (d->Level != -1 && d->MacroId == device->MacroId) owner = d;
    // Nothing is selected when no visible device in front shares the instance id.
    if (owner) ModelNotices.SelectDeviceAt(owner);
}
