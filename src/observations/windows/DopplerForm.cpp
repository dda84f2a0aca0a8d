/*
 * Edits the doppler findings of one dive: eight rows of recording, grade and value, and a comment.
 * The dive is either a dive form file or a staged DL7 dive, and Dl7Editing tells which. The
 * handlers copy the controls into Editor, let it apply its rules and, where these can alter
 * something, copy the result back. FillFromDiveForm or ShowForDl7Dive sets the source before the
 * window shows, and the first FormActivate completes the loading. FormClose stores the data if
 * Editor.DataChanged is set and then resets the state for the next opening.
 */
#include "observations/windows/DopplerForm.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "observations/DiveFormDoppler.h"
#include "observations/DopplerEvaluation.h"
#include "observations/DopplerReport.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

namespace {

// One past the last row index, so entered_ can hold a row (0 to 7), the comment (8) or nothing
// (-1) without overlap.
constexpr int kMemoEntered = kDopplerRowCount;
// Minutes after the dive as shown in captions and hints. The first is empty because row 0 is the
// end of the dive and has texts of its own.
const std::array<const char*, kDopplerRowCount> kMinutes{"", "15", "30", "45", "60", "75", "90", "105"};

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. Row 1 relies on this: it replaces "15" by "15" and would otherwise never finish.
// The pattern must not be empty, as that matches at any position.
std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// The templates are written for 15 minutes and must hold "15" only where the time is meant. With
// "45" the English caption becomes "Doppler recording at 45 minutes from the end of dive".
Text3 WithMinutes(const Text3& text, const std::string& minutes) {
    return {Replaced(text.It, "15", minutes), Replaced(text.En, "15", minutes), Replaced(text.Fr, "15", minutes)};
}

}  // namespace

TDopplerForm::TDopplerForm() {
    SetName("DopplerForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(679);
    SetClientHeight(358);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(11);
    SetShowHint(true);
    static const std::array<int, kDopplerRowCount> kTops{1, 36, 71, 106, 142, 176, 211, 246};
    // Used for control names only, and one step ahead of the time shown: row 0, the end of the
    // dive, is named 15, and the row captioned with 105 minutes is named 120. The visible times
    // come from kMinutes.
    static const std::array<const char*, kDopplerRowCount> kMinuteNames{"15", "30", "45",  "60",
                                                                        "75", "90", "105", "120"};
    for (int r = 0; r < kDopplerRowCount; ++r) {
        const std::string n = kMinuteNames[r];
        GroupBoxes[r]->SetName("GroupBox" + n);
        GroupBoxes[r]->SetBounds(r < 5 ? 4 : 5, kTops[r], 670, 36);
        GroupBoxes[r]->Font().SetStyle(vcl::fsBold);
        FileFields[r]->SetName("ComboBoxWav" + n);
        FileFields[r]->SetBounds(4, 12, 527, 21);
        FileFields[r]->Font().SetStyle(vcl::fsBold);
        FileFields[r]->SetShowHint(true);
        PlayButtons[r]->SetName("SpeedButton" + std::to_string(r + 1));
        PlayButtons[r]->SetBounds(535, 12, 21, 21);
        PlayButtons[r]->SetShowHint(false);
        GradeFields[r]->SetName("ComboBoxBol" + n);
        GradeFields[r]->SetBounds(561, 12, 62, 21);
        GradeFields[r]->SetStyle(vcl::csDropDownList);
        GradeFields[r]->SetDropDownCount(4);
        // The text is split at the line breaks into four items, so "HBG" has index 1. Grades are
        // selected elsewhere by looking up these exact texts; one that is not found gives -1,
        // which leaves the field without a selection.
        GradeFields[r]->Items().SetText("HBG+\r\nHBG\r\nLBG\r\n0");
        GradeFields[r]->Font().SetStyle(vcl::fsBold);
        GradeFields[r]->Font().SetColor(vcl::clBlue);
        GradeFields[r]->SetShowHint(true);
        ValueFields[r]->SetName("EditOgg" + n);
        ValueFields[r]->SetBounds(r == 0 ? 625 : 624, 12, 42, 21);
        ValueFields[r]->Font().SetStyle(vcl::fsBold);
        ValueFields[r]->Font().SetColor(vcl::clBlue);
        ValueFields[r]->SetShowHint(true);
        // The row number is captured by value, since r no longer exists when the events arrive.
        FileFields[r]->OnChange = [this, r](vcl::TObject*) { ComboBoxWavChange(r); };
        FileFields[r]->OnDblClick = [this, r](vcl::TObject*) { ComboBoxWavDblClick(r); };
        // The button and a double click on the recording run the same method, so both play the row
        // in the same way.
        PlayButtons[r]->OnClick = [this, r](vcl::TObject*) { ComboBoxWavDblClick(r); };
        GradeFields[r]->OnChange = [this, r](vcl::TObject*) { ComboBoxBolChange(r); };
        ValueFields[r]->OnEnter = [this, r](vcl::TObject*) { EditOggEnter(r); };
        ValueFields[r]->OnExit = [this, r](vcl::TObject*) { EditOggExit(r); };
    }
    MemoDoppler.SetName("MemoDoppler");
    MemoDoppler.SetBounds(5, 284, 586, 37);
    MemoDoppler.Font().SetStyle(vcl::fsBold);
    MemoDoppler.SetScrollBars(vcl::ssVertical);
    MemoDoppler.SetShowHint(true);
    MemoDoppler.OnEnter = [this](vcl::TObject* s) { MemoDopplerEnter(s); };
    MemoDoppler.OnExit = [this](vcl::TObject* s) { MemoDopplerExit(s); };
    SpeedButton9.SetName("SpeedButton9");
    SpeedButton9.SetBounds(597, 286, 35, 35);
    SpeedButton9.SetShowHint(true);
    SpeedButton9.OnClick = [this](vcl::TObject* s) { SpeedButton9Click(s); };
    SpeedButton10.SetName("SpeedButton10");
    SpeedButton10.SetBounds(639, 286, 35, 35);
    SpeedButton10.SetShowHint(true);
    SpeedButton10.OnClick = [this](vcl::TObject* s) { SpeedButton10Click(s); };
    OKbtn.SetName("OKbtn");
    OKbtn.SetCaption("OK");
    OKbtn.SetBounds(302, 327, 75, 25);
    OKbtn.OnClick = [this](vcl::TObject* s) { OKbtnClick(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    DrawButtonPictures();
    // Runs last because it sets texts on controls that must already be named and connected.
    FormCreate(this);
}

void TDopplerForm::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Rilevamento delle bolle con apparato doppler ed eventuali sintomi",
                     "Survey of the bubbles with doppler device and symptoms",
                     "Relevé des bulles avec appareil doppler et symptômes"}));
    SetHint(
        Pick({"|In questa finestra vanno forniti i dati rilevati tramite un eventuale apparato doppler e gli "
              "eventuali sintomi ...",
              "|Insert here the doppler recording and the symptoms...",
              "|Insérez dans cette fenêtre les données relevées avec un appareil doppler et les symptômes ..."}));
    GroupBox15.SetCaption(Pick({"Rilevamento delle bolle alla fine dell'immersione", "Doppler test at the end of dive",
                                "Relevé des bulles à la fin de la plongée"}));
    // This and the three templates below serve rows 1 to 7. The end of the dive has its own
    // wording, set directly on the controls of row 0.
    const Text3 boxLater{"Rilevamento delle bolle a 15 minuti dalla fine dell'immersione",
                         "Doppler recording at 15 minutes from the end of dive",
                         "Relevé des bulles 15 mn après la fin de la plongée"};
    ComboBoxWav15.SetHint(
        Pick({"Nome del file audio doppler|Introdurre il nome del file audio prodotto dall'apparato "
              "doppler",
              "Doppler file name|Enter the name of the file produced by the doppler device",
              "Nom du fichier audio doppler|Insérez le nom du fichier audio produit par l'appareil "
              "doppler"}));
    ComboBoxBol15.SetHint(
        Pick({"Grado di bolle rilevato alla fine dell'immersione|Introdurre il grado di bolle rilevato 0 (nullo), LBG "
              "(basso) , HBG (alto) o HBG+ (alto+)",
              "Doppler grade at the dive end|Insert here the grade 0 (none), LBG (low) , HBG (fast) o HBG+ (fast+)",
              "Degré de bulles relevé à la fin de la plongée|Insérez le degré de bulles relevé 0 (nul), LBG (bas) , "
              "HBG (élevé) o HBG+ (élevé+)"}));
    EditOgg15.SetHint(Pick({"Valore numerico rilevato alla fine dell'immersione|Introdurre il valore numerico",
                            "Grade number at the dive end|Insert here the grade number",
                            "Valeur numérique relevé à la fin de la plongée|Insérez la valeur numérique"}));
    const Text3 fileLater{
        "Nome del file audio doppler|Introdurre il nome del file audio prodotto dall'apparato doppler",
        "Doppler file name|Insert the name of the file produced by the doppler device",
        "Nom du fichier audio doppler|Insérez le nom du fichier audio produit par l'appareil doppler"};
    const Text3 gradeLater{
        "Grado di bolle rilevato dopo 15 minuti|Introdurre il grado di bolle rilevato 0 (nullo), "
        "LBG (basso) , HBG (alto) o HBG+ (alto+)",
        "Bubble grade recorded after dive 15 minutes|Insert here the bubble grade 0 (none), LBG "
        "(low) , HBG (fast) o HBG+ (fast+)",
        "Degré de bulles relevé après 15 mn|Insérez le degré de bulles relevé 0 (nul), LBG (bas) "
        ", HBG (élevé) o HBG+ (élevé+)"};
    const Text3 valueLater{"Valore numerico rilevato dopo 15 minuti|Introdurre il valore numerico",
                           "Numeric value registered after 15 minutes|Enter numeric value",
                           "Valeur numérique relevé après 15 mn|Insérez la valeur numérique"};
    // Starts at 1 to keep the texts of row 0. The recording's hint names no time, so it goes in
    // unchanged, while the others get the minutes of their row.
    for (int r = 1; r < kDopplerRowCount; ++r) {
        GroupBoxes[r]->SetCaption(Pick(WithMinutes(boxLater, kMinutes[r])));
        FileFields[r]->SetHint(Pick(fileLater));
        GradeFields[r]->SetHint(Pick(WithMinutes(gradeLater, kMinutes[r])));
        ValueFields[r]->SetHint(Pick(WithMinutes(valueLater, kMinutes[r])));
    }
    const std::string play =
        Pick({"Pulsante per la riproduzione audio|Fare click per riprodurre il file audio "
              "prodotto dall'apparato doppler",
              "Doppler audio reproduction|Click here to reproduce the file produced by the "
              "doppler device",
              "Bouton pour la reproduction audio|Cliquez afin de reproduire le fichier audio "
              "produit par l'appareil doppler"});
    for (vcl::TSpeedButton* b : PlayButtons)
        b->SetHint(play);
    MemoDoppler.SetHint(Pick(
        {"Commento ed eventuali sintomi|Introdurre un eventuale commento scritto relativo al rilevamento di bolle "
         "tramite apparato doppler ed ai sintomi",
         "Comments and symptoms|Insert here the comments and symptoms",
         "Commentaire et éventuels symptômes|Insérez un éventuel commentaire écrit relatif au relevé de bulle grace à "
         "un appareil doppler et aux symptômes"}));
    SpeedButton9.SetHint(Pick(
        {"Pulsante per l'introduzione del nome di un eventuale file profil.csv o .xls o .xslx o .mp4 da "
         "associare|Fare click per introdurre nel commento il nome di un eventuale file profil.csv o .xls o .xslx o "
         ".mp4 associabile a questo rilevamento",
         "Press here to introduce the name of the profil.csv or .xls or .xslx or .mp4 file that you want "
         "lynked|Click here in order to introduce the name of the profil.csv or .xls or .xslx or .mp4 file lynkable "
         "to this recording",
         "Bouton pour l'insertion du nom d'un éventuel fichier profil.csv ou .xls ou .xslx ou .mp4 à "
         "associer|Cliquez afin d'insérer dans le commentaire le nom d'un éventuel fichier.csv ou .xls ou .xslx ou "
         ".mp4 que l'on peut associer à ce relevé"}));
    SpeedButton10.SetHint(Pick(
        {"Pulsante per l'introduzione della descrizione di un eventuale incidente embolico|Fare click per "
         "introdurre nel commento la descrizione di un eventuale incidente embolico",
         "Press here to introduce the DCS description code|Click here in order to introduce into the note field the "
         "incident description",
         "Bouton pour l'insertion de la description d'un éventuel accident embolique|Cliquez afin d'insérer dans le "
         "commentaire la description d'un éventel accident embolique"}));
}

// Takes over the texts only; the enabled marks of the rows in Editor stay as they are. Handlers
// call it first, so that the rules work on what the screen shows.
void TDopplerForm::ReadControls() {
    for (int r = 0; r < kDopplerRowCount; ++r) {
        Editor.Rows[r].FileName = FileFields[r]->Text();
        Editor.Rows[r].Grade = GradeFields[r]->Text();
        Editor.Rows[r].Value = ValueFields[r]->Text();
    }
    // The comment as typed: the line list's text ends every line with a break, the last one included.
    Editor.Memo = MemoDoppler.Lines().Text();
    // One break is cut off: "pain" comes back as "pain" plus two characters and is shortened from
    // 6 to 4. Further empty lines typed at the end stay. The size test keeps the subtraction from
    // wrapping round when the comment is empty.
    if (Editor.Memo.size() >= 2 && Editor.Memo.compare(Editor.Memo.size() - 2, 2, "\r\n") == 0)
        Editor.Memo.resize(Editor.Memo.size() - 2);
}

// Shows the state of Editor. Values and grades are written only if they differ, which avoids
// needless events and leaves the cursor alone. Recording names are not written: the controls hold
// them and Editor gets them from there.
void TDopplerForm::WriteControls() {
    for (int r = 0; r < kDopplerRowCount; ++r) {
        const DopplerRow& row = Editor.Rows[r];
        if (ValueFields[r]->Text() != row.Value)
            ValueFields[r]->SetText(row.Value);
        if (GradeFields[r]->Text() != row.Grade)
            GradeFields[r]->SetItemIndex(GradeFields[r]->Items().IndexOf(row.Grade));
        PlayButtons[r]->SetEnabled(row.PlayEnabled);
        ValueFields[r]->SetEnabled(row.ValueEnabled);
        // The grade stays locked whatever the state of the row, unlike the value and the play
        // button, which follow their marks in Editor.
        GradeFields[r]->SetEnabled(false);
    }
    // ReadControls overwrites Editor.Memo with the text on screen, so the wanted comment is kept
    // aside first. If the two differ, it is put back and shown: with "a b" wanted and "a" on
    // screen, "a b" is restored. If they agree, the memo is not touched and its cursor stays.
    const std::string memo = Editor.Memo;
    ReadControls();
    if (Editor.Memo != memo) {
        Editor.Memo = memo;
        MemoDoppler.Lines().SetText(memo);
    }
    SetCaption(Pick(Editor.Caption));
}

// Reading comes first so that the rule does not see old texts, and writing comes last so that its
// corrections and the new enabled states reach the screen. The grade, value and comment handlers
// follow the same order.
void TDopplerForm::ComboBoxWavChange(int row) {
    ReadControls();
    Editor.RecordingChanged(row);
    WriteControls();
}

void TDopplerForm::ComboBoxBolChange(int row) {
    ReadControls();
    Editor.GradeChanged(row);
    WriteControls();
}

void TDopplerForm::EditOggEnter(int row) {
    ReadControls();
    Editor.ValueEnter(row);
    // Remembers the field being edited, so that FormClose can finish the entry if the window
    // closes before the field is left.
    entered_ = row;
}

void TDopplerForm::EditOggExit(int row) {
    // Cleared before the check, so FormClose does not repeat the exit for a field that was left in
    // the normal way.
    entered_ = -1;
    ReadControls();
    Editor.ValueExit(row);
    WriteControls();
}

void TDopplerForm::MemoDopplerEnter(vcl::TObject*) {
    ReadControls();
    Editor.MemoEnter();
    // The comment is tracked like a row, under the index that follows the last one.
    entered_ = kMemoEntered;
}

void TDopplerForm::MemoDopplerExit(vcl::TObject*) {
    entered_ = -1;
    ReadControls();
    Editor.MemoExit();
    WriteControls();
}

// The call returns after the window has closed, and by then FormClose has stored any changes.
void TDopplerForm::ShowForDiveForm(const std::string& diveFormFile) {
    FillFromDiveForm(diveFormFile);
    ShowModal();
}

// Fills the controls but not Editor, which reads them when the window is activated. An empty path
// gives empty texts, so nothing of an earlier dive remains on screen.
void TDopplerForm::FillFromDiveForm(const std::string& diveFormFile) {
    DiveFormFile = diveFormFile;
    Dl7Editing = false;
    const auto texts =
        diveFormFile.empty() ? std::array<std::string, kDopplerTextCount>{} : LoadDiveFormDoppler(diveFormFile);
    for (int r = 0; r < kDopplerRowCount; ++r) {
        // The texts lie in groups of three per row, in the order recording, grade, value: row 2
        // takes 6, 7 and 8.
        FileFields[r]->SetText(texts[3 * r]);
        GradeFields[r]->SetItemIndex(GradeFields[r]->Items().IndexOf(texts[3 * r + 1]));
        ValueFields[r]->SetText(texts[3 * r + 2]);
    }
    MemoDoppler.Lines().SetText(texts[kDopplerCommentIndex]);
}

// Only notes which dive to edit; its data is loaded by FormActivate once the window shows. The
// dive form path is emptied so that it cannot point to an earlier diver. FormClose sets Dl7Stored
// and leaves it standing, which is why it can be returned after ShowModal.
bool TDopplerForm::ShowForDl7Dive(int diveIndex, const std::string& dl7File) {
    DiveFormFile.clear();
    Dl7Stored = false;
    Dl7Editing = true;
    Dl7DiveNumber = diveIndex;
    Dl7File = dl7File;
    SpeedButton9.SetEnabled(true);
    ShowModal();
    SpeedButton9.SetEnabled(true);
    return Dl7Stored;
}

void TDopplerForm::FormActivate(vcl::TObject*) {
    // A window is activated again whenever it regains the focus, for instance after a message.
    // Without this test the fields would be loaded anew over what the user has typed. FormClose
    // clears the mark.
    if (opened_)
        return;
    opened_ = true;
    entered_ = -1;
    OfferedRecordings.clear();
    // Emptying a list empties its text too: the recordings the dive holds are put back, before the marker.
    for (vcl::TComboBox* f : FileFields) {
        const std::string shown = f->Text();
        f->Items().Clear();
        if (f->Text() != shown)
            f->SetText(shown);
    }
    Recordings().Reset();
    // Editor takes over the filled controls, and change marks raised by that filling are dropped.
    // The DL7 dive is loaded after this point, so a mark that Editor sets during that step
    // remains.
    ReadControls();
    Editor.DataChanged = false;
    // The range test protects the index into the staged dives. With a number out of range nothing
    // is loaded, and the list beside the dive form is not used either. FormClose applies the same
    // test before storing.
    if (Dl7Editing && Dl7DiveNumber >= 0 && Dl7DiveNumber < dl7::kDiveSlots)
        FillFromDl7Dive();
    else if (!Dl7Editing) {
        // The recordings attached to the diver, from the list beside the dive form.
        const std::string list = vcl::ExtractFilePath(DiveFormFile) + "Elenco dei files di rilevatore doppler.txt";
        vcl::TStringList lines;
        // Having no list is normal and simply leaves no recordings to offer.
        if (!DiveFormFile.empty() && vcl::FileExists(list) && common::LoadStationLines(list, lines)) {
            for (int i = 0; i < lines.Count(); ++i)
                if (!lines[i].empty())
                    OfferedRecordings.push_back(lines[i]);
        }
    }
    // The folder is taken anew at each opening, so a play never looks in an earlier diver's folder.
    RecordingsFolder = OfferedRecordings.empty() ? std::string() : vcl::ExtractFilePath(OfferedRecordings.front());
    // The lists show bare file names, and each row offers all of them.
    for (const std::string& path : OfferedRecordings)
        for (vcl::TComboBox* f : FileFields)
            f->Items().Add(vcl::ExtractFileName(path));
    // Comes after the texts and lists are complete, since the enabled states are worked out from
    // the rows and WriteControls then carries them to the screen.
    Editor.EnableRows();
    WriteControls();
}

// Relies on FormActivate having checked Dl7DiveNumber. The order matters: rows first, then the
// stored comment, then the comments found with the recordings, and the link at the end.
void TDopplerForm::FillFromDl7Dive() {
    dl7::StagedDive& dive = dl7::State().ImportArea.Staging.Dives[Dl7DiveNumber];
    // The recordings lie beside the dive's dive-computer file; without that folder none is looked for.
    const std::string folder = vcl::ExtractFilePath(vcl::PlatformPath(dive.ComputerFile));
    if (!folder.empty()) {
        for (const std::string& name : vcl::ListFolder(folder, "*.wav")) {
            // Empty recordings are not offered.
            if (vcl::FileSize(folder + name) > 0)
                OfferedRecordings.push_back(folder + name);
        }
    }
    std::string comments;
    for (int r = 0; r < kDopplerRowCount; ++r) {
        const dl7::Dl7DopplerRow& row = dive.DopplerRows[r];
        // A name from the file leads nowhere outside the recordings' folder.
        FileFields[r]->SetText(SafeRecordingName(row.DopplerFileName));
        GradeFields[r]->SetItemIndex(GradeFields[r]->Items().IndexOf(row.BubblesLevel));
        ValueFields[r]->SetText(row.NumericValue);
        // An evaluation is looked up only for a row that names a recording and has no value yet,
        // so a value stored in the dive takes precedence over the one read from the folder.
        if (folder.empty() || !ValueFields[r]->Text().empty() || FileFields[r]->Text().empty())
            continue;
        const std::string value = ReadDopplerEvaluation(folder + FileFields[r]->Text(), comments);
        if (value.empty())
            continue;
        // The row was written to the controls only. Without this reading, WriteControls would put
        // Editor's older texts back over it.
        ReadControls();
        Editor.PutValue(r, value);
        WriteControls();
    }
    // Replaces the whole memo, so the comments gathered in the loop can be added only after this.
    MemoDoppler.Lines().SetText(dive.ResearcherComments);
    if (!comments.empty()) {
        ReadControls();
        // The blank separates the two parts and is left out if there was no comment: "tired" and
        // "cold" give "tired cold", while "cold" alone stays "cold".
        Editor.PutMemo(Editor.Memo + (Editor.Memo.empty() ? "" : " ") + comments);
        WriteControls();
    }
    LinkExperimentalData();
}

void TDopplerForm::LinkExperimentalData() {
    ReadControls();
    // A comment that already holds the tag is left alone, so opening the dive again does not add a
    // second link.
    if (Editor.Memo.find(kTagEvaluation) != std::string::npos)
        return;
    const dl7::StagedDive& dive = dl7::State().ImportArea.Staging.Dives[Dl7DiveNumber];
    const std::string index = Dl7DiveEvaluationTable(Dl7File, dive.LeaveSurface);
    // Having no table for this dive is normal and passes silently, whereas a table that exists but
    // cannot be loaded is reported below.
    if (index.empty() || !vcl::FileExists(index))
        return;
    vcl::TStringList lines;
    if (!common::LoadStationLines(index, lines)) {
        ShowInformation("File evaluation not loaded.");
        return;
    }
    // The link is taken from the second line, so a table with fewer lines has nothing to offer.
    if (lines.Count() < 2)
        return;
    const std::string& second = lines[1];
    const size_t semicolon = second.find(';');
    // The first cell must exist and hold something. From "ABC;12" the text "ABC" is taken and
    // placed between the two tags; ";12" or a line without a semicolon adds nothing.
    if (semicolon == std::string::npos || semicolon == 0)
        return;
    Editor.PutMemo(Editor.Memo + (Editor.Memo.empty() ? "" : " ") + kTagEvaluation + second.substr(0, semicolon) +
                   kTagEnd);
    WriteControls();
}

// Does no storing itself. That happens in FormClose, so closing the window in another way stores
// changes just the same.
void TDopplerForm::OKbtnClick(vcl::TObject*) {
    Close();
}

void TDopplerForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // A value or comment still being typed is checked as leaving it would, so nothing is stored unchecked.
    if (entered_ >= 0 && entered_ < kDopplerRowCount)
        EditOggExit(entered_);
    else if (entered_ == kMemoEntered)
        MemoDopplerExit(this);
    // Unchanged data is not written back. The source decides the target: the staged dive and its
    // DL7 file, or the dive form.
    if (Editor.DataChanged && Dl7Editing && Dl7DiveNumber >= 0 && Dl7DiveNumber < dl7::kDiveSlots) {
        dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
        dl7::StagedDive& dive = staging.Dives[Dl7DiveNumber];
        // The main open dialog will start in the folder of this DL7 file.
        imports::MainOpenDialog().InitialDir = vcl::ExtractFilePath(Dl7File);
        for (int r = 0; r < kDopplerRowCount; ++r) {
            dive.DopplerRows[r].DopplerFileName = FileFields[r]->Text();
            dive.DopplerRows[r].BubblesLevel = GradeFields[r]->Text();
            dive.DopplerRows[r].NumericValue = ValueFields[r]->Text();
        }
        // The comment as typed: the memo's text ends in a line break that the DL7 field would keep as two blanks.
        ReadControls();
        // Uses Editor.Memo, from which the reading just above has removed the final line break.
        dive.ResearcherComments = CleanDopplerComment(Editor.Memo);
        // Tells the caller that the staged dive was updated; it is set before the file is
        // rewritten and does not depend on the outcome.
        Dl7Stored = true;
        // The requests that follow are made only after a successful rewrite, so no XML folder is
        // offered for a file that was not changed.
        if (dl7::RewriteDl7Export(Dl7File, Dl7DiveNumber, staging)) {
            imports::State().Requests.ChangedDl7File = Dl7File;
            imports::State().Requests.XmlOfferCount = 0;
            imports::State().Requests.OfferXmlFolderRequested = true;
        }
    } else if (Editor.DataChanged && !Dl7Editing && !DiveFormFile.empty()) {
        // An empty path means that there is no dive form to write to, and the changes are then
        // dropped by the reset below.
        StoreDiveFormDoppler(DiveFormFile, Recordings());
    }
    // The reset runs whether or not something was stored. Clearing opened_ lets the next
    // activation load again, and entered_ returns to -1 so that no old field is finished at the
    // next closing.
    Editor.DataChanged = false;
    Dl7Editing = false;
    Recordings().Reset();
    opened_ = false;
    entered_ = -1;
}

}  // namespace observations
