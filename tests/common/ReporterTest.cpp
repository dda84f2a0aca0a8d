#include <gtest/gtest.h>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class Reporting : public PelagorTest {};

// A bulk import reads many fields: every refusal is collected, in order, and no box opens (no dialog is
// scripted, so one would fail the test).
TEST_F(Reporting, CollectingReporterGetsEveryFindingOfABulkRead) {
    shared::State().Language.LanguageIndex = 1;
    CollectedFindings collected;
    const char* fields[] = {"12", "4a2", "", "x", "-7", "3,5"};
    int sum = 0;
    for (const char* field : fields)
        sum += TextToInt(field, "Depth");
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(TextToFloat("1;5"), 0.0f);
    EXPECT_EQ(TextToDouble("2?0"), 0.0);
    EXPECT_FALSE(CopyFileChecked(Scratch("missing.txt"), Scratch("copy.txt")));

    const auto& findings = collected.Findings();
    ASSERT_EQ(findings.size(), 6u);
    EXPECT_EQ(findings[0].Text, (Text3{"La stringa 4a2 non rappresenta un numero intero valido(>a<).\nDepth",
                                       "The character string 4a2 does not represent entire number valid(>a<).\nDepth",
                                       "La ligne 4a2 ne représente pas un entier valide(>a<).\nDepth"}));
    EXPECT_EQ(findings[1].Text.En, "The character string x does not represent entire number valid(>x<).\nDepth");
    EXPECT_EQ(findings[2].Text.En, "The character string 3,5 does not represent entire number valid(>,<).\nDepth");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(findings[i].Kind, FindingKind::RefusedInput) << i;
    EXPECT_EQ(findings[3].Text, (Text3{">1;5< it is not a valid float number", ">1;5< it is not a valid float number",
                                       ">1;5< it is not a valid float number"}));
    EXPECT_EQ(findings[4].Text.Fr, ">2?0< it is not a valid double number");
    EXPECT_EQ(findings[5].Kind, FindingKind::FailedOperation);
    EXPECT_EQ(findings[5].Text.It.rfind("Il file " + Scratch("missing.txt") + " è stato rimosso", 0), 0u);

    EXPECT_TRUE(modal::Records().empty());
    // Nothing shown, so the language slots were not touched either.
    EXPECT_EQ(shared::State().Language.LanguageSlots, (std::array<std::string, 3>{"trad0", "trad1", "trad2"}));
}

TEST_F(Reporting, ScopesNestAndTheBoxComesBackAfterThem) {
    {
        CollectedFindings outer;
        {
            CollectedFindings inner;
            TextToInt("a", "");
            EXPECT_EQ(inner.Findings().size(), 1u);
        }
        TextToInt("b", "");
        TextToInt("c", "");
        EXPECT_EQ(outer.Findings().size(), 2u);
    }
    EXPECT_TRUE(modal::Records().empty());

    // The default box: a three-language finding in the current language, through the slots as before.
    shared::State().Language.LanguageIndex = 2;
    modal::Answer(mrOk);
    EXPECT_EQ(TextToInt("d", "ctx"), 0);
    ASSERT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].text, "La ligne d ne représente pas un entier valide(>d<).\nctx");
    EXPECT_EQ(modal::Records()[0].title, "Information");
    EXPECT_EQ(shared::State().Language.LanguageSlots[0],
              "La stringa d non rappresenta un numero intero valido(>d<).\nctx");

    // A finding the same in every language is shown as it is and leaves the slots alone.
    modal::Answer(mrOk);
    TextToFloat("e1");
    EXPECT_EQ(modal::Records().back().text, ">e1< it is not a valid float number");
    EXPECT_EQ(shared::State().Language.LanguageSlots[0],
              "La stringa d non rappresenta un numero intero valido(>d<).\nctx");
}
