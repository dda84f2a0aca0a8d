#include "dl7/DayAnswers.h"

#include <array>

#include "common/NumberConversion.h"
#include "dl7/Dl7Codes.h"
#include "vcl/SysUtils.h"

using common::Text3;

namespace dl7 {

namespace {

constexpr int kNoItem = -1;

struct DayList {
    std::vector<Text3> Items;
    // Entry c is the item of code c; the codes are those of the DL7 research segments (ZDD, ZSR), which the
    // electronic form uses as well. Code 0 (no answer) takes the item the station has always shown for it.
    std::vector<int> ItemOfCode;
    // The item a code beyond the table gives: the list's "other", or none.
    int Other = kNoItem;
};

const Text3 kOther{"Altro", "Other", "Autre"};

const DayList& ListOf(DayAnswer answer) {
    static const std::array<DayList, 9> lists = {
        DayList{
            {{"Riposato", "Rested", "Repose'"}, {"Stanco", "Tired", "Fatigue'"}, {"Esausto", "Exhausted", "Extenue'"}},
            {0, 0, 1, 2}},
        DayList{{{"Nessuno", "None", "Aucun"},
                 {"Leggero", "Light", "Leger"},
                 {"Moderato", "Moderate", "Modere'"},
                 {"Pesante", "Heavy", "Pesant"}},
                // DL7 code 4 is "Impegnativo", the list's "Pesante".
                {0, 0, 1, 2, 3}},
        DayList{{{"Si", "Yes", "Oui"}, {"No", "No", "Non"}}, {1}},
        // Pier and landside are the beach; barge the charter; the hyperbaric facility "other".
        DayList{{{"Spiaggia", "Beach/river", "Plage"},
                 {"Barca", "Small boat", "Bateau"},
                 {"Noleggio", "Charter", "Location"},
                 {"Crociera", "Live aboard", "Croisiere"},
                 kOther},
                {1, 0, 0, 1, 2, 3, 2, 0, 4, 4},
                4},
        // Lake, quarry and river are the lake; pool and chamber "other".
        DayList{{{"Mare", "Ocean/sea", "Mer"},
                 {"Lago", "Lake", "Lac"},
                 {"Grotta", "Cave/cavern", "Grotte"},
                 {"Sifone", "Siphon", "Siphon"},
                 {"Ghiaccio", "Under ice", "Sous la glace"},
                 kOther},
                {0, 0, 1, 1, 2, 5, 5, 4, 5},
                5},
        // Training and scientific dives are the list's didactic one; commercial, military and competitive "other".
        DayList{{{"Ricreativo", "Recreation", "Loisir"},
                 {"Didattico", "Training", "Didactique"},
                 {"Medico", "Medical", "Medical"},
                 kOther},
                {0, 0, 1, 1, 2, 3, 3, 3, 3},
                3},
        // Learning, teaching and proficiency are study; spearfishing and work "other".
        DayList{{{"Turismo", "Sightseing", "Tourisme"},
                 {"Studio", "Student", "Etude"},
                 {"Ricerca", "Research", "Recherche"},
                 {"Fotografia", "Photography", "Photographie"},
                 kOther},
                {0, 0, 1, 1, 2, 3, 4, 1, 4, 4},
                4},
        DayList{{{"Computer", "Computer", "Ordinateur"},
                 {"Tabelle", "Tables", "Tables"},
                 {"Software", "Software", "Software"},
                 {"Niente", "Nothing", "Rien"},
                 {"Altro sub", "Another diver", "Un autre plongeur"},
                 kOther},
                {3, 3, 1, 0, 4},
                5},
        // The tables the list does not name (DCIEM, CSMD, COMEX) and "none" are "other".
        DayList{{{"PADI", "PADI", "PADI"},
                 {"NAUI", "NAUI", "NAUI"},
                 {"US Navy", "US Navy", "US Navy"},
                 {"BSAC", "BSAC", "BSAC"},
                 {"Buhlmann", "Buhlmann", "Buhlmann"},
                 kOther},
                {5, 0, 1, 3, 4, 5, 2, 5, 5, 5, 5},
                5},
    };
    return lists[static_cast<std::size_t>(answer)];
}

}  // namespace

const std::vector<Text3>& DayAnswerItems(DayAnswer answer) {
    return ListOf(answer).Items;
}

std::optional<std::string> DayAnswerOfCode(DayAnswer answer, const std::string& code) {
    int number = 0;
    if (!common::IsIntegerText(code) || !vcl::TryStrToInt(code, number))
        return std::nullopt;
    const DayList& list = ListOf(answer);
    int item = list.Other;
    if (answer == DayAnswer::Alcohol)
        item = number > 0 ? 0 : 1;
    else if (number >= 0 && static_cast<std::size_t>(number) < list.ItemOfCode.size())
        item = list.ItemOfCode[static_cast<std::size_t>(number)];
    if (item == kNoItem)
        return std::nullopt;
    return common::Slots(list.Items[static_cast<std::size_t>(item)]);
}

std::string DayAnswerCode(DayAnswer answer, const std::string& text) {
    std::string italian = text;
    for (const Text3& item : DayAnswerItems(answer))
        if (text == item.It || text == item.En || text == item.Fr) {
            italian = item.It;
            break;
        }
    switch (answer) {
        case DayAnswer::Rest:
            return Dl7CodeStateOfRest(italian);
        case DayAnswer::Exercise:
            return Dl7CodeExercise(italian);
        case DayAnswer::Alcohol:
            return Dl7CodeAlcohol(italian);
        case DayAnswer::Platform:
            return Dl7CodePlatform(italian);
        case DayAnswer::Environment:
            return Dl7CodeEnvironment(italian);
        case DayAnswer::Program:
            return Dl7CodeProgram(italian);
        case DayAnswer::Purpose:
            return Dl7CodePurpose(italian);
        case DayAnswer::DivePlan:
            return Dl7CodeDivePlan(italian);
        case DayAnswer::DiveTable:
            return Dl7CodeDiveTable(italian);
    }
    return italian;
}

}  // namespace dl7
