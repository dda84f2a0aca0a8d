/*
 * Holds the decisions behind the diver windows as functions of plain values: captions and messages
 * in three languages, checks of typed hours, dates and names, the walk from diver to diver, and
 * the contents of lists and steppers. What depends on files, passwords or known surnames is asked
 * through a function the caller passes in, so no window is needed to run the rules. Several of
 * them rest on one layout of the diver key, the name followed by a blank and a ten-character date,
 * which is why 11 characters are cut off or added in more than one place.
 */
#include "research/diver/DiverDialogRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "profile/simulation/DiveParameters.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;

namespace research {

// The count is named only from two divers up; zero and one share the plain title.
Text3 DiverListCaptionTexts(int diverCount) {
    if (diverCount <= 1)
        return {"Elenco dei sub", "List of the divers", "Liste des plongeurs"};
    const std::string t = std::to_string(diverCount);
    // Italian elides before a vowel sound: "degli 8", "degli 11", "degli 80".
    if (t[0] == '8' || t == "11")
        return {"Elenco degli " + t + " sub", "List of the " + t + " divers", "Liste des " + t + " plongeurs "};
    return {"Elenco dei " + t + " sub", "List of the " + t + " divers", "Liste des " + t + " plongeurs"};
}

// The session name is added in brackets after the translated title; with an empty name the
// brackets are left out too.
std::string DiverListCaption(int diverCount, int language, const std::string& sessionName) {
    std::string caption = DiverListCaptionTexts(diverCount).In(language);
    if (!sessionName.empty())
        caption += " (" + sessionName + ")";
    return caption;
}

// Topics run in blocks of six pages per language from 307: page 1 of language 0 is 307, its page 6
// is 312, and page 1 of language 1 is 313. A seventh page would run into the next language's
// block.
int DiverDialogHelpTopic(int page, int language) {
    return 307 + (page - 1) + 6 * language;
}

// Picks the form by falling back in steps: the national form if it exists, otherwise the English
// one, otherwise the Italian form passed in. The nation is compared exactly, case included, with
// its spellings in the languages listed.
std::string BlankDiveFormFor(const std::string& nation, const std::string& italianForm,
                             const std::function<bool(const std::string&)>& exists) {
    std::string form = italianForm;
    if (nation == "ITALIA" || nation == "ITALY" || nation == "ITALIE")
        return form;
    // The English form is set before the national ones are tried, so it stays chosen when the
    // nation is not listed or its own form does not exist.
    if (exists("DiveFormEN.pdf"))
        form = "DiveFormEN.pdf";
    // The nation is captured by reference, which is fine because the lambda is used only inside
    // this call.
    const auto any = [&nation](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&nation](const char* n) { return nation == n; });
    };
    if (exists("DiveFormES.pdf") && any({"SPAGNA", "SPAIN", "ESPAGNE", "ESPAÑA", "ESPANA"}))
        form = "DiveFormES.pdf";
    else if (exists("DiveFormHO.pdf") && any({"OLANDA", "HOLLAND", "HOLLANDE"}))
        form = "DiveFormHO.pdf";
    else if (exists("DiveFormGE.pdf") && any({"GERMANIA", "GERMANY", "ALLEMAGNE", "Deutschland"}))
        form = "DiveFormGE.pdf";
    return form;
}

// The tree is built on the first call and kept, so the returned reference stays valid.
const std::vector<std::string>& DiverFolderTree() {
    static const std::vector<std::string> tree{
        "Dive Computer Files",    "Doppler File (000 min)", "Doppler File (015 min)", "Doppler File (030 min)",
        "Doppler File (045 min)", "Doppler File (060 min)", "Doppler File (075 min)", "Doppler File (090 min)",
        "Doppler File (105 min)", "Experimental Files",     "Personal Pdf Forms"};
    return tree;
}

// Finds the diver the stepper moves to, passing over those with a password. Up means towards index
// 0. At the end of the list the selection stays where it is, and the end diver is returned even
// when protected, with Reopen switched off. With nothing selected (-1) and an empty list the
// result is -1 and hasPassword is not called.
StepperMove StepToNeighbourDiver(int selected, int count, bool up, const std::function<bool(int)>& hasPassword) {
    const int i = selected;
    int c = i;
    if (up) {
        // The first step is taken without a test, then at most i - 1 more, so c cannot fall below
        // 0. From 3, with 2 and 1 protected, c goes 2, 1, 0. Once an unprotected diver is reached
        // the remaining rounds leave c unchanged.
        if (i >= 1) {
            c = i - 1;
            for (int n = 0; n < i - 1; ++n)
                if (hasPassword(c))
                    --c;
        }
    } else if (i < count - 1) {
        // The mirror of the walk up: at most count - 2 - i further steps, so c stops at count - 1.
        // With 5 divers and 1 selected, c starts at 2 and can move twice, to 4.
        c = i + 1;
        for (int n = 0; n < count - 2 - i; ++n)
            if (hasPassword(c))
                ++c;
    }
    StepperMove move{c, true};
    // At either end of the list there is nobody further to walk to: a protected end diver is not reopened.
    if ((c == 0 || c == count - 1) && c >= 0 && hasPassword(c))
        move.Reopen = false;
    return move;
}

// Takes a stored diver entry apart into surname, first name and birth date. Where the surname ends
// cannot be read from the text when there are three words or more, so isSurname is asked about
// longer and longer beginnings. If no split is found, both names come back empty and the birth
// date is still given.
SplitName SplitStoredDiverName(const std::string& chosen, const std::function<bool(const std::string&)>& isSurname) {
    SplitName result;
    std::string namePart = chosen;
    if (chosen.find('-') != std::string::npos && chosen.size() >= 11) {
        // Drops the date and the blank before it, 11 characters in all; the length test above
        // keeps both subtractions from wrapping round.
        namePart = chosen.substr(0, chosen.size() - 11);
        const std::string date = chosen.substr(chosen.size() - 10);
        // Turns the year-first date into the typed order by moving pieces: "2003-05-17" gives
        // "17", "-05-" and "2003", hence "17-05-2003". The middle piece brings both dashes with
        // it.
        result.BirthDate = date.substr(8, 2) + date.substr(4, 4) + date.substr(0, 4);
    } else if (chosen.find('-') != std::string::npos) {
        // A text with a dash but fewer than 11 characters cannot hold a name, a blank and a date,
        // so no name is taken from it.
        namePart.clear();
    }
    // Every blank starts a new word, so two blanks make an empty word; no word is dropped however many there are.
    std::vector<std::string> words(1);
    for (char ch : namePart) {
        if (ch == ' ')
            words.emplace_back();
        else
            words.back() += ch;
    }
    // This is the index of the last word, not the number of words. With a single word it is 0,
    // neither branch below runs, and both names stay empty.
    const int n = static_cast<int>(words.size()) - 1;
    std::string surname, first;
    // Two words need no lookup: the first is the surname and the second the first name.
    if (n == 1) {
        surname = words[0];
        first = words[1];
    } else if (n >= 2) {
        surname = words[0];
        int k = 1;
        // A first word of one or two letters, such as "DE", is taken as a particle and joined to
        // the next word before the first lookup. Index 1 exists because there are at least three
        // words here.
        if (words[0].size() <= 2) {
            surname += " " + words[1];
            k = 2;
        }
        // k is the first word not yet in the surname. For words A B C the lookup is asked about
        // "A", then "A B"; if the second is known, k is 2 and C is left for the first name.
        while (k <= n && !isSurname(surname)) {
            surname += " " + words[static_cast<std::size_t>(k)];
            ++k;
        }
        // All words were used up, so nothing is left for a first name; the surname is emptied too
        // rather than returning the whole text as one.
        if (k > n) {
            surname.clear();
        } else {
            for (int w = k; w <= n; ++w)
                first += words[static_cast<std::size_t>(w)] + " ";
        }
    }
    // Each word of the first name was added with a blank after it, and doubled blanks in the entry
    // leave empty words at the edges; both are removed here. Blanks inside a name are kept.
    const auto trim = [](std::string t) {
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        std::size_t start = 0;
        while (start < t.size() && t[start] == ' ')
            ++start;
        return t.substr(start);
    };
    result.Surname = trim(surname);
    result.FirstName = trim(first);
    return result;
}

// An empty text is accepted, so the field may be left blank. Signs, blanks and decimal points
// count as not being digits.
HoursCheck CheckHoursAtAltitude(const std::string& text) {
    if (text.empty())
        return HoursCheck::Accepted;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return HoursCheck::NotDigits;
    // Ten digits or more cannot be a whole number of hours below 48 (and would not fit in 32 bits).
    if (text.size() >= 10)
        return HoursCheck::Above48;
    // At most nine digits get here, so std::stoi can neither throw nor overflow. The limit itself
    // is allowed: 48 is accepted, 49 is not.
    return std::stoi(text) > 48 ? HoursCheck::Above48 : HoursCheck::Accepted;
}

// Accepts only dd-mm-yyyy with dashes and leading zeros, and only days that exist in the Gregorian
// calendar.
bool IsCalendarDate(const std::string& text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return false;
    // Every other position must be a digit before std::stoi is called, which would otherwise throw
    // on letters or accept a sign.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '9')
            return false;
    const int day = std::stoi(text.substr(0, 2));
    const int month = std::stoi(text.substr(3, 2));
    const int year = std::stoi(text.substr(6, 4));
    // The month is checked first because it indexes kDays below.
    if (month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: 29-02-2000 passes, 29-02-1900 does
    // not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// True only for a completely typed date that does not exist, such as 31/02/2003. A text of another
// length or shape gives false, so a half-typed date is not reported; false therefore does not mean
// the date is valid.
bool IsImpossibleDate(const std::string& text) {
    if (text.size() != 10)
        return false;
    std::string dashed = text;
    for (std::size_t i : {2, 5}) {
        if (dashed[i] != '-' && dashed[i] != '/')
            return false;
        // Slashes become dashes because IsCalendarDate accepts nothing else.
        dashed[i] = '-';
    }
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (dashed[i] < '0' || dashed[i] > '9')
            return false;
    // All zeros is let through although it is no calendar date.
    return dashed != "00-00-0000" && !IsCalendarDate(dashed);
}

Text3 ImpossibleBirthDateMessage(const std::string& typed) {
    return {"La data di nascita " + typed +
                " non esiste.\n\nDigita la corretta data di nascita nel formato gg-mm-aaaa (es. 01-01-2003).",
            "The birth date " + typed +
                " does not exist.\n\nInsert the birthdate in the correct format dd-mm-yyyy (es. 01-01-2003).",
            "La date de naissance " + typed +
                " n'existe pas.\n\nInsérez la date de naissance correcte au format jj-mm-aaaa (es. 01-01-2003)."};
}

// Tests the key with 20 more characters, a blank, a date and the ending of a data file. The zeros
// only hold the place of a real date, which has the same length.
bool DiverKeyFitsFileNames(const std::string& key) {
    return vcl::FitsFileNameLimit(key + " 0000-00-00_dati.xml");
}

// Builds the key the typed names would give, with zeros for the birth date, so the length can be
// judged before a date is known. Names of 10 and 5 letters make a key of 27 characters and a
// tested file name of 47.
bool TypedDiverNameFits(const std::string& surname, const std::string& firstName) {
    return DiverKeyFitsFileNames(surname + " " + firstName + " 0000-00-00");
}

Text3 DiverNameTooLongMessage() {
    return {"Il cognome e il nome sono troppo lunghi per i nomi dei files del sub: abbreviali.",
            "The last name and name are too long for the names of the diver's files: shorten them.",
            "Le nom et le prénom sont trop longs pour les noms des fichiers du plongeur: abrégez-les."};
}

// The computers come first, grouped by make, then the entries for another computer and for none,
// and last the planning software. The pointers refer to string literals and stay valid for the
// whole run.
const std::vector<const char*>& DiveComputerModels() {
    static const std::vector<const char*> models{"Cressi Archimede I",
                                                 "Cressi Archimede II",
                                                 "Cressi Archimede III",
                                                 "Cressi Edy",
                                                 "Cressi Edy II",
                                                 "Cressi Leonardo",
                                                 "Dacor Darwin",
                                                 "Dacor Darwin Air",
                                                 "Dive System Furyo",
                                                 "Dive System iDive",
                                                 "Dive System iDive Pro",
                                                 "Dive System Orca",
                                                 "Mares Airlab",
                                                 "Mares Apneist",
                                                 "Mares Darwin",
                                                 "Mares Guardian",
                                                 "Mares Icon HD",
                                                 "Mares Matrix",
                                                 "Mares M1",
                                                 "Mares M1 Rgbm",
                                                 "Mares M2",
                                                 "Mares MC2",
                                                 "Mares Mission",
                                                 "Mares Nemo",
                                                 "Mares Nemo Air",
                                                 "Mares Nemo Apneist",
                                                 "Mares Nemo Excel",
                                                 "Mares Nemo Sport",
                                                 "Mares Nemo Wide",
                                                 "Mares Puck",
                                                 "Mares Puck Air",
                                                 "Mares Surveyor",
                                                 "Mares Surveyor Nitrox",
                                                 "Mares Tutor",
                                                 "Oceanic Atom 2.0",
                                                 "Oceanic DataMask",
                                                 "Oceanic Geo",
                                                 "Oceanic ProPlus 2",
                                                 "Oceanic Veo 150",
                                                 "Oceanic Veo 180",
                                                 "Oceanic Veo 200",
                                                 "Oceanic Veo 250",
                                                 "Oceanic Versa Pro",
                                                 "Oceanic Vt Pro",
                                                 "Oceanic Vt3",
                                                 "Seac AquaLab",
                                                 "Sporasub Zenix ",
                                                 "Suunto Cobra",
                                                 "Suunto Cobra 2",
                                                 "Suunto D3",
                                                 "Suunto D4",
                                                 "Suunto D6",
                                                 "Suunto D9",
                                                 "Suunto Eon",
                                                 "Suunto Gekko",
                                                 "Suunto HelO2",
                                                 "Suunto Mosquito",
                                                 "Suunto Solution",
                                                 "Suunto Solution Alpha",
                                                 "Suunto Solution Nitrox/Vario",
                                                 "Suunto Spyder",
                                                 "Suunto Stinger",
                                                 "Suunto Vyper",
                                                 "Suunto Vyper2",
                                                 "Suunto Vyper MI",
                                                 "Suunto Vytec",
                                                 "Suunto Vytec DS",
                                                 "Uwatec Aladin One",
                                                 "Uwatec Aladin Plus",
                                                 "Uwatec Aladin Prime",
                                                 "Uwatec Aladin Pro",
                                                 "Uwatec Aladin Tec",
                                                 "Uwatec Aladin Tec 2g",
                                                 "Uwatec Aladin Ultra",
                                                 "Uwatec Aladin Air X",
                                                 "Uwatec Aladin Air Z",
                                                 "Uwatec Aladin Air Z Nitrox",
                                                 "Uwatec Aladin Air Z O2 Nitrox",
                                                 "Uwatec Galileo Luna",
                                                 "Uwatec Galileo Sol",
                                                 "Uwatec Galileo Terra",
                                                 "Uwatec Meridian",
                                                 "Uwatec Smart Com",
                                                 "Uwatec Smart Pro",
                                                 "Uwatec Smart Tec",
                                                 "Uwatec Smart Z",
                                                 "Uwatec Xtender",
                                                 "Altro Computer",
                                                 "Nessun Computer",
                                                 "Software Abyss",
                                                 "Software Abyss RGBM",
                                                 "Software Decoplanner",
                                                 "Software GAP",
                                                 "Software GAP RGBM",
                                                 "Software Pro-Planner",
                                                 "Software V-Planner"};
    return models;
}

namespace {

// A parameter times a factor, truncated toward zero and kept within a stepper's 16-bit positions.
int StepperBound(float value, float factor) {
    // The product is worked out in double and limited before the conversion, because converting a
    // value that does not fit an int is undefined. 12.5 times 100 gives 1250; 400 times 100 would
    // give 40000 and stops at 32767.
    const double v = std::trunc(static_cast<double>(value) * static_cast<double>(factor));
    // NaN has to be caught on its own: it compares false with both limits, so std::clamp would
    // hand it on unchanged.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                                       static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

// Steppers hold whole positions, so temperatures and ventilation are scaled by 100 to keep two
// decimals: 12.5 becomes position 1250. The start time, total duration, depth and bottom time have
// fixed limits that do not depend on the parameters. Both pressures share the same range, so these
// limits alone do not keep the final pressure below the initial one.
std::vector<StepperBounds> DivePageStepperBounds(const DiveParametersData& p) {
    return {
        {"UpDownIntervallo", StepperBound(p.SurfaceIntervalMin, 1), StepperBound(p.SurfaceIntervalMax, 4), 10},
        {"UpDownOraInizio", 0, 1440, 1},
        {"UpDownDurataTotale", 0, 1440, 1},
        {"UpDownProfondita", 0, 2000, 1},
        {"UpDownTempoFondo", 0, 1440, 1},
        {"UpDownTempAria", StepperBound(p.AirTempMin, 100), StepperBound(p.AirTempMax, 100), 50},
        {"UpDownTempAcqua", StepperBound(p.WaterTempMin, 100), StepperBound(p.WaterTempMax, 100), 50},
        {"UpDownPressIni", StepperBound(p.TankPressureMin, 1), StepperBound(p.TankPressureMax, 1), 1},
        {"UpDownPressFin", StepperBound(p.TankPressureMin, 1), StepperBound(p.TankPressureMax, 1), 1},
        {"UpDownVolume", StepperBound(p.TankVolumeMin, 1), StepperBound(p.TankVolumeMax, 1), 1},
        {"UpDownVentilazione", StepperBound(p.VentilationMin, 100), StepperBound(p.VentilationMax, 100), 50},
    };
}

const std::vector<std::string>& StandardProfileTemplates() {
    // The order is the shipped one; from 02641 to 02821 two series alternate.
    static const std::vector<std::string> names{
        "Sorvel02011", "Sorvel02012", "Sorvel02021", "Sorvel02022", "Sorvel02031", "Sorvel02032", "Sorvel02041",
        "Sorvel02042", "Sorvel0205",  "Sorvel0205a", "Sorvel0206",  "Sorvel0206a", "Sorvel0207",  "Sorvel0207a",
        "Sorvel0207b", "Sorvel02081", "Sorvel02082", "Sorvel02091", "Sorvel02092", "Sorvel0210",  "Sorvel02111",
        "Sorvel02112", "Sorvel02121", "Sorvel02122", "Sorvel0213",  "Sorvel0214",  "Sorvel0215",  "Sorvel0216",
        "Sorvel0217",  "Sorvel0218",  "Sorvel0219",  "Sorvel0220",  "Sorvel02201", "Sorvel0221",  "Sorvel02211",
        "Sorvel02231", "Sorvel02232", "Sorvel02241", "Sorvel02242", "Sorvel02251", "Sorvel02252", "Sorvel02261",
        "Sorvel02262", "Sorvel02271", "Sorvel02272", "Sorvel02281", "Sorvel02282", "Sorvel02291", "Sorvel02292",
        "Sorvel02301", "Sorvel02302", "Sorvel02311", "Sorvel02312", "Sorvel02321", "Sorvel02322", "Sorvel02341",
        "Sorvel02361", "Sorvel02381", "Sorvel02401", "Sorvel02421", "Sorvel02441", "Sorvel02461", "Sorvel02481",
        "Sorvel02501", "Sorvel02521", "Sorvel02541", "Sorvel02561", "Sorvel02581", "Sorvel02601", "Sorvel02621",
        "Sorvel02641", "Sorvel02741", "Sorvel02661", "Sorvel02761", "Sorvel02681", "Sorvel02781", "Sorvel02701",
        "Sorvel02801", "Sorvel02721", "Sorvel02821", "Sorvel02881", "Sorvel02901", "Sorvel02921"};
    return names;
}

// The list opens with an empty entry and the one for no template, and ends with the search entry;
// with no template found it has just these three. Templates keep the order of
// StandardProfileTemplates, but missing ones are left out, so a position in this list does not
// give a position in that one.
std::vector<std::string> ProfileTemplateItems(int language, const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> items{"", Text3{"Nessuno", "Nothing", "Aucun"}.In(language)};
    for (const std::string& name : StandardProfileTemplates())
        if (exists(name))
            items.push_back(name);
    items.push_back(Text3{"Cerca ...", "Search ...", "Cherchez ..."}.In(language));
    return items;
}

// Lists the other divers by name, without the blank and date that end each key. A key of 11
// characters or fewer has no name before the date and gives an empty entry instead of a wrapped
// length. Once the current diver has been left out, later entries stand one place earlier than in
// diverKeys, and two divers of the same name look alike.
std::vector<std::string> CompanionItems(const std::vector<std::string>& diverKeys, const std::string& currentKey) {
    std::vector<std::string> items;
    for (const std::string& key : diverKeys)
        if (key != currentKey)
            items.push_back(key.size() > 11 ? key.substr(0, key.size() - 11) : std::string());
    // The closing entry is a single blank, present even when there is no other diver, so the list
    // is never empty.
    items.emplace_back(" ");
    return items;
}

}  // namespace research
