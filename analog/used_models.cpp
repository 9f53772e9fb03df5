/*
 * Keeps a comma-terminated list of unique entries in a caller's buffer, finding an entry or
 * appending it in one pass.
 */
#include "analog/used_models.h"

#include <cstring>

#include "analog/netlist_state.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"

int AddUsedModel(int capacity, char* list, const char* entry, int* index)
{
    const size_t entryLength = std::strlen(entry);
    int withParameters = 0;
    const char* at = list;
    while (*at) {
        const char* comma = std::strchr(at, ',');
        const size_t length = comma ? static_cast<size_t>(comma - at) : std::strlen(at);
        // Lengths are compared first, so "N1" does not match the start of "N12".
        if (length == entryLength && std::strncmp(at, entry, length) == 0) {
            if (index) *index = withParameters;
            return 0;
        }
        // In "A,B{x},C{y}," the entry C{y} gets index 1, as only B{x} before it ends in '}'.
        if (length > 0 && at[length - 1] == '}') ++withParameters;
        if (!comma) break;
        at = comma + 1;
    }
    const size_t used = std::strlen(list);
    // The 2 is for the comma and the terminator. A negative capacity is refused before the cast
    // would turn it into a huge size.
    if (capacity < 0 || used + entryLength + 2 > static_cast<size_t>(capacity)) {
        MessageBoxId(MainWindowUi, IDS_TOO_MANY_MODELS, kUiOk | kUiIconHand);
        return static_cast<int>(kProblemModelList);
    }
    std::memcpy(list + used, entry, entryLength);
    list[used + entryLength] = ',';
    list[used + entryLength + 1] = '\0';
    if (index) *index = withParameters;
    return 0;
}
