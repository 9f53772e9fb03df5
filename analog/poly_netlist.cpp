/*
 * Runs a netlist file through CopyModelText into a rewrite of the output file, which is finished
 * only when the copy had no file error and abandoned otherwise.
 */
#include "analog/poly_netlist.h"

#include <string>

#include "analog/model_copy.h"
#include "analog/model_files.h"
#include "analog/netlist_state.h"
#include "model/file_layer.h"

int ConvertPolyNetlist(const char* request)
{
    const std::string text = request ? request : "";
    const size_t tab = text.find('\t');
    if (tab == std::string::npos || tab + 1 == text.size()) return 0;
    const std::string input = text.substr(0, tab), output = text.substr(tab + 1);
    // The input is read whole first, so the output may replace it.
    LibraryCache cache;
    LibraryFile file{cache.Load(input), 0};
    if (!file.IsOpen()) return -1;
    FileRewrite rewrite;
    if (BeginRewrite(&rewrite, output.c_str()) != kFileOk) return -2;
    // CopyModelText expects the first line already read, which also shows up an empty input before
    // anything is copied.
    std::string first;
    if (!file.ReadLine(&first)) {
        AbandonRewrite(&rewrite);
        return -3;
    }
    NetlistState state;
    state.file = rewrite.refNum;
    const uint32_t problems = CopyModelText(file, state, "?", first, nullptr, nullptr, nullptr, nullptr);
    // A file error outranks reported problems: those still finish the file and give -4.
    if (state.fileError) {
        AbandonRewrite(&rewrite);
        return -2;
    }
    if (FinishRewrite(&rewrite) != kFileOk) return -2;
    return problems ? -4 : 1;
}
