// The model files the program ships: each is sound, lists without a
// message, and rewriting any entry with its own lines, or saving any
// subcircuit's text unchanged, leaves the file byte for byte as it was.
#include "analog/analog_state.h"
#include "analog/model_files.h"
#include "analog/model_list.h"
#include "analog/model_rewrite.h"
#include "analog/subcircuit_text.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The entry's own lines: its '*' comment, its line and what belongs to it.
std::string OwnLines(const LibraryText& text, const std::string& bytes, size_t entry)
{
    const bool commented = entry > 0 && !text.lines[entry - 1].empty() && text.lines[entry - 1][0] == '*';
    size_t end = entry + 1;
    const bool subcircuit = StrNICmp(text.lines[entry].c_str(), ".SUBCKT", 7) != 0;
    for (int depth = 1; subcircuit && end < text.lines.size() && depth > 0; ++end) {
        if (StrNICmp(text.lines[end].c_str(), ".SUBCKT", 7)) ++depth;
        if (StrNICmp(text.lines[end].c_str(), ".ENDS", 5)) --depth;
    }
    while (!subcircuit && end < text.lines.size() && !text.lines[end].empty() && text.lines[end][0] == '+') ++end;
    const size_t begin = commented ? entry - 1 : entry;
    return bytes.substr(text.starts[begin], text.starts[end] - text.starts[begin]);
}

TEST(ShippedModels, EveryEntryRewritesToTheSameBytes)
{
    ScriptedSeam& seam = InstallScriptedSeam();
    const std::string dir = MakeScratchDir();
    int files = 0, entries = 0;
    for (const fs::directory_entry& item : fs::directory_iterator(fs::path(FQ_SOURCE_DIR) / "library" / "models")) {
        const std::string original = ReadBytes(item.path().string());
        const std::string copy = ScratchPath(dir, item.path().filename().string());
        WriteBytes(copy, original);
        LibraryText text;
        ReadLibraryText(original, &text);
        EXPECT_EQ(0, FindModelFileFault(text).fault) << copy;
        ModelListRows rows;
        const bool subcircuits = item.path().extension() == ".SUB";
        EXPECT_TRUE(ListModelEntries(text, subcircuits ? 'X' : item.path().filename().string()[0], 0, &rows));
        DefaultModelName.clear();
        for (const auto& entry : text.entries) {
            // A model of a subcircuit's own is part of the subcircuit.
            if (TopLevelEntry(text, entry.first) != entry.second) continue;
            const std::string own = OwnLines(text, original, entry.second);
            EXPECT_EQ(0, ReplaceModelInLibrary(nullptr, entry.first.c_str(), own.c_str(), 'D', copy.c_str()))
                << copy << " " << entry.first;
            EXPECT_EQ(original, ReadBytes(copy)) << copy << " " << entry.first;
            ++entries;
            if (!subcircuits || entry.first[0] != 'X') continue;
            CopyString(SubcircuitFilePath, ScratchPath(dir, "*.SUB").c_str());
            ModelSelection = {0, 'X', ""};
            CopyString(ModelSelection.SelectedModelName, item.path().stem().string().c_str());
            // The file is picked by the model's name: entries named as
            // their file open here.
            if (entry.first.substr(1) != ModelSelection.SelectedModelName) continue;
            std::string shown, from;
            EXPECT_EQ(0, LoadSubcircuitText(nullptr, &shown, &from)) << copy;
            EXPECT_EQ(0, SaveSubcircuitText(nullptr, shown, shown, from, 'X'));
            EXPECT_EQ(original, ReadBytes(copy));
        }
        ++files;
    }
    EXPECT_GT(files, 20);
    EXPECT_GT(entries, 50);
    EXPECT_TRUE(seam.CallsOf(SeamCall::kMessageBox).empty());
}

}  // namespace
