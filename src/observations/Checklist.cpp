/*
 * Turns the stored flora or fauna text of a survey into a checklist and back. The entries cut out
 * by SplitRecordedOrganisms go to FillChecklist, which ticks the matching lines; the count
 * functions and SetTicked change single lines, and CloseChecklist joins what is ticked into the
 * same stored form. A stored entry is the name, a three-character count and "-", so these
 * functions must agree on that layout. CheckProtectedSpecies works on the survey's texts beside
 * the list and asks its questions through the shared Hooks().
 */
#include "observations/Checklist.h"

#include <algorithm>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "vcl/Charset.h"

using namespace common;

namespace observations {

namespace {

// Name and count are told apart by position alone, so another width would misread the texts
// already stored.
constexpr size_t kCountWidth = 3;

// An empty part matches nothing here, although find() would report it at position 0 of any text.
bool Has(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

// The name of a recorded entry: the entry less its three-character count.
std::string EntryName(const std::string& entry) {
    // The size test keeps the subtraction from wrapping on a short entry. "Sarpa salpa  2" gives
    // "Sarpa salpa"; three characters or fewer give an empty name.
    return entry.size() >= kCountWidth ? entry.substr(0, entry.size() - kCountWidth) : std::string();
}

// FillChecklist and ClosingText share this order, so merged entries land where the list would show
// them.
bool ListedBefore(const std::string& a, const std::string& b) {
    return vcl::AnsiCompareText(a, b) < 0;
}

void ReportNoWindow(const char* what) {
    Report(MakeFinding(FindingKind::FailedOperation, std::string("No window is installed for ") + what + "."));
}

}  // namespace

std::vector<std::string> SplitRecordedOrganisms(const std::string& text) {
    std::vector<std::string> entries;
    std::string current;
    for (char c : text) {
        // The dash closes an entry even when nothing precedes it: "--" gives two empty entries.
        if (c == '-') {
            entries.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return entries;
}

// Not a full case-insensitive search: "SARPA" is tried as "SARPA" and "Sarpa", so it does not find
// "sarpa" inside a text.
bool SpeciesMatchesFilter(const SpeciesRow& row, const std::string& filter) {
    std::string capital = vcl::AnsiLowerCase(filter);
    if (!capital.empty())
        capital[0] = static_cast<char>(vcl::UpperChar(static_cast<unsigned char>(capital[0])));
    for (const std::string* text : {&row.LatinPath, &row.ItalianPath, &row.LocalNames, &row.Species})
        if (Has(*text, filter) || Has(*text, capital))
            return true;
    return false;
}

// Pads on the left: 7 becomes "  7" and 42 becomes " 42". A number over 999 would come out wider
// than the count field and shift the name's end in EntryName, hence the upper limits in
// IncreaseCount and ParseTypedCount.
std::string CountText(int n) {
    std::string digits = std::to_string(n);
    return digits.size() >= kCountWidth ? digits : std::string(kCountWidth - digits.size(), ' ') + digits;
}

ChecklistList FillChecklist(const SpeciesTable& table, ChecklistKind kind, const std::string& filter,
                            const std::vector<std::string>& recorded) {
    ChecklistList list;
    list.Kind = kind;
    list.Filter = filter;
    const std::string kingdom = kind == ChecklistKind::Flora ? "Vegetalis" : "Animalis";
    // Appends to the list without looking for duplicates, so a second run is right only while the
    // list is still empty.
    auto collect = [&](const std::string& f) {
        // Rows are numbered from 1, the last number included.
        for (int n = 1; n <= table.SpeciesCount; ++n) {
            const SpeciesRow& row = table.Row(n);
            if (row.Kingdom == kingdom && (f.empty() || SpeciesMatchesFilter(row, f)))
                list.Lines.push_back({row.Species, false, CountText(0)});
        }
    };
    // A one-letter filter gets no retry: shortened to nothing, it would list the whole kingdom.
    collect(filter);
    // One retry without the last character catches a letter typed too many.
    if (list.Lines.empty() && filter.size() > 1)
        collect(filter.substr(0, filter.size() - 1));
    // Being stable, the sort leaves names that compare equal in table order.
    std::stable_sort(list.Lines.begin(), list.Lines.end(),
                     [](const ChecklistLine& a, const ChecklistLine& b) { return ListedBefore(a.Text, b.Text); });
    // Only an entry naming the line exactly ticks it: a name that merely contains another species' name does not.
    for (ChecklistLine& line : list.Lines)
        for (const std::string& entry : recorded)
            if (EntryName(entry) == line.Text) {
                line.Checked = true;
                // When two entries carry the same name, the later count replaces the earlier one
                // and the closing writes a single entry.
                line.Count = entry.substr(entry.size() - kCountWidth);
            }
    // Runs after the ticking and against the final lines, so what the shortened filter found
    // counts as shown. The whole entry is set aside, count included, ready for ClosingText to
    // write back unchanged.
    if (!filter.empty())
        for (const std::string& entry : recorded) {
            const std::string name = EntryName(entry);
            if (std::none_of(list.Lines.begin(), list.Lines.end(),
                             [&](const ChecklistLine& l) { return l.Text == name; }))
                list.HiddenRecorded.push_back(entry);
        }
    list.Caption = kind == ChecklistKind::Flora ? Pick({"Flora rilevata", "Found flora", "Flore relevée"})
                                                : Pick({"Fauna rilevata", "Found fauna", "Faune relevée"});
    list.Title = list.Caption;
    // Shows the filter as typed, even when the shortened one filled the list.
    if (!filter.empty())
        list.Title += Pick({" selezionando: ", " selecting: ", " sélectionnant: "}) + filter;
    return list;
}

std::string ClosingText(const ChecklistList& list, const std::string& before) {
    std::vector<std::string> entries;
    for (const ChecklistLine& line : list.Lines)
        if (line.Checked)
            entries.push_back(line.Text + line.Count);
    // The ticked lines are already in order, so sorting is needed only once hidden entries follow
    // them. Names are compared without their counts: "Sarpa salpa  2" followed by a hidden "Mullus
    // 1" ends as "Mullus  1-Sarpa salpa  2-".
    if (!list.HiddenRecorded.empty()) {
        entries.insert(entries.end(), list.HiddenRecorded.begin(), list.HiddenRecorded.end());
        std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
            return ListedBefore(EntryName(a), EntryName(b));
        });
    }
    // The last entry needs its dash too, since SplitRecordedOrganisms drops whatever follows the
    // final one.
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "-";
    // Counts and dashes use up the limit as well: an eleven-character name takes 15, so sixteen
    // such entries fit (240) and a seventeenth (255) is refused.
    if (text.size() <= FloraFaunaTextLimit)
        return text;
    // Emptying the text here would lose every organism the survey recorded; the one before the opening stays.
    const std::string english = list.Kind == ChecklistKind::Flora
                                    ? "The number of organisms selected is excessive."
                                    : "The number of organisms selected in this survey is excessive.";
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"Il numero di organismi selezionati in questo rilevamento è eccessivo.\n\n"
                             "Inserisci un numero di organismi inferiore in ogni singolo rilevamento.",
                             english + "\n\nPlease try again.",
                             "Le nombre d'organismes sélectionné dans ce relevé est trop important.\n\n"
                             "Insérez un nombre inférieur dans chacun des relevés."}));
    return before;
}

void CloseChecklist(const ChecklistList& list, SurveySpeciesTexts& survey) {
    std::string& text = list.Kind == ChecklistKind::Flora ? survey.FloraText : survey.FaunaText;
    // The old text can be both argument and target because ClosingText returns a copy; after a
    // refusal the same text is written back.
    text = ClosingText(list, text);
}

// Stops at 999, the largest number the count field holds, and leaves the tick as it is.
void IncreaseCount(ChecklistLine& line) {
    int n = StoredTextToInt(line.Count, "");
    if (n < 999)
        ++n;
    line.Count = CountText(n);
}

// Stops at 1 and leaves 0 alone; taking an organism off the list is SetTicked's work.
void DecreaseCount(ChecklistLine& line) {
    int n = StoredTextToInt(line.Count, "");
    if (n >= 2)
        --n;
    line.Count = CountText(n);
}

std::optional<int> ParseTypedCount(const std::string& typed) {
    const std::string text = MakeXmlSafeText(typed);
    // Four characters are let through, so that "0042" can count as 42 while "1000" falls to the
    // range test below. The length is checked before the conversion, which therefore gets short
    // texts only.
    if (!ValidateIntegerChars(text, false) || text.empty() || text.size() > kCountWidth + 1)
        return std::nullopt;
    const int n = StoredTextToInt(text, "");
    if (n < 1 || n > 999)
        return std::nullopt;
    return n;
}

// Ticking starts the count at 1 whatever it was before, so a line ticked again loses its earlier
// count.
void SetTicked(ChecklistLine& line, bool ticked) {
    line.Checked = ticked;
    line.Count = ticked ? CountText(1) : std::string(kCountWidth, ' ');
}

// The nation comes first even when empty: no nation and the town "Elba" give "-Elba".
std::string PlaceOfDive(const SurveySpeciesTexts& survey) {
    std::string place = survey.Nation;
    for (const std::string* part : {&survey.Region, &survey.Province, &survey.Town})
        if (!part->empty())
            place += "-" + *part;
    return place;
}

bool AddLocalName(SurveySpeciesTexts& survey, const std::string& species, const std::string& typedName) {
    const std::string name = MakeXmlSafeText(typedName);
    // The search covers the whole text, so a name is also refused when it occurs within a longer
    // local name, a species or a place.
    if (name.empty() || survey.LocalNamesText.find(name) != std::string::npos)
        return false;
    // Gives for example "Sarpa salpa(Italia-Elba)salpa-". The place may hold dashes itself, so
    // SplitRecordedOrganisms does not suit this text.
    survey.LocalNamesText += species + "(" + PlaceOfDive(survey) + ")" + name + "-";
    return true;
}

ChecklistHooks& Hooks() {
    // One set of hooks for the whole program, built at the first call; assigning through the
    // returned reference replaces these defaults.
    static ChecklistHooks hooks{[](const std::string&) {
                                    ReportNoWindow("the question box");
                                    // Counts as Cancel, so CheckProtectedSpecies ends as Declined.
                                    return false;
                                },
                                [](const InputRequest&) {
                                    ReportNoWindow("the input dialog");
                                    // An empty answer adds nothing to the notes.
                                    return std::string();
                                },
                                // Nothing to tell until the frame installs its hook.
                                {}};
    return hooks;
}

// Names are compared whole and with letter case, so each must be spelled exactly as the species
// passed to the check.
const std::vector<std::string>& ProtectedSpecies() {
    static const std::vector<std::string> names = {
        "Umbrina cirrhosa",
        "Scyllarides latus",
        "Antipathes dichotoma",
        "Antipathes subpinnata",
        "Gerardia savaglia",
        "Patella ferruginea",
        "Charonia tritonis",
        "Charonia lampas",
        "Axinella cannabina",
        "Axinella polypoides",
        "Laminaria rodriguezii",
        "Cystoseira zosteroides",
        "Cystoseira spinosa compressa",
    };
    return names;
}

ProtectedOutcome CheckProtectedSpecies(const std::string& species, SurveySpeciesTexts& survey, bool checkOn) {
    // A survey holds at most one report.
    if (!checkOn || !survey.AdditionalNotesText.empty())
        return ProtectedOutcome::NotProtected;
    const auto& names = ProtectedSpecies();
    if (std::find(names.begin(), names.end(), species) == names.end())
        return ProtectedOutcome::NotProtected;
    // Looks at the survey's stored texts, not at the ticks of an open list, which reach them
    // through CloseChecklist. A refusal leaves the survey unchanged.
    if (!survey.FloraText.empty() || !survey.FaunaText.empty()) {
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{"Questa è una specie marina protetta ed in particolare stato di pericolo.\n\n"
                  "Segnalane l'avvistamento in un'unica scheda di rilevamento senza aggiungervi altri organismi.",
                  "This is one protect marine life .\n\nPlease advise the autorithy.",
                  "Ceci est une espèce marine protégée et menacée.\n\n"
                  "Signalez la présence dans une unique fiche de relevé sans y ajouter d'autres organismes."}));
        return ProtectedOutcome::Refused;
    }
    const std::string question =
        Pick({"Questa è una specie marina protetta ed in particolare stato di pericolo.\n\n"
              "Vuoi segnalarne l'avvistamento tramite l'apposita scheda ICRAM/NORVEM/CMAS?",
              "This is a protect marine species.\n\nDo you want to fill in the appostive form ICRAM/NORVEM/CMAS?",
              "Ceci est une espèce marine protégée et menacée.\n\n"
              "Voulez-vous en signaler la présence grace à la fiche ICRAMNORVEMCMAS?"});
    if (!Hooks().Ask(question))
        return ProtectedOutcome::Declined;
    // Set before the details are asked, so the request stands even if all three answers stay
    // empty.
    survey.ProtectedSpeciesCardRequest = true;
    Report(MakeFinding(
        FindingKind::Notice,
        Text3{"In questa stessa scheda di rilevamento non selezionare altri eventuali organismi avvistati.\n\n"
              "Fornisci invece ulteriori informazioni su quale è la dimensione degli esemplari, quali sono altre "
              "specie associate e quali sono i caratteri distintivi osservati.",
              "Don't select other organism in this form.\n\nFill in more informations about it like size of the "
              "exemplary, which are other associated  species and the particular characters that you have to you "
              "observed.",
              "Dans cette meme fiche de relevé, ne sélectionnez pas d'autres organismes repérés.\n\n"
              "Fournissez cependant d'autres informations sur la dimension des exempplaires, s'il y a d'autres "
              "espèces associées et les caractères distinctifs observés."}));
    // Each answer is cleaned once: cleaning the whole notes again would turn the "&" of a cleaned "@" into "e".
    auto ask = [&](const InputRequest& request, const char* label) {
        // A size of "20 cm" is stored as "Dimensione:20 cm-". The labels stay Italian whatever
        // language the questions are shown in.
        const std::string answer = MakeXmlSafeText(Hooks().Input(request));
        if (!answer.empty())
            survey.AdditionalNotesText += label + answer + "-";
        return !answer.empty();
    };
    ask({Pick({"Introduci la dimensione degli esemplari", "Introduce the size of the exemplary",
               "Insérez la dimension des exemplaires"}),
         Pick({"Introduci una valutazione sia pur approssimata della dimensione", "Introduce a valuation of the size",
               "Insérez une évaluation meme approximative de la dimension"}),
         Pick({"precisando anche l'unità di misura utilizzata.", "specify  the unit of measure.",
               "en précisant également l'unité de mesure utilisée."})},
        "Dimensione:");
    ask({Pick({"Introduci le osservazioni di altre specie associate", "Introduce the observations of other species",
               "Insérez les observations faites sur d'autres espèces associés"}),
         Pick({"Introduci le tue osservazioni su altre eventuali specie associate.",
               "Introduce your observations on other associate species.",
               "Insérez vos informations sur d'éventuelles autres espéces associées."}),
         ""},
        "Altre specie:");
    const bool characters = ask({Pick({"Introduci i caratteri distintivi", "Introduce the distingued characters",
                                       "Insérez les caractères distinctifs"}),
                                 Pick({"Introduci i caratteri distintivi che hai osservato.",
                                       "Introduce the distingued characters that you have observed.",
                                       "Insérez les caractères distinctifs que vous avez observé."}),
                                 ""},
                                "Caratteri:");
    // The cut counts labels and dashes and takes from the end, so the last answer is shortened
    // first.
    if (characters && survey.AdditionalNotesText.size() > 200)
        survey.AdditionalNotesText.resize(200);
    return ProtectedOutcome::Reported;
}

}  // namespace observations
