/*
 * Follows a user's decompression model from text file to dive profile. DATA_DECK_NAME.txt is a
 * pointer whose first line names the model file beside it; the model's rows are parsed into
 * constants, stored in the custom rows of a method, and copied over its working rows when a
 * profile is opened. The plain tests call the parsing functions on strings, while the fixture
 * tests write real files and look at the global state left behind. A refused model must leave
 * method 9 unchanged at every stage.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DecoModelFile.h"
#include "profile/methods/DecoModelText.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;

namespace {

// The same text serves as file name on disk, as identifier inside the model and as content of the
// pointer. The parser also accepts the identifier without its extension, as the refused cases show
// by getting BadData and not NoIdentifier.
constexpr const char* kModel = "DATA_DECK_004.txt";

// Eight compartments after comments, a line before the identifier and the identifier.
std::string EightRows() {
    std::string text = "# user model\r\nwritten by hand\r\nDATA_DECK_004.txt\r\n";
    // Fields are half-time in minutes, a and b. Half-times run from 5 to 40 while a and b stay the
    // same, so every row has the same M0 and DM and only the half-time and k tell rows apart.
    for (int c = 0; c < 8; ++c)
        text += std::to_string(5 * (c + 1)) + "\t1.2599\t0.5050\r\n";
    return text + "DATA_END\r\n";
}

std::vector<std::string> Texts(const CollectedFindings& found) {
    std::vector<std::string> texts;
    for (const Finding& f : found.Findings())
        texts.push_back(f.Text.En);
    return texts;
}

class DecoModelFile : public PelagorTest {
protected:
    // The data folder is where ReadDecoModelFile looks for the pointer and the model. Its name
    // holds a space, so such paths are exercised too.
    void SetUp() override {
        PelagorTest::SetUp();
        folder = Scratch("Cartella dati");
        vcl::ForceDirectories(folder);
        shared::State().ProgramPaths.DataFolder = folder;
    }
    // The model is written under the name in kModel whatever the pointer says, so a pointer to
    // another name leads to a file that does not exist.
    void Files(const std::string& pointer, const std::string& model) {
        WriteText(folder + "/DATA_DECK_NAME.txt", pointer);
        WriteText(folder + "/" + kModel, model);
    }
    // Returns a reference, so a test can plant an old path and see whether a read clears it.
    std::string& Path() { return profile::State().Main.CustomModelPath; }
    std::string folder;
};

// What the custom model may change of a method.
struct Method9 {
    std::int16_t count;
    std::array<float, CompartmentCapacity> halfTime, k, m0, dm, customHalfTime, customK, customM0, customDM;
    // Copies the arrays, so the snapshot stays put when the table changes later. The values must
    // be listed in the order of the members: all eight arrays have one type, and a swapped pair
    // would still compile.
    static Method9 Now() {
        const DecoMethodTableData& t = DecoMethodTable;
        return {t.CompartmentCount[9], t.HalfTime[9], t.K[9],        t.M0[9],      t.DM[9],
                t.CustomHalfTime[9],   t.CustomK[9],  t.CustomM0[9], t.CustomDM[9]};
    }
    // Compares the count and every array element exactly, including compartments beyond the count.
    // A field added to what a model may change must be added to this struct, or changes to it go
    // unnoticed.
    bool operator==(const Method9&) const = default;
};

}  // namespace

TEST(DecoModelText, RowsAfterTheIdentifierGiveTheDerivedConstants) {
    std::string text = EightRows();
    // Data after DATA_END, a blank line, a comment, a repeated identifier, a "," mark and a fourth field.
    text += "\r\n# more\r\nDATA_DECK_004.txt\r\n100\t0,5\t0,9\textra\r\n";
    // Eight rows, the one with 100 and these ten make 19, but the count stops at 16. The last
    // three are dropped without an error, and DATA_END does not end the reading.
    for (int c = 0; c < 10; ++c)
        text += "200\t0.3\t0.95\r\n";
    const DecoModelValues v = ParseDecoModel(text, kModel);
    ASSERT_EQ(v.Problem, DecoModelProblem::None);
    EXPECT_EQ(v.Count, 16);
    EXPECT_EQ(v.HalfTime[0], 5);
    // k is per second: ln 2 / (5 x 60) = 0.00231049.
    EXPECT_FLOAT_EQ(v.K[0], 0.0023104907f);
    EXPECT_FLOAT_EQ(v.DM[0], 1.980198f);
    // M0 is a x 1.0197187 + 1.033 / b, here 1.28474 + 2.04554 = 3.33029, and DM is 1 / b.
    EXPECT_FLOAT_EQ(v.M0[0], 3.3302882f);
    EXPECT_EQ(v.HalfTime[7], 40);
    EXPECT_EQ(v.HalfTime[8], 100);
    EXPECT_FLOAT_EQ(v.DM[8], 1 / 0.9f);
    EXPECT_FLOAT_EQ(v.M0[8], 0.5f * 1.019718726868986f + 1.033f / 0.9f);
    EXPECT_EQ(v.HalfTime[15], 200);
}

TEST(DecoModelText, AModelWithoutIdentifierOrWithUnusableRowsIsRefused) {
    const struct {
        const char* name;
        std::string text;
        DecoModelProblem problem;
    } cases[] = {
        {"no identifier", "5\t1.2\t0.5\r\n", DecoModelProblem::NoIdentifier},
        {"identifier only in a comment", "#DATA_DECK_004.txt\r\n5\t1.2\t0.5\r\n", DecoModelProblem::NoIdentifier},
        {"b of zero", "DATA_DECK_004\r\n5\t1.2\t0.5\r\n5\t1.2\t0\r\n", DecoModelProblem::BadData},
        {"half-time of zero", "DATA_DECK_004\r\n0\t1.2\t0.5\r\n", DecoModelProblem::BadData},
        {"two fields", "DATA_DECK_004\r\n5\t1.2\r\n", DecoModelProblem::BadData},
        {"not a number", "DATA_DECK_004\r\n5\tabc\t0.5\r\n", DecoModelProblem::BadData},
        {"no data row", "DATA_DECK_004\r\nDATA_END\r\n", DecoModelProblem::BadData},
        {"b too small to invert", "DATA_DECK_004\r\n5\t1.2\t1e-45\r\n", DecoModelProblem::BadData},
    };
    // One bad row refuses the whole model, even after a good one. The b of 1e-45 is above zero,
    // but its inverse is beyond the float range, so a test for zero alone would let an infinite DM
    // through.
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecoModel(c.text, kModel).Problem, c.problem) << c.name;
}

TEST(DecoModelText, ThePointerNamesAFileBesideItOnly) {
    const struct {
        std::string pointer;
        std::string name;
        bool refused;
    } cases[] = {
        {"DATA_DECK_004.txt\r\nnotes", "DATA_DECK_004.txt", false},
        {"", "", false},
        {"\r\nDATA_DECK_004.txt", "", false},
        {"../DATA_DECK_004.txt", "", true},
        {"sub/DATA_DECK_004.txt", "", true},
        {"..\\DATA_DECK_004.txt", "", true},
        {"C:DATA_DECK_004.txt", "", true},
        {"..", "", true},
        {"/etc/passwd", "", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so the function has to set the flag in
        // both outcomes. An empty name without refusal means that no model is wanted, while a
        // refusal is later reported to the user.
        bool refused = !c.refused;
        EXPECT_EQ(DecoModelFileName(c.pointer, refused), c.name) << c.pointer;
        EXPECT_EQ(refused, c.refused) << c.pointer;
    }
}

TEST_F(DecoModelFile, AModelFillsTheCustomRowsAndTheCount) {
    Files(std::string(kModel) + "\r\n", EightRows());
    CollectedFindings found;
    ReadDecoModelFile(9);
    EXPECT_TRUE(found.Findings().empty());
    EXPECT_EQ(Path(), folder + "/" + kModel);
    // Reading a model already changes the count, which has no custom copy of its own; the
    // half-times and constants go to the custom rows first.
    EXPECT_EQ(DecoMethodTable.CompartmentCount[9], 8);
    EXPECT_EQ(DecoMethodTable.CustomHalfTime[9][7], 40);
    EXPECT_FLOAT_EQ(DecoMethodTable.CustomK[9][0], 0.0023104907f);
    EXPECT_FLOAT_EQ(DecoMethodTable.CustomDM[9][3], 1.980198f);
    EXPECT_FLOAT_EQ(DecoMethodTable.CustomM0[9][3], 3.3302882f);
}

TEST_F(DecoModelFile, ARefusedOrMissingModelLeavesTheMethodAsItWas) {
    const struct {
        const char* name;
        std::string pointer;  // "-": no pointer file
        std::string model;
        std::vector<std::string> messages;
    } cases[] = {
        {"no pointer", "-", EightRows(), {}},
        {"an empty pointer", "", EightRows(), {}},
        {"a model that is not there", "DATA_DECK_009.txt\r\n", EightRows(), {}},
        {"a folder part",
         "../DATA_DECK_004.txt\r\n",
         EightRows(),
         {"File DATA_DECK_NAME.txt: the model file must be named without a folder."}},
        {"no identifier",
         std::string(kModel),
         "5\t1.2\t0.5\r\n",
         {"File DATA_DECK_004.txt sintax error.\nFile identifier is not file name."}},
        {"b of zero",
         std::string(kModel),
         "DATA_DECK_004.txt\r\n5\t1.2\t0.5\r\n10\t1\t0\r\n",
         {"File DATA_DECK_004.txt sintax error.\nComputation impossible."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the pointer of the previous case. Files always writes a new one, so the case
        // marked "-" has to delete it again.
        vcl::DeleteFile(folder + "/DATA_DECK_NAME.txt");
        Files(c.pointer, c.model);
        if (c.pointer == "-")
            vcl::DeleteFile(folder + "/DATA_DECK_NAME.txt");
        // An old path must be cleared even when there is no pointer at all; otherwise it would
        // look as if a model were loaded.
        Path() = "earlier";
        const Method9 before = Method9::Now();
        CollectedFindings found;
        ReadDecoModelFile(9);
        EXPECT_EQ(Texts(found), c.messages);
        EXPECT_EQ(Path(), "");
        // In the last case the first row is valid and the second is not, so storing rows while
        // parsing would show up here.
        EXPECT_TRUE(Method9::Now() == before);
    }
}

// The opening of a profile copies a loaded model over method 9 and names it in the caption; a refused one
// leaves method 9 as an opening without a model does.
TEST_F(DecoModelFile, TheOpeningOfAProfileAppliesOnlyALoadedModel) {
    for (int m = 0; m < MethodCapacity; ++m)
        ConvertMValuesToAB(m);
    shared::State().DiagnosticMode = true;
    shared::State().OptionFlags.CustomMethodEnabled = true;
    shared::State().OptionFlags.CustomMethodIndex = 9;
    DecoMethodTable.MethodEnabled[9] = 1;
    const std::string gfs = Scratch("dive.gfs");
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::AirSquareDive(), gfs));

    (void)std::make_unique<Immersione>(gfs);
    // The baseline is taken after an opening without a model, not from the initial table, so that
    // anything an opening itself does to method 9 is not mistaken for an effect of the model. The
    // profile object is already destroyed; what counts is the global state it left.
    const Method9 plain = Method9::Now();
    ASSERT_EQ(plain.count, 16);

    Files(kModel, "DATA_DECK_004.txt\r\n5\t1.2\t0.5\r\n10\t1\t0\r\n");
    {
        // The collector lives only in this block, so it holds the findings of this one opening.
        CollectedFindings found;
        (void)std::make_unique<Immersione>(gfs);
        EXPECT_EQ(found.Findings().size(), 1u);
    }
    EXPECT_TRUE(Method9::Now() == plain);
    // The caption mark appears only with a loaded model, so it must be missing here and present
    // after the next opening.
    EXPECT_EQ(profile::State().Main.CaptionAppendix.find(" Pmrc16"), std::string::npos);

    Files(kModel, EightRows());
    (void)std::make_unique<Immersione>(gfs);
    EXPECT_EQ(DecoMethodTable.CompartmentCount[9], 8);
    EXPECT_EQ(DecoMethodTable.HalfTime[9][7], 40);
    EXPECT_FLOAT_EQ(DecoMethodTable.M0[9][0], 3.3302882f);
    // Only as many compartments as the model has are copied. The ninth, index 8, keeps its earlier
    // half-time, and the count of 8 keeps it out of use.
    EXPECT_EQ(DecoMethodTable.HalfTime[9][8], plain.halfTime[8]);
    EXPECT_NE(profile::State().Main.CaptionAppendix.find(" Pmrc16"), std::string::npos);
}
