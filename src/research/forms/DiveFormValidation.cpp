// A dive form along the diver's dive list: its validation, its check mark in the list, and the values one form
// carries over to the next while the list is walked.
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/DiveListHooks.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/FilledDiveForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

constexpr const char* kLevel5Data = "DL7 (level 5)";
// The problem answers only level-5 data confirm.
constexpr int kLevel5ProblemFields[] = {44, 45, 46, 47, 58, 59};
// The answers carried into an empty field, in the order they are taken, before and after the problems.
constexpr int kCarriedFieldsFirst[] = {20, 30, 31, 32, 33, 34, 35};
constexpr int kCarriedFieldsThen[] = {60, 61, 62, 63, 65, 66, 67, 68};
// Under 48 hours: a longer gap starts a new series of dives.
constexpr std::int32_t kLongestSurfaceInterval = 48 * 60;

std::string TwoDigits(std::int32_t n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

DiveListHooks& DiveList() {
    static DiveListHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = DiveListHooks(); }), true);
    (void)registered;
    return hooks;
}

std::string CarriedSurfaceInterval(std::int32_t gapMinutes) {
    if (gapMinutes <= 0 || gapMinutes >= kLongestSurfaceInterval)
        return std::string();
    return TwoDigits(gapMinutes / 60) + ":" + TwoDigits(gapMinutes % 60);
}

void ModuloImmersione::Validate(DataBlockFacts* facts) {
    if (values[0].empty())
        values[0] = "X";
    Save();

    // The dive's name as the diver's lists hold it: the form's file name without ".txt".
    Subacqueo diver;
    const std::string fileName = vcl::ExtractFileName(FormFile);
    const std::string diveName = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    if (!diver.DoneDivesListFile.empty() && vcl::FileExists(diver.DoneDivesListFile)) {
        vcl::TStringList done;
        if (common::LoadStationLines(diver.DoneDivesListFile, done)) {
            done.Add(diveName);
            if (!done.SaveToFile(diver.DoneDivesListFile))
                Report(MakeFinding(FindingKind::FailedOperation,
                                   Text3{"Non è stato possibile registrare l'elenco delle immersioni effettuate.",
                                         "The list of the dives carried out could not be saved.",
                                         "Impossible d'enregistrer la liste des plongées effectuées."}));
            else if (facts)
                ++facts->DoneDives;
            else
                diver.IncrementDoneDiveCount();
        }
    }

    // The filled electronic form: its data are kept for the day form of the dive's day, then the diver's PDF copy
    // and its XML go.
    const std::string& documents = shared::State().ProgramPaths.DocumentsFolder;
    if (!documents.empty() && vcl::FileExists(vcl::JoinPath(documents, kBlankDiveFormPdf))) {
        if (vcl::FileExists(PdfFormCopy))
            PdfFormXml = FindFilledFormXml(PdfFormXml);
        bool dataKept = true;
        if (vcl::FileExists(PdfFormXml) && !vcl::FileExists(FilledFormDataXml)) {
            const std::size_t n = FilledFormDataXml.size();
            FilledFormDate = n >= 19 ? FilledFormDataXml.substr(n - 19, 10) : std::string();
            std::string dayList;
            if (!diver.DayFormsListFile.empty() && vcl::FileExists(diver.DayFormsListFile) &&
                common::ReadStationFile(diver.DayFormsListFile, dayList) == common::StationFileRead::Read &&
                dayList.find(FilledFormDate) == std::string::npos)
                dataKept = CopyFileChecked(PdfFormXml, FilledFormDataXml);
        }
        if (vcl::FileExists(PdfFormCopy))
            vcl::DeleteFile(PdfFormCopy);
        // The XML is the only copy of the diver's answers until the day form has its own.
        if (dataKept && vcl::FileExists(PdfFormXml))
            vcl::DeleteFile(PdfFormXml);
    }

    if (!facts)
        ShowLinkedDopplerNotes();
}

void ModuloImmersione::ShowLinkedDopplerNotes() {
    std::string& notes = DiveForms().LinkedDopplerNotes;
    if (!notes.empty()) {
        ShowInformation(Pick(Text3{"Note relative ai files doppler collegati a questa immersione: " + notes + ".",
                                   "Notes: " + notes + ".", "Annotations: " + notes + "."}));
        notes.clear();
    }
}

void ModuloImmersione::ShowValidationMark() {
    const bool validated = !values[0].empty();
    // A validated dive cannot be unticked by the user.
    if (DiveList().SetSelectedDiveItem)
        DiveList().SetSelectedDiveItem(validated, !validated);
    else
        NoWindowInstalled(std::string("TPagesDlgMod.DiveItem ") + (validated ? "validated" : "open"));
}

void ModuloImmersione::RememberAsPrevious() {
    if (values[0].empty())
        return;
    RecordValues& previous = DayForms().PreviousFormValues;
    for (int j = 0; j < kRecordFieldCount; ++j)
        previous[static_cast<std::size_t>(j)] = j < fieldCount ? values[static_cast<std::size_t>(j)] : std::string();
    DiveForms().PreviousEndMinute = EndMinute;
}

void ModuloImmersione::CarryOverPreviousValues() {
    DiveFormState& s = DiveForms();
    if (!values[0].empty() || s.CarryOverDone)
        return;
    const RecordValues& previous = DayForms().PreviousFormValues;
    bool filled = false;
    // The group at the end of the previous dive is the group this one starts with.
    if (values[3].empty() && !previous[8].empty()) {
        values[3] = previous[8];
        filled = true;
        if (DiveList().SetStartGroupCaption)
            DiveList().SetStartGroupCaption(values[3]);
        else
            NoWindowInstalled("TPagesDlgMod.SpeedButtonCoefIni " + values[3]);
    }
    // The surface interval follows from the two dives' times and replaces what the field held.
    if (s.PreviousEndMinute != 0) {
        const std::string interval = CarriedSurfaceInterval(StartMinute - s.PreviousEndMinute);
        if (!interval.empty()) {
            values[4] = interval;
            filled = true;
        }
    }
    const auto carry = [&](const auto& fields) {
        for (int field : fields)
            if (values[static_cast<std::size_t>(field)].empty() && !previous[static_cast<std::size_t>(field)].empty()) {
                values[static_cast<std::size_t>(field)] = previous[static_cast<std::size_t>(field)];
                filled = true;
            }
    };
    carry(kCarriedFieldsFirst);
    carry(kCarriedFieldsThen);
    if (filled)
        Save();
    s.CarryOverDone = true;
}

void ModuloImmersione::EmptyProblemAnswersWithoutLevel5Data() {
    if (DiveDataBlock[9].find(kLevel5Data) != std::string::npos)
        return;
    for (int field : kLevel5ProblemFields)
        values[static_cast<std::size_t>(field)].clear();
}

}  // namespace research
