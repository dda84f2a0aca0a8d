// The construction of a dive form for the current dive: values of the dive being documented, paths of the form's
// files, then the stored form or a new one with its defaults, PDF copy and data block.
#include "common/CoordinateTexts.h"
#include "common/DateTexts.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportMain.h"
#include "import/roads/ImportState.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DivePageState.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/FilledDiveForm.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace research {

namespace {

// Characters `from` (counted from 1) and the `count` after it, as far as the text reaches.
std::string Mid(const std::string& text, std::size_t from, std::size_t count) {
    // The bound is tested first because substr throws when it starts past the end of the text.
    // Mid("2009-03-07", 6, 2) gives "03"; a start of 0 wraps round to a huge number and gives an
    // empty text.
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

// "12.50" as the form keeps a temperature: "12,50"; "01" decimals become "00".
std::string TemperatureValue(const std::string& text) {
    // Reads fixed positions: two characters, a separator that is dropped whatever it is, and two
    // decimals. An empty text therefore comes out as ",", which is why the temperatures are tested
    // for emptiness before they get here.
    std::string decimals = Mid(text, 4, 2);
    if (decimals == "01")
        decimals = "00";
    return Mid(text, 1, 2) + "," + decimals;
}

// The defaults of the dive form start 60 entries into the table, so field 30 reads entry 90 and
// field 63 entry 123.
std::string FieldDefault(int field) {
    return State().FieldDefaultTable[static_cast<std::size_t>(60 + field)];
}

// The file name with its extension replaced.
std::string WithExtension(const std::string& name, const std::string& extension) {
    // The extension carries its dot, so the new one has to bring its own. A name without an
    // extension just gets the new one added, and an empty extension strips the old one.
    const std::string ext = vcl::ExtractFileExt(name);
    return name.substr(0, name.size() - ext.size()) + extension;
}

// The positions count from 0, unlike those of Mid. A position past the end answers false, so a
// short text is never read beyond its end.
bool DigitsAt(const std::string& text, std::initializer_list<std::size_t> positions) {
    for (std::size_t p : positions)
        if (p >= text.size() || text[p] < '0' || text[p] > '9')
            return false;
    return true;
}

// The minute count of the date (yyyy-mm-dd) and the time (hh:mm); 0 when either cannot be read.
std::int32_t MinuteOf(const std::string& date, const std::string& time) {
    // The date must have exactly ten characters, while the time may go on after its minutes.
    // "2009-03-07" and "10:25" are joined to "2009-03-07 10-25-00" for the conversion.
    if (date.size() != 10 || !DigitsAt(date, {0, 1, 2, 3, 5, 6, 8, 9}) || !DigitsAt(time, {0, 1, 3, 4}))
        return 0;
    return static_cast<std::int32_t>(
        DateTimeTextToMinutes(date + " " + time.substr(0, 2) + "-" + time.substr(3, 2) + "-00"));
}

}  // namespace

// The diver dialog's side can set a function here that supplies the diver; a reset empties it, and
// CurrentDiver then falls back on the key alone.
std::function<DiveFormDiver()>& DiveFormDiverSource() {
    static std::function<DiveFormDiver()> source;
    static const bool registered = (vcl::RegisterReset([] { source = nullptr; }), true);
    (void)registered;
    return source;
}

namespace {

DiveFormDiver CurrentDiver() {
    if (DiveFormDiverSource())
        return DiveFormDiverSource()();
    return DiveFormDiverFromKey(shared::State().CurrentDiverSlots.DiverKey);
}

}  // namespace

DiveFormDiver DiveFormDiverFromKey(const std::string& key) {
    // The key ends in the birth date.
    DiveFormDiver d;
    d.DiverKey = key;
    // The last ten characters are taken as the date, for example "1970-05-12". A shorter key
    // leaves the birth date unset, and the export image then leaves the age empty.
    if (d.DiverKey.size() >= 10)
        d.BirthDate = d.DiverKey.substr(d.DiverKey.size() - 10);
    return d;
}

// The default constructor runs first, and this body then works in a fixed order: values, file
// paths, stored or new form, export image. It also uses up what it reads: site texts, problem
// flags and imported stops are cleared in the shared state once taken, so a second form built for
// the same dive does not find them again.
ModuloImmersione::ModuloImmersione(CurrentDiveForm) : ModuloImmersione() {
    const DiveFormDiver diver = CurrentDiver();
    shared::SharedState& shared = shared::State();
    DiveFormState& forms = DiveForms();
    imports::CurrentDiveTexts& dive = imports::State().Main.CurrentDiveValues;
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    using namespace imports;

    // The current dive's values; a stored form replaces them when it is loaded.
    dive[ImmCorStrData] = BlanksToZeros(dive[ImmCorStrData]);
    values[1] = dive[ImmCorStrData];
    values[2] = dive[ImmCorStrDataEstesa];
    // Only the first character is replaced, so a day below ten written with a leading blank gets
    // its zero while the other blanks between the words stay.
    if (!values[2].empty() && values[2][0] == ' ')
        values[2][0] = '0';
    values[3] = dive[ImmCorStrGruppoFineImmersionePrecedente];
    values[4] = dive[ImmCorStrIntervalloDiSuperficie];
    ValidateIntegerLogged(values[4], ":");
    values[5] = dive[ImmCorStrOraEntrata];
    values[6] = dive[ImmCorStrOraUscita];
    values[7] = dive[ImmCorStrTempoTotale];
    values[8] = dive[ImmCorStrGruppoFineImmersioneCorrente];
    const std::string& depth = dive[ImmCorStrProfonditaMassima];
    // Takes three characters of whole metres and the fifth character as the decimal, so "025.4"
    // becomes "025,4". The text has to keep this fixed width for the decimal to be found.
    values[9] = Mid(depth, 1, 3) + "," + Mid(depth, 5, 1);
    values[10] = dive[ImmCorStrTempoDiFondo];
    // A temperature the dive does not give stays empty, which the form stores as its zero; a lone "," would be
    // reset and reported as a fault of the dive.
    for (const auto& [field, text] :
         {std::pair{11, ImmCorStrTemperaturaAria}, std::pair{12, ImmCorStrTemperaturaAcqua}}) {
        const std::string& temperature = dive[text];
        values[field] = temperature.empty() ? std::string() : TemperatureValue(temperature);
        // The check gets a copy without the first character, "2,50" for "12,50", so the stored
        // value cannot be changed by it.
        ValidateIntegerLogged(Mid(values[field], 2, 4), ",");
    }
    values[13] = dive[ImmCorStrPressioneIniziale];
    values[14] = dive[ImmCorStrPressioneFinale];
    values[15] = dive[ImmCorStrVolumeBomboleInLt];
    // Uses the temperature format too, so "18.01" is stored as "18,00".
    values[16] = TemperatureValue(dive[ImmCorStrVentilazioneMedia]);
    values[17] = dive[ImmCorStrMiscelaDiFondo];
    values[18] = dive[ImmCorStrPressioneParzialeOssigeno];
    values[19] = dive[ImmCorStrMiscelaDiDecompressione];
    // The site texts are taken once, unless a planned dive's site is to serve several forms.
    const std::pair<int, int> site[] = {{20, ImmCorStrLuogoDiImmersione},
                                        {21, ImmCorStrLatitudine},
                                        {22, ImmCorStrLongitudine},
                                        {23, ImmCorStrDistanza},
                                        {24, ImmCorStrAltezza},
                                        {25, ImmCorStrPresBar},
                                        {26, ImmCorStrMire}};
    for (const auto& [field, text] : site) {
        // An empty text leaves the field as the default constructor set it.
        if (dive[text].empty())
            continue;
        values[field] = dive[text];
        if (!forms.KeepDiveSiteValues)
            dive[text].clear();
    }
    const std::pair<int, int> imported[] = {{30, dl7::DressText},      {31, dl7::BallastText},
                                            {32, dl7::ApparatusText},  {33, dl7::GasSourceText},
                                            {34, dl7::VisibilityText}, {35, dl7::CurrentText}};
    // Here the imported text wins and the table's default only fills a gap. Fields 32 and 33 get a
    // built-in text as well when both are empty.
    for (const auto& [field, text] : imported)
        values[field] = !details.Text(text).empty() ? details.Text(text) : FieldDefault(field);
    if (values[32].empty())
        values[32] = Pick(Text3{"Normale", "Scuba Open", "Normale"});
    if (values[33].empty())
        values[33] = Pick(Text3{"Bombola", "Tanks", "Bouteille"});
    // For fields 60 and 61 the order is the reverse of the loop above: a default in the table wins
    // over the imported text.
    values[60] = FieldDefault(60).empty() ? details.Text(dl7::WorkloadText) : FieldDefault(60);
    values[61] = FieldDefault(61).empty() ? details.Text(dl7::ThermalComfortText) : FieldDefault(61);
    const std::string mouthpiece = details.Text(dl7::MouthpieceText);
    // Without an imported code the table's default or "Standard" applies. The codes "1" to "3"
    // choose a text in the current language, and another code leaves the field as it was.
    if (mouthpiece.empty())
        values[62] = FieldDefault(62).empty() ? "Standard" : FieldDefault(62);
    else if (mouthpiece == "1")
        values[62] = "Standard";
    else if (mouthpiece == "2")
        values[62] = Pick(Text3{"Su misura dentista", "Custom made", "Sur mesure dentaire"});
    else if (mouthpiece == "3")
        values[62] = Pick(Text3{"Altro", "Other", "Autre"});
    // The order follows the imported code less one, so code "3" picks the third row; moving a row
    // changes the meaning of imported dives.
    static const Text3 kMouthpieceProblems[5] = {
        {"Nessuno", "None", "Aucun"},
        {"Dolori e/o irritazioni gengivali", "Pain and/or Gum irritation", "Douleurs et/ou irritations gingivales"},
        {"Dolore e/o affaticamento muscoli", "Pain and/or fatigue of mounth muscles",
         "Douleur et/ou fatigue musculaire"},
        {"Scricchiolii dell'articolazione dentale", "Cracking noise of temporomandibular joint",
         "Craquements de la machoire"},
        {"Dolori cervicali", "Cervical pain", "Douleurs cervicales"}};
    const std::string problem = details.Text(dl7::MouthpieceProblemsText);
    // A text that is neither empty nor a single digit from 1 to 5 leaves the field untouched,
    // which also keeps the index within the table.
    if (problem.empty())
        values[63] = FieldDefault(63).empty() ? Pick(kMouthpieceProblems[0]) : FieldDefault(63);
    else if (problem.size() == 1 && problem[0] >= '1' && problem[0] <= '5')
        values[63] = Pick(kMouthpieceProblems[problem[0] - '1']);
    // The bracketed event name is put in front even when the dive brings no comment.
    values[64] =
        "[" + shared.ProgramPaths.ResearchEventName + "()]" + MakeXmlSafeText(details.Text(dl7::DiveCommentText));
    values[65] = details.Text(dl7::BuddyText);
    values[66] = details.Text(dl7::DiveTypeText);
    values[89].clear();
    values[90].clear();
    SplitLocation();

    // Paths.
    SetFormFile(shared.CurrentFileSlots.DiveFormFile);
    const std::string& documents = shared.ProgramPaths.DocumentsFolder;
    // The diver's own folder is used only while it exists. It receives just the PDF copy; both XML
    // files go to the documents folder in either case.
    const std::string formsFolder =
        !diver.FormsFolder.empty() && vcl::DirectoryExists(diver.FormsFolder) ? diver.FormsFolder : documents;
    const std::string copyName = diver.DiverKey + " " + WithExtension(vcl::ExtractFileName(FormFile), ".pdf");
    PdfFormCopy = vcl::JoinPath(formsFolder, copyName);
    PdfFormXml = vcl::JoinPath(documents, WithExtension(copyName, ".xml"));
    const std::string stem = WithExtension(copyName, "");
    // Drops the last nine characters of the stem before adding the ending, so a stem of 30
    // characters keeps its first 21. One of nine or fewer leaves only "_dati.xml", as the size
    // test prevents the subtraction from wrapping round.
    FilledFormDataXml =
        vcl::JoinPath(documents, (stem.size() > 9 ? stem.substr(0, stem.size() - 9) : std::string()) + "_dati.xml");

    // Read once, before anything is saved, because FillRebreatherWindow is told at the end whether
    // the form was there beforehand.
    const bool stored = vcl::FileExists(FormFile);
    if (stored) {
        Load();
    } else {
        // A new form: the imported dive's problems, then the record, the PDF copy and the data block.
        std::string* personal[10] = {&details.FlagProbNone,        &details.FlagProbEqualization,
                                     &details.FlagProbVertigo,     &details.FlagProbSeaSikness,
                                     &details.FlagProbOutOfAir,    &details.FlagProbBuovancy,
                                     &details.FlagProbSharedAir,   &details.FlagProbRapidAscent,
                                     &details.FlagProbDecoMissing, &details.FlagProbHeadache};
        // The position in the array chooses the field: the first flag ticks values[36], the last
        // values[45]. A flag is emptied once used, so the next form does not inherit the problem.
        for (int i = 0; i < 10; ++i)
            if (!personal[i]->empty()) {
                values[36 + i] = "X";
                personal[i]->clear();
            }
        std::string* equipment[10] = {
            &details.FlagMalfNone,         &details.FlagMalfFaceMask,   &details.FlagMalfFins,
            &details.FlagMalfWeightBelt,   &details.FlagMalfBC,         &details.FlagMalfThermalProtection,
            &details.FlagMalfDiveComputer, &details.FlagMalfDepthGauge, &details.FlagMalfBreathingApparatus,
            &details.FlagMalfMouthpiece};
        // Works like the loop above for values[48] to values[57]. The pressure gauge has no entry
        // in the array because its tick in values[58] also needs the part's name in values[59].
        for (int i = 0; i < 10; ++i)
            if (!equipment[i]->empty()) {
                values[48 + i] = "X";
                equipment[i]->clear();
            }
        if (!details.FlagMalfPressureGauge.empty()) {
            values[58] = "X";
            values[59] = Pick(Text3{"Manometro", "Pressure gauge", "Manomètre"});
            details.FlagMalfPressureGauge.clear();
        }
        // The data level: a dive read from level-5 data keeps the problem answers those data confirm.
        if (dl7::State().ImportArea.Staging.ApplicationReserved.find("DL7 (level 5)") != std::string::npos)
            DiveDataBlock[9] = "DL7 (level 5)";
        // Has to follow the ticks and the data level set above, since it works on those answers.
        EmptyProblemAnswersWithoutLevel5Data();
        // The stops the planned dive or the level-5 data hold.
        const std::array<std::string, 5>& planned = forms.PlannedStopValues;
        const std::string* imported[3] = {&details.FirstDeepStopDepth, &details.SafetyStopDepth,
                                          &details.SafetyStopMinutes};
        // The planned dive wins over the imported stop, each of the three on its own: a planned
        // first value with an empty second takes the second from the import. The pointers lead
        // into the shared details, which are cleared only at the end of the constructor.
        for (int i = 0; i < 3; ++i)
            values[27 + i] = !planned[i].empty() ? planned[i] : *imported[i];
        // These two come from the planned dive alone and have no imported counterpart.
        values[69] = planned[3];
        values[70] = planned[4];
        Save();
        // The tests run from left to right, so an existing copy is not overwritten, and the new
        // form is announced only after the copying has succeeded.
        if (vcl::FileExists(vcl::JoinPath(documents, kBlankDiveFormPdf)) && !vcl::FileExists(PdfFormCopy) &&
            CopyFileChecked(forms.BlankFormForDiver, PdfFormCopy)) {
            forms.FormsCreated = true;
            forms.LastCreatedForm = PdfFormCopy;
            forms.CreatedFormsList += "\n" + vcl::ExtractFileName(PdfFormCopy);
            const std::string email = vcl::AnsiLowerCase(diver.Email);
            // An address without "@" counts as none, and the recipient left by an earlier form is
            // emptied rather than kept.
            forms.FormsRecipient = email.find('@') != std::string::npos ? email : std::string();
        }
        const std::pair<int, int> day[] = {{0, dl7::PlatformText},
                                           {2, dl7::EnvironmentText},
                                           {3, dl7::ProgramText},
                                           {4, dl7::PurposeText},
                                           {5, dl7::DivePlanText},
                                           {6, dl7::DiveTableText},
                                           {10, dl7::RestBeforeDiveText},
                                           {11, dl7::ExerciseBeforeDiveText},
                                           {12, dl7::AlcoholBeforeDiveText},
                                           {13, dl7::MedicationText},
                                           {14, dl7::AltitudeExposureText}};
        // Only texts the dive gives are written, so an empty one does not wipe an entry the data
        // block already has.
        for (const auto& [slot, text] : day)
            if (!details.Text(text).empty())
                DiveDataBlock[static_cast<std::size_t>(slot)] = details.Text(text);
        // Relies on the fourteen medication texts being numbered consecutively from
        // FirstMedicationClassText; they fill entries 20 to 33.
        for (int i = 0; i < 14; ++i)
            if (!details.Text(dl7::FirstMedicationClassText + i).empty())
                DiveDataBlock[static_cast<std::size_t>(20 + i)] = details.Text(dl7::FirstMedicationClassText + i);
        // This value and the next two go into the data block only when they differ from "200", "
        // 50" and "15". The comparison is by text, so the leading blank of " 50" counts.
        if (!values[13].empty() && values[13] != "200")
            DiveDataBlock[17] = values[13];
        if (!values[14].empty() && values[14] != " 50")
            DiveDataBlock[18] = values[14];
        if (!values[15].empty() && values[15] != "15")
            DiveDataBlock[19] = values[15];
        // With the option on, entry 136 of the defaults wins and the computer's time zone is the
        // fallback.
        if (shared.OptionFlags.TimeZoneField)
            DiveDataBlock[69] =
                !State().FieldDefaultTable[136].empty() ? State().FieldDefaultTable[136] : forms.ComputerTimeZone;
        DataBlockChanged = true;
        SaveDataBlock();
    }
    // An imported dive's stops serve one form.
    details.FirstDeepStopDepth.clear();
    details.SafetyStopDepth.clear();
    details.SafetyStopMinutes.clear();
    FillRebreatherWindow(*this, stored);
    ShowValidationMark();
    // Comes last because it copies the values and the data block as they stand; a change made
    // after it would be missing from the image.
    FillExportImage(diver);
}

// Copies the form into a flat array whose index is the meaning of each entry, so the offsets below
// must not shift. The array needs at least 134 entries. Entries 81 and 83 are not assigned here.
void ModuloImmersione::FillExportImage(const DiveFormDiver& diver) {
    std::array<std::string, kDl7ExportImageSize>& m = Dl7ExportImage;
    // Turns the date round, "2009-03-07" into "07-03-2009". The identifier in m[45] turns it back
    // and adds the time, giving "2009-03-07T10:25:00" before the position and the diver's key.
    const std::string date =
        BlanksToZeros(Mid(values[1], 9, 2) + "-" + Mid(values[1], 6, 2) + "-" + Mid(values[1], 1, 4));
    m[1] = values[3];
    m[2] = date;
    m[3] = values[4];
    m[4] = values[5];
    // The age on the day of the dive, in whole years; it stays empty unless the dive has a full
    // date and the birth date is known.
    m[5] = values[1].size() == 10 && !diver.BirthDate.empty()
               ? std::to_string(WholeYearsBetween(diver.BirthDate, values[1]))
               : std::string();
    m[6] = values[6];
    m[7] = values[8];
    m[8] = values[16];
    for (int i = 0; i < 5; ++i)
        m[9 + i] = values[86 + i];
    // Field 23 is left out of this run because the distance goes to m[20] together with its unit.
    const int site[5] = {21, 22, 24, 25, 26};
    for (int i = 0; i < 5; ++i)
        m[14 + i] = values[site[i]];
    m[19] = Pick(Text3{"Immersione", "Dive", "Plongée"});
    m[20] = values[23] + Pick(Text3{" miglia", " miles", " milles"});
    // The order of this list is the order of entries 21 to 34: values[62], the sixth, lands in
    // m[26]. The loop's 14 has to change with the list.
    const int answers[] = {11, 31, 27, 28, 29, 62, 63, 64, 66, 67, 68, 12, 34, 35};
    for (int i = 0; i < 14; ++i)
        m[21 + i] = values[answers[i]];
    for (int i = 0; i <= 9; ++i)
        m[35 + i] = DiveDataBlock[i];
    // The dive's identifier, in the same form the XML summary and the session export give it.
    m[45] = Mid(date, 7, 4) + "-" + Mid(date, 4, 2) + "-" + Mid(date, 1, 2) + "T" + values[5] + ":00 " +
            FormatLatitude(values[21]) + " " + FormatLongitude(values[22]) + " " + diver.DiverKey;
    // The identifier in m[45] interrupts the run of the data block, so entries 0 to 9 are moved by
    // 35 but 10 to 12 by 36.
    for (int i = 10; i <= 12; ++i)
        m[36 + i] = DiveDataBlock[i];
    // The fourteen medication entries, 20 to 33, go to m[49] to m[62], ahead of entries 13 to 19,
    // which follow from m[63].
    for (int i = 20; i <= 33; ++i)
        m[29 + i] = DiveDataBlock[i];
    m[63] = DiveDataBlock[13];
    m[64] = DiveDataBlock[14];
    m[65] = DiveDataBlock[15];
    for (int i = 16; i <= 19; ++i)
        m[50 + i] = DiveDataBlock[i];
    // Fills m[70] to m[78] in this order; values[17], the fifth, goes to m[74] and is repeated in
    // m[132].
    const int gear[] = {15, 30, 32, 33, 17, 18, 19, 61, 60};
    for (int i = 0; i < 9; ++i)
        m[70 + i] = values[gear[i]];
    m[79].clear();
    m[80] = values[47];
    m[82] = values[59];
    m[84] = values[65];
    for (int i = 0; i < 12; ++i)
        m[85 + i] = values[73 + i];
    // Continues the twelve form values in m[85] to m[96] with data block entries 34 to 45, in
    // m[97] to m[108].
    for (int i = 0; i < 12; ++i)
        m[97 + i] = DiveDataBlock[34 + i];
    m[109] = values[85];
    m[110] = DopplerFileNames();
    // Entries 46 to 65 of the data block go to m[111] to m[130]. With the option off these twenty
    // entries are not touched.
    if (shared::State().OptionFlags.RebreatherFeature)
        for (int i = 0; i < 20; ++i)
            m[111 + i] = DiveDataBlock[46 + i];
    if (shared::State().OptionFlags.TimeZoneField)
        m[131] = DiveDataBlock[69];
    m[132] = values[17];
    m[133] = values[9];
    // A form without a readable date or time (a dive not documented yet) has no minutes rather than an error.
    StartMinute = MinuteOf(values[1], values[5]);
    EndMinute = MinuteOf(values[1], values[6]);
    DiveFormState& forms = DiveForms();
    // Cleared first, so a form without a file in data block entry 15 does not keep the profile of
    // the form before it. Otherwise the folder comes from that entry and the name from the form:
    // "/p/a.zxu" with the form "b.txt" gives "/p/b.gfs".
    forms.LinkedProfileFile.clear();
    if (!DiveDataBlock[15].empty())
        forms.LinkedProfileFile =
            vcl::ExtractFilePath(DiveDataBlock[15]) + WithExtension(vcl::ExtractFileName(FormFile), ".gfs");
}

std::string ModuloImmersione::DopplerFileNames() const {
    // Takes the first of each group of three, four groups from the values and four from the data
    // block, and joins them without a separator; an empty name leaves no trace in the result.
    return values[73] + values[76] + values[79] + values[82] + DiveDataBlock[34] + DiveDataBlock[37] +
           DiveDataBlock[40] + DiveDataBlock[43];
}

}  // namespace research
