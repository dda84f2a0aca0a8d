/*
 * Lays out a survey on a preprinted card as short texts with coordinates. SurveyCardTexts gives
 * the filled texts and SurveyCardBoxes the bare positions; both combine the field positions held
 * by Rilevamento with the fixed ones below, so a moved constant changes both. PrintCard passes the
 * survey on to whatever function is installed in CardPrintHook.
 */
#include "observations/SurveyCard.h"

#include "common/Language.h"
#include "common/Reporter.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"

using namespace common;

namespace observations {
namespace {

constexpr int kSpeciesX = 230, kSpeciesY = 245;
constexpr int kPhotoX = 150, kPhotoY = 550;
constexpr int kCountX = 188, kCountY = 692;
constexpr int kSizeX = 195, kSizeY = 725;
constexpr int kOtherSpeciesX = 195, kOtherSpeciesY = 757;
constexpr int kCharactersX = 50, kCharactersY = 793;
constexpr std::size_t kCardTextLength = 19;

}  // namespace

// The sighting note that starts with `prefix`, without it; the checklist writes each note followed by "-".
std::string SightingNote(const std::string& notes, const std::string& prefix) {
    // For "Dimensione:30 cm-Caratteri:rosso-" and the prefix "Caratteri:", the first part does not
    // match and the second gives "rosso". A hyphen always ends a part. After the last part start
    // becomes size + 1, which ends the loop.
    std::size_t start = 0;
    while (start <= notes.size()) {
        std::size_t end = notes.find('-', start);
        if (end == std::string::npos)
            end = notes.size();
        const std::string part = notes.substr(start, end - start);
        if (part.compare(0, prefix.size(), prefix) == 0)
            return part.substr(prefix.size());
        start = end + 1;
    }
    return {};
}

std::vector<CardText> SurveyCardBoxes() {
    // The field table gives the positions; a record that only reads and names no real file carries it.
    const Rilevamento positions("/card.txt", "00:00:00", SurveyOpening::ReadOnly);
    std::vector<CardText> boxes;
    // A zero in either coordinate means the field has no place on the card; SurveyCardTexts
    // applies the same test.
    for (int field = 0; field < kSurveyFieldCount; ++field)
        if (positions.PrintX[field] != 0 && positions.PrintY[field] != 0)
            boxes.push_back({positions.PrintX[field], positions.PrintY[field], ""});
    for (const CardText& fixed :
         {CardText{kSpeciesX, kSpeciesY, ""}, CardText{kPhotoX, kPhotoY, ""}, CardText{kCountX, kCountY, ""},
          CardText{kSizeX, kSizeY, ""}, CardText{kOtherSpeciesX, kOtherSpeciesY, ""},
          CardText{kCharactersX, kCharactersY, ""}})
        boxes.push_back(fixed);
    return boxes;
}

std::vector<CardText> SurveyCardTexts(const Rilevamento& survey) {
    std::vector<CardText> texts;
    // Drops empty texts, so the calls below can pass a missing note or name without checking it.
    const auto add = [&texts](int x, int y, const std::string& text) {
        if (!text.empty())
            texts.push_back({x, y, text});
    };
    // Bounded by the record's own field count and by the table size, so neither a short nor an
    // overlong count reads past the arrays.
    for (int field = 0; field < survey.FieldCount && field < kSurveyFieldCount; ++field)
        if (!survey.Value[field].empty() && survey.PrintX[field] != 0 && survey.PrintY[field] != 0)
            add(survey.PrintX[field], survey.PrintY[field], survey.Value[field].substr(0, kCardTextLength));
    const std::string& flora = survey.Value[kSurveyFlora];
    const std::string& fauna = survey.Value[kSurveyFauna];
    // Used when exactly one of flora and fauna is filled. With both or neither the list is empty,
    // and no species or count is printed.
    const std::string list = !flora.empty() && fauna.empty() ? flora : flora.empty() && !fauna.empty() ? fauna : "";
    // The last four characters are a three-character count and one closing character. "Sepia
    // officinalis003-" has 21, so the first 17 give the name and the next three give "003". A
    // shorter text would make the subtraction wrap round.
    if (list.size() >= 4) {
        add(kSpeciesX, kSpeciesY, list.substr(0, list.size() - 4));
        add(kCountX, kCountY, list.substr(list.size() - 4, 3));
    }
    const std::string& photos = survey.Value[kSurveyPhotos];
    if (photos.empty()) {
        // The blanks place the mark along a single line of text: after 46 of them without photos,
        // after 11 with photos.
        add(kPhotoX, kPhotoY, std::string(46, ' ') + "X");
    } else {
        const std::size_t cut = photos.find_last_of("\\:/");
        std::string name = cut == std::string::npos ? photos : photos.substr(cut + 1);
        // The last character of the photo text is left off the printed name. The test is needed
        // because a text ending in a separator leaves an empty name, on which pop_back is
        // undefined.
        if (!name.empty())
            name.pop_back();
        add(kPhotoX, kPhotoY, std::string(11, ' ') + "X" + std::string(56, ' ') + name);
    }
    // The three notes below are all picked out of this one field by their prefixes, so their order
    // in it does not matter.
    const std::string& notes = survey.Value[53];
    add(kSizeX, kSizeY, SightingNote(notes, "Dimensione:"));
    add(kOtherSpeciesX, kOtherSpeciesY, SightingNote(notes, "Altre specie:"));
    add(kCharactersX, kCharactersY, SightingNote(notes, "Caratteri:"));
    return texts;
}

std::function<void(const Rilevamento&)>& CardPrintHook() {
    static std::function<void(const Rilevamento&)> hook = [](const Rilevamento&) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the survey card."));
    };
    return hook;
}

void PrintCard(const Rilevamento& survey) {
    CardPrintHook()(survey);
}

std::string SurveyCardPrintMessage(const std::string& downloadAddress) {
    using common::Pick;
    // Without an address the message says that it is not set, instead of ending in a blank where
    // the site should stand.
    if (downloadAddress.empty())
        return Pick(
            {"Introduci nella stampante una scheda ICRAM/NORVEM/CMAS 2004.\n\nL'indirizzo del sito da cui "
             "scaricare la scheda non è impostato nelle impostazioni del programma.",
             "Introduce the form ICRAM/NORVEM/CMAS 2004 in the print .\n\nThe address of the site the form "
             "can be downloaded from is not set in the program's settings.",
             "Insérez dans l’imprimante une fiche ICRAM/NORVEM/CMAS 2004.\n\nL’adresse du site d’où "
             "télécharger la fiche n’est pas indiquée dans les réglages du programme."});
    return Pick(
        {"Introduci nella stampante una scheda ICRAM/NORVEM/CMAS 2004.\n\nSe sei connesso ad internet puoi scaricare "
         "la scheda dal sito " +
             downloadAddress + ".",
         "Introduce the form ICRAM/NORVEM/CMAS 2004 in the print .\n\nIf yur are online you can download the form "
         "from " +
             downloadAddress + ".",
         "Insérez dans l’imprimante une fiche ICRAM/NORVEM/CMAS 2004.\n\nSi vous etes connecté à Internet vous pouvez "
         "télécharger la fiche sur le site " +
             downloadAddress + "."});
}

}  // namespace observations
