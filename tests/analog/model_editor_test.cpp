/*
 * Opens models from library text in the editor's form, changes values and checks what a save would
 * write. A test first chooses the model through the global ModelSelection, then OpenModelEditor
 * fills the form or returns a refusal, EditModelParamValue changes a row, and AcceptModelEditor
 * answers with a message or a text to write. CommitModelEditorSave completes an accepted save.
 * SetUp clears the clause text and default name but not the selection, so a test must call Select
 * before it opens anything.
 */
#include "analog/model_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/model_param_tables.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

namespace fs = std::filesystem;

class ModelEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message boxes go to this scripted seam, which records them, so a test can check that
        // opening a model showed none.
        seam = &InstallScriptedSeam();
        dir = MakeScratchDir();
        ModelClauseText.clear();
        DefaultModelName.clear();
        ModelTextChanged = 0;
    }
    void Select(char polarity, char letter, const char* name)
    {
        ModelSelection.polarity = polarity;
        ModelSelection.letter = letter;
        CopyString(ModelSelection.SelectedModelName, name);
    }
    int Open(const std::string& fileText)
    {
        const std::string path = ScratchPath(dir, "TEST.MOD");
        WriteBytes(path, fileText);
        LibraryFile file;
        file.text = cache.Load(path);
        return OpenModelEditor(&form, cache, file, nullptr);
    }
    // The count covers the whole test, not just the last opening.
    size_t MessageCount() const { return seam->CallsOf(SeamCall::kMessageBox).size(); }
    ScriptedSeam* seam = nullptr;
    std::string dir;
    LibraryCache cache;
    ModelEditorForm form;
};

// The tilde ends the name of the default model and is not part of it. The second model runs over a
// continuation line, with VAF ahead of BF, to show that reading joins lines and that writing uses
// the table's order.
constexpr char kNpnFile[] =
    "* NPN models\r\n"
    "*\r\n"
    "* Generic NPN\r\n"
    ".MODEL QNPN~ NPN(IS=10f BF=100)\r\n"
    "* 2N3904 general-purpose NPN\r\n"
    ".MODEL Q2N3904 NPN(IS=6.734f XTI=3 VAF=74.03 BF=416.4\r\n"
    "+ CJC=3.638p TR=239.5n)\r\n";

TEST_F(ModelEditor, OpensTheRowsTitleAndDescription)
{
    Select('N', 'Q', "2N3904");
    DefaultModelName = "NPN";
    ASSERT_EQ(Open(kNpnFile), 0);
    EXPECT_EQ(form.title, "NPN Bipolar Junction Transistor Model Parameters");
    EXPECT_EQ(form.name, "2N3904");
    EXPECT_EQ(form.description, "2N3904 general-purpose NPN");
    EXPECT_EQ(MessageCount(), 0u);
    // XTI=3 is missing from the result because it is the usual SPICE default, and only values that
    // differ from the defaults are written.
    EXPECT_EQ(BuildModelText(form.list, form.first, form.last, false),
              "IS=6.734f BF=416.4 VAF=74.03 CJC=3.638p TR=239.5n ");

    // Nothing changed: nothing to write.
    EXPECT_FALSE(AcceptModelEditor(&form, "2N3904", "2N3904 general-purpose NPN").write);
    // BF 50 writes the model line with the new value and every other as read.
    ASSERT_EQ(EditModelParamValue(&form.list, 1, "50").changed, 1);
    // Blanks around the name are dropped. The entry is the letter Q joined to the name, and the
    // values come out on one line.
    const ModelEditorSave save = AcceptModelEditor(&form, " 2N3904 ", "2N3904 general-purpose NPN");
    ASSERT_TRUE(save.write);
    EXPECT_EQ(save.entry, "Q2N3904");
    EXPECT_EQ(save.text, "*2N3904 general-purpose NPN\n.MODEL Q2N3904 NPN(IS=6.734f BF=50 VAF=74.03 CJC=3.638p TR=239.5n)\n");
    CommitModelEditorSave(save);
    // A committed save leaves no model selected, so another opening needs a new selection.
    EXPECT_EQ(ModelSelection.letter, 0);
}

TEST_F(ModelEditor, TheDefaultModelAndNamesAreChecked)
{
    Select('P', 'Q', "NPN");
    DefaultModelName = "NPN";
    ASSERT_EQ(Open(kNpnFile), 0);
    EXPECT_EQ(form.title, "PNP Bipolar Junction Transistor Model Parameters");
    EXPECT_EQ(form.description, "");
    EXPECT_EQ(AcceptModelEditor(&form, "NPN", "").message, IDS_DEFAULT_MODEL_LOCKED);
    EXPECT_EQ(AcceptModelEditor(&form, "", "").message, IDS_MODEL_NAME_LENGTH);
    // These thirteen characters are too long for a name.
    EXPECT_EQ(AcceptModelEditor(&form, "ABCDEFGHIJKLM", "").message, IDS_MODEL_NAME_LENGTH);
    // Saved under another name the default's values make a new entry.
    const ModelEditorSave save = AcceptModelEditor(&form, "MYNPN", "Mine");
    ASSERT_TRUE(save.write);
    EXPECT_EQ(save.entry, "QMYNPN");
    EXPECT_EQ(save.text, "*Mine\n.MODEL QMYNPN PNP(IS=10f)\n");
}

TEST_F(ModelEditor, RefusalsAtOpening)
{
    Select('N', 'Q', "");
    EXPECT_EQ(Open(kNpnFile), IDS_MODEL_NOT_SELECTABLE);
    Select('N', 'Q', "2N2222");
    EXPECT_EQ(Open(kNpnFile), IDS_MODEL_NOT_FOUND);
    Select(0, 'X', "OPAMP");
    // OPAMP isn't in the file either, so this result shows that the letter's table is checked
    // before the search.
    EXPECT_EQ(Open(kNpnFile), kModelHasNoTable);
    Select(0, 'D', "1N4148");
    // A library file without text reports the same as a model that can't be found.
    EXPECT_EQ(OpenModelEditor(&form, cache, LibraryFile(), nullptr), IDS_MODEL_NOT_FOUND);
}

TEST_F(ModelEditor, AnAliasModelKeepsItsClauses)
{
    Select(0, 'U', "DLY20");
    ModelClauseText = "alias:DLY {TD=20n INV=1}";
    // The lines with "DLY:" declare the parameters as name, description and default. The last
    // comment line belongs to the model, and its alias clause carries the values in use.
    ASSERT_EQ(Open("*DLY: Delay Line\r\n"
                   "*DLY: TD:|Delay time [0,]|10n\r\n"
                   "*DLY: INV:|Inverted output [Y/N]|NO\r\n"
                   "*Slow one alias:DLY {TD=20n INV=1} pkg:DIP14\r\n"
                   ".PARAM ADLY20\r\n"),
              0);
    EXPECT_EQ(form.title, "Delay Line");
    EXPECT_EQ(AliasBaseName, "DLY");
    EXPECT_EQ(AliasRowCount, 3);
    // The alias clause is taken out of the description shown, and saving puts it back between the
    // same words.
    EXPECT_EQ(form.description, "Slow one pkg:DIP14");
    // Row 1 is INV. "N" equals its declared default NO, so the saved clause keeps only TD=20n.
    ASSERT_EQ(EditModelParamValue(&form.list, 1, "N").changed, 1);
    const ModelEditorSave save = AcceptModelEditor(&form, "DLY20", form.description.c_str());
    ASSERT_TRUE(save.write);
    EXPECT_EQ(save.entry, "ADLY20");
    EXPECT_EQ(save.text, "*Slow one alias:DLY {TD=20n} pkg:DIP14\n.PARAM ADLY20\n");
}

// Every model the program ships opens without a message, and what a save of
// it would write reads back to the same rows.
TEST_F(ModelEditor, EveryShippedModelOpensAndSavesWhatItRead)
{
    int opened = 0;
    for (const fs::directory_entry& item : fs::directory_iterator(std::string(FQ_TEST_DIST_DIR) + "/MODELS")) {
        LibraryFile file;
        file.text = cache.Load(item.path().string());
        ASSERT_TRUE(file.IsOpen()) << item.path();
        for (const std::string& line : file.text->lines) {
            // StrNICmp is true on a match, so this skips lines that are no model. The length check
            // leaves at least one character after the seven of ".MODEL ".
            if (line.size() < 8 || !StrNICmp(line.c_str(), ".MODEL ", 7)) continue;
            std::string name = line.substr(7, line.find_first_of(" ~(", 7) - 7);
            int first = 0, last = 0;
            ModelParamRange(name[0], &first, &last);
            // An empty range means that the letter has no parameter table, so the editor can't
            // open the model.
            if (last <= first) continue;
            SCOPED_TRACE(item.path().filename().string() + " " + name);
            // The polarity comes from the type word on the line. Types without one, such as
            // diodes, go in as N.
            Select(line.find(" PNP(") != std::string::npos || line.find(" PMOS(") != std::string::npos ||
                           line.find(" PJF(") != std::string::npos || line.find(" PMF(") != std::string::npos
                       ? 'P'
                       : 'N',
                   name[0], name.c_str() + 1);
            // The same file object serves all its models, so the search is set back to the top.
            file.next = 0;
            ASSERT_EQ(OpenModelEditor(&form, cache, file, nullptr), 0);
            EXPECT_EQ(MessageCount(), 0u);
            EXPECT_FALSE(AcceptModelEditor(&form, form.name.c_str(), form.description.c_str()).write);
            const std::string items = BuildModelText(form.list, form.first, form.last, false);
            ModelEditorForm again = form;
            // The copy already holds the values read. Filling the list anew resets them, so what
            // is compared below can only come from the written text.
            FillModelParamList(&again.list, form.first, form.last);
            ParseModelLine(&again.list, items.c_str(), form.last - form.first - 1, nullptr);
            ASSERT_EQ(again.list.rows.size(), form.list.rows.size());
            for (size_t i = 0; i < form.list.rows.size(); ++i)
                EXPECT_EQ(ParamRowValue(again.list.rows[i]), ParamRowValue(form.list.rows[i]));
            EXPECT_EQ(BuildModelText(again.list, form.first, form.last, false), items);
            ++opened;
        }
    }
    // Without this the test would also pass if the loop found no models.
    EXPECT_GT(opened, 30);
}

}  // namespace
