#pragma once
// The dive-centre declarations of a diver: the consent to the processing of his personal data (a copy that
// serves no dive centre) or the release for guided dives of one of the known dive centres. Both are lines of
// text filled with the diver's data, shown in the preview window for correction, saved as rich text and printed.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "research/closing/ClosingState.h"

namespace research {
class Subacqueo;
}

namespace printing {

// A dive centre whose release the program writes: its name (what DiveCentreName holds), the left part of the
// release's first heading line, and whether its text is set in "Times New Roman" (10 in the preview, 8 on paper)
// or keeps the preview's font.
struct KnownDiveCentre {
    std::string Name;
    std::string HeadingLeft;
    bool TimesFont = false;
};
// Entries A, B and C.
const std::array<KnownDiveCentre, 3>& KnownDiveCentres();

// The publisher's mailbox until the setting "PublisherMailbox" names one: a placeholder on the reserved example domain.
inline constexpr const char* kDefaultPublisherMailbox = "collaboratori@fondali.example";

// The addresses and names the legal texts give. The dive centre's name and the two mailboxes are values of the
// settings file.
struct DeclarationSettings {
    // Empty: the copy serves no dive centre and writes the consent declaration.
    std::string DiveCentreName;
    // On when the operator works for the research programme: on until the first activation reads the operator code.
    bool ResearchOperator = true;
    std::string KelAddress = "Via del Porto 1, 00100 Roma";
    std::string FederationAddress = "Piazza del Mare 2, 16100 Genova";
    std::string PublisherName = "Edizioni Fondali";
    std::string PublisherAddress = "Via delle Alghe 3, 57100 Livorno";
    // Where the diver asks for his data to be erased: the data centre's mailbox (the setting "DataCentreMailbox",
    // the one the closing sends to) and the publisher's ("PublisherMailbox").
    std::string DataCentreMailbox = research::kDefaultCentreMailAddress;
    std::string PublisherMailbox = kDefaultPublisherMailbox;
};
DeclarationSettings& Declarations();

// What a declaration is written from.
struct DeclarationInputs {
    std::array<std::string, 127> Fields{};  // the diver record's values
    bool ConsentGiven = true;
    int Age = 0;
    std::string ControllerName;
    std::string ControllerAddress;
    std::string SigningText;  // " Data dd-mm-yyyy Ora hh:nn"
};

// " Data " dd-mm-yyyy " Ora " hh:nn from a chosen date-time text yyyy-mm-dd hh-nn-ss.
std::string SigningDateTimeText(const std::string& chosen);

std::vector<std::string> BuildConsentDeclaration(const DeclarationInputs& in, const DeclarationSettings& settings);
// `entry`: 0, 1 or 2 for entries A, B and C of KnownDiveCentres.
std::vector<std::string> BuildGuidedDiveRelease(const DeclarationInputs& in, int entry);

// The preview's text font for a document.
enum class PreviewFont { ConsentTimesBold10, ReleaseTimes10, Unchanged };

// What the frame serves: the data controller's name and address, the date and time picker (gives the chosen
// date-time text), and the preview (shows the lines, lets the user correct them, saves them as rich text to
// `rtfPath`; false when the file was not written).
struct DeclarationHooks {
    std::function<std::array<std::string, 2>()> Controller;
    std::function<std::string()> PickSigningMoment;
    std::function<bool(const std::vector<std::string>& lines, PreviewFont font, bool smallOnPaper,
                       const std::string& rtfPath)>
        Preview;
};
DeclarationHooks& DeclarationWindows();

// The session window's "Moduli per i centri d'immersione" item on the loaded record of the current diver.
void PrintDiveCentreForms(const research::Subacqueo& diver);

}  // namespace printing
