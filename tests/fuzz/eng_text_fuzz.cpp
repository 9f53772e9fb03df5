// Typed numbers and names come straight from the user's fields: whatever
// the text, parsing, formatting and the path and word helpers stay inside
// their buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/eng_numbers.h"
#include "model/path_helpers.h"
#include "model/text_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    const float value = static_cast<float>(ParseEngValue(text.c_str()));
    float parsed = 0.0f;
    ParseFloat(text.c_str(), &parsed);

    char out[kEngTextSize];
    for (char mode : {'\0', '\1', '\2', '\3', 'V', 'S'}) FormatEngValue(value, out, mode);
    FormatEngValueShort(value, out);
    FormatG(value, out);

    char path[300];
    ChangeExtension(text.c_str(), path, ".NET");
    DirectoryOf(text.c_str(), path);
    char small[8];
    ChangeExtension(text.c_str(), small, ".RAW");

    std::string copy = text;
    TrimSpaces(&copy[0]);
    StripExponentZeros(&copy[0]);
    FindWord("pkg", text.c_str());
    if (!text.empty()) FindWord(text.c_str(), "type:3 pkg:DIP8 alias:7400");
    return 0;
}
