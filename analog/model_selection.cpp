/*
 * Reduces a library entry or a selected device to the same four texts and derives from them the
 * SPICE letter, polarity and model name that pick a model file. GetDeviceModelKind stores letter
 * and polarity in the selection it is given. The file look-ups take name and letter from a
 * selected device when there is one, and otherwise the name from the shared ModelSelection and the
 * letter from the caller.
 */
#include "analog/model_selection.h"

#include <cctype>
#include <cstring>

#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// The texts a device and a library entry both carry.
struct ModelOwner {
    char spiceLetter;
    const char* spiceData;
    const char* parameters;
    const char* name;
};

bool FirstDeviceOwner(ModelOwner* owner)
{
    // SelectDeviceAt puts new nodes at the front of the list, so with several devices selected
    // this is the one added last.
    const ObjList* device = SelectedDevices ? static_cast<const ObjList*>(SelectedDevices->Item) : nullptr;
    if (!device) return false;
    owner->spiceLetter = device->SpiceLetter;
    owner->spiceData = device->SpiceDataText ? DeviceText(device, device->SpiceDataText) : "";
    owner->parameters = device->ParametersText ? DeviceText(device, device->ParametersText) : "";
    owner->name = device->Lib ? device->Lib->Name : device->Name;
    return true;
}

ModelOwner EntryOwner(const ObjLib* entry)
{
    return {entry->SpiceLetter, entry->SpiceDataText ? LibEntryText(entry, entry->SpiceDataText) : "",
            entry->ParametersText ? LibEntryText(entry, entry->ParametersText) : "", entry->Name};
}

bool HasModelMark(const char* spiceData)
{
    // At the last character p[1] is the terminator, so a lone '%' at the end of the text is no
    // mark.
    for (const char* p = spiceData; p && *p; ++p)
        if (p[0] == '%' && (p[1] == 'M' || p[1] == 'm')) return true;
    return false;
}

// The polarity of a SPICE letter: 0 for families with one, 'P' or 'N' by
// the letter's case for the others; -1 for a letter that takes no model.
int Polarity(char spiceLetter, const char* spiceData)
{
    switch (std::toupper(static_cast<unsigned char>(spiceLetter))) {
    case 'A': case 'D': case 'O': case 'S': case 'U': case 'W': case 'X':
        return 0;
    // Capacitors and resistors work without a model, so they count as modelled only when their
    // SPICE data carries "%M".
    case 'C': case 'R':
        return HasModelMark(spiceData) ? 0 : -1;
    case 'J': case 'M': case 'Q': case 'Z':
        // 'q' gives 'P' and 'Q' gives 'N'.
        return std::islower(static_cast<unsigned char>(spiceLetter)) ? 'P' : 'N';
    default:
        return -1;
    }
}

void ModelName(const ModelOwner& owner, char* name, size_t size)
{
    // The alias name wins; the owner's own name is used only when this leaves the buffer empty.
    ParseAliasClause(owner.parameters, name, size);
    if (name[0]) return;
    CopyString(name, size, owner.name);
    const size_t length = std::strlen(name);
    if (length && name[length - 1] == '~') name[length - 1] = '\0';
}

}  // namespace

int GetDeviceModelKind(const ObjLib* entry, ModelSelectionState* selection, char* name, size_t size,
                       char* letter)
{
    ModelOwner owner;
    if (entry) {
        owner = EntryOwner(entry);
    } else if (!FirstDeviceOwner(&owner)) {
        return IDS_MODEL_NOT_SELECTABLE;
    }
    const int polarity = Polarity(owner.spiceLetter, owner.spiceData);
    // Leaves before anything is stored, so selection, name and letter keep their former contents
    // on failure.
    if (polarity < 0) return IDS_MODEL_NOT_SELECTABLE;
    *letter = owner.spiceLetter;
    // Upper case drops the polarity that the letter's case carried, which is why polarity is
    // stored beside it.
    selection->letter = static_cast<char>(std::toupper(static_cast<unsigned char>(owner.spiceLetter)));
    selection->polarity = static_cast<char>(polarity);
    ModelName(owner, name, size);
    return 0;
}

LibraryFile OpenSelectedModelFile(LibraryCache& cache, UiHandle owner, char letter, char* name, size_t size)
{
    ModelOwner device;
    if (FirstDeviceOwner(&device)) {
        ModelName(device, name, size);
        // The device's letter replaces the one passed in, so letter and name come from the same
        // source.
        letter = device.spiceLetter;
    } else {
        CopyString(name, size, ModelSelection.SelectedModelName);
    }
    if (letter == 'X' || letter == 'x') return OpenSubcircuitFile(cache, owner, name);
    return OpenModelFile(cache, owner, letter, name);
}

LibraryFile OpenDeviceModelFile(LibraryCache& cache, UiHandle owner, char* name, size_t size)
{
    return OpenSelectedModelFile(cache, owner, ModelSelection.letter, name, size);
}
