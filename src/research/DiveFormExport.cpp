// The dive form at the close of a session: its preparation for the data centre's export.
#include <cstddef>
#include <string>

#include "common/Language.h"
#include "research/DayFormState.h"
#include "research/ModuloGiorno.h"
#include "research/ModuloImmersione.h"
#include "vcl/FileUtils.h"

namespace research {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void ModuloImmersione::PrependToDopplerNotes(const std::string& text) {
    std::string& notes = values[85];
    if (notes.find(text) == std::string::npos)
        notes = text + " " + notes;
    if (notes.size() > 255)
        notes.resize(255);
}

void ModuloImmersione::TranslateValuesToItalian() {
    // Mixture names are the same in every language; only the plain choices ("Aria", ...) are words.
    if (!Contains(values[17], "EAN") && !Contains(values[17], "NN") && !Contains(values[17], "Trimix") &&
        !Contains(values[17], "Heliox"))
        values[17] = TranslateToItalian(values[17]);
    if (!Contains(values[19], "EAN") && !Contains(values[19], "NN"))
        values[19] = TranslateToItalian(values[19]);
    for (int field : {30, 32, 33, 35, 60, 61, 62, 63})
        values[field] = TranslateToItalian(values[field]);
    if (values[63] == "None" || values[63] == "Aucun")
        values[63] = "Nessuno";
    for (int field : {66, 67})
        values[field] = TranslateToItalian(values[field]);
}

void ModuloImmersione::CopyDayFormAnswers(const std::string& diverFolder) {
    DayForms().CurrentDayFormFile = diverFolder + vcl::PathDelim + values[1] + ".txt";
    if (!vcl::FileExists(DayForms().CurrentDayFormFile))
        return;
    const ModuloGiorno day;
    const RecordValues& v = day.table.values;
    if (v[0].empty())
        return;
    std::array<std::string, kDiveDataBlockSlots>& b = DiveDataBlock;
    b[0] = v[6];
    b[1].clear();
    for (int k = 0; k < 5; ++k)
        b[static_cast<std::size_t>(2 + k)] = v[static_cast<std::size_t>(7 + k)];
    // Slot 9 is where a level-5 import keeps its data level; the day's answers leave it empty.
    for (int slot : {7, 8, 9, 14})
        b[static_cast<std::size_t>(slot)].clear();
    for (int k = 0; k < 3; ++k)
        b[static_cast<std::size_t>(10 + k)] = v[static_cast<std::size_t>(3 + k)];
    b[13] = v[42];
    for (int k = 0; k < 14; ++k)
        b[static_cast<std::size_t>(20 + k)] = v[static_cast<std::size_t>(14 + 2 * k)];
    DataBlockChanged = true;
    SaveDataBlock();
}

}  // namespace research
