/*
 * Runs the entry of one dive survey, from choosing its instant and depth to storing, validating,
 * deleting or leaving it. The instant comes first: choosing it locks the time box and looks for a
 * stored survey, and the depth is asked for only when none is saved there. Survey operations
 * follow one pattern: the boxes are pushed into the shared survey state, a Rilevamento works on
 * it, and the result is pulled back into the boxes. The window never reopens itself. Its handlers
 * store and close through OKbtnClick, then raise a request flag, and the Reopen methods prepare
 * the boxes whose text and locked state tell FormActivate which kind of showing this is.
 */
#include "observations/windows/RelievForm.h"

#include <vector>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "observations/IndiceRilevamenti.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SpeciesChecklistHooks.h"
#include "observations/SurveyChoices.h"
#include "observations/SurveySetup.h"
#include "observations/windows/FotoForm.h"
#include "observations/windows/MemoForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Charset.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

vcl::LazyForm<TRelievForm> RelievForm;

namespace {

observations::SurveyWindowState& Survey() {
    return observations::SurveyWindow();
}

observations::ObservationRequests& Requests() {
    return observations::State().Requests;
}

// Puts an empty entry ahead of the rows so that a choice can be taken back to nothing. The old
// entries are cleared first, so a second call replaces the list instead of doubling it.
void FillList(vcl::TComboBox& box, const std::vector<Text3>& rows) {
    box.Items().Clear();
    box.Items().Add("");
    for (const Text3& row : rows)
        box.Items().Add(Pick(row));
}

// Compares exactly, including case. An empty text is found only if the box itself holds an empty
// entry, so for the time and depth boxes it normally counts as not listed.
bool Lists(const vcl::TComboBox& box, const std::string& text) {
    for (int i = 0; i < box.Items().Count(); ++i)
        if (box.Items()[i] == text)
            return true;
    return false;
}

}  // namespace

// LinkedProfileFile is bound here to the string inside the survey state, not copied. Reading it
// gives the current shared value, and clearing it through the form clears it for the other users
// of that state too.
TRelievForm::TRelievForm() : LinkedProfileFile(observations::SurveyWindow().LinkedProfileFile) {
    SetName("RelievForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(313);
    SetClientHeight(214);
    SetShowHint(true);
    struct Place {
        vcl::TControl& control;
        const char* name;
        int left, top, width, height;
    };
    // Positions are relative to the parent each control was given in the class, not to the window.
    // OKbtn at left 118 therefore lies outside its 79 wide group box, and Button1 is the OK button
    // seen there. Some places are shared on purpose of the layout: SpeedButtonNote and
    // SpeedButtonMVS have the same rectangle, and MemoReliev covers the row of speed buttons, so
    // their visibility has to be switched together.
    for (const Place& p : {
             Place{GroupBoxProf, "GroupBoxProf", 3, 168, 98, 42},
             Place{ComboBoxProf, "ComboBoxProf", 6, 14, 86, 24},
             Place{GroupBoxTemp, "GroupBoxTemp", 102, 168, 128, 42},
             Place{ComboBoxTemp, "ComboBoxTemp", 6, 14, 80, 24},
             Place{BitBtn0, "BitBtn0", 8, 3, 20, 20},
             Place{GroupBoxTipoFondo, "GroupBoxTipoFondo", 35, -1, 274, 36},
             Place{ComboBox9, "ComboBox9", 4, 13, 223, 19},
             Place{GroupBoxElementiNaturali, "GroupBoxElementiNaturali", 35, 34, 274, 36},
             Place{ComboBox10, "ComboBox10", 4, 13, 148, 19},
             Place{GroupBoxReperti, "GroupBoxReperti", 4, 69, 305, 36},
             Place{ComboBox12, "ComboBox12", 4, 13, 298, 19},
             Place{SpeedButtonFlora, "SpeedButtonFlora", 4, 112, 74, 50},
             Place{SpeedButtonFauna, "SpeedButtonFauna", 81, 112, 74, 50},
             Place{SpeedButtonImmagini, "SpeedButtonImmagini", 158, 112, 74, 50},
             Place{UpDownTemp, "UpDownTemp", 89, 16, 34, 18},
             Place{SpeedButtonNote, "SpeedButtonNote", 235, 112, 74, 50},
             Place{GroupBoxRil, "GroupBoxRil", 231, 168, 79, 42},
             Place{OKbtn, "OKbtn", 118, 80, 75, 25},
             Place{Button1, "Button1", 6, 13, 67, 25},
             Place{ComboBox9a, "ComboBox9a", 229, 13, 42, 19},
             Place{ComboBox11, "ComboBox11", 154, 13, 117, 19},
             Place{BitBtn1, "BitBtn1", 8, 26, 20, 20},
             Place{BitBtn2, "BitBtn2", 8, 49, 20, 20},
             Place{MemoReliev, "MemoReliev", 4, 116, 304, 50},
             Place{SpeedButtonMVS, "SpeedButtonMVS", 235, 112, 74, 50},
         }) {
        p.control.SetName(p.name);
        p.control.SetBounds(p.left, p.top, p.width, p.height);
        p.control.SetShowHint(true);
    }
    for (vcl::TComboBox* box : {&ComboBoxProf, &ComboBoxTemp}) {
        box->Font().SetColor(vcl::clRed);
        box->Font().SetStyle(vcl::fsBold);
        box->Font().SetHeight(-13);
    }
    ComboBoxProf.SetDropDownCount(30);
    ComboBoxTemp.SetDropDownCount(20);
    for (vcl::TComboBox* box : {&ComboBox9, &ComboBox10, &ComboBox11, &ComboBox12, &ComboBox9a}) {
        box->Font().SetName("Times New Roman");
        box->Font().SetColor(vcl::clBlue);
        box->Font().SetStyle(vcl::fsBold);
        box->Font().SetHeight(-9);
    }
    // Sorted, and equal texts of different entries (two "Trench" in English) stay separate entries.
    for (vcl::TComboBox* box : {&ComboBox9, &ComboBox10, &ComboBox11, &ComboBox12}) {
        // The setting for duplicates belongs to the string list class, hence the cast, which
        // relies on the box keeping its items in a TStringList. It must be in place before the
        // lists are filled in FormCreate: a sorted list that ignores duplicates would silently
        // drop the second equal text.
        static_cast<vcl::TStringList&>(box->Items()).SetDuplicates(vcl::TDuplicates::dupAccept);
        box->SetSorted(true);
    }
    ComboBox9a.SetDropDownCount(30);
    for (int depth = 1; depth <= 180; ++depth)
        ComboBox9a.Items().Add(std::to_string(depth));
    SpeedButtonFlora.SetCaption("Flora");
    SpeedButtonFauna.SetCaption("Fauna");
    SpeedButtonImmagini.SetCaption("Foto");
    SpeedButtonNote.SetCaption("Note");
    SpeedButtonMVS.SetCaption("M.V.S.");
    SpeedButtonMVS.SetVisible(false);
    OKbtn.SetCaption("OK");
    Button1.SetCaption("OK");
    for (vcl::TBitBtn* b : {&BitBtn0, &BitBtn1, &BitBtn2})
        b->SetTabStop(false);
    // Validate, delete and new survey: a tick, a cross and a plus.
    BitBtn0.SetDrawnGlyph(14, 14, [](vcl::TCanvas& c) {
        c.Pen().SetColor(vcl::RGB(0, 130, 40));
        c.Pen().SetWidth(3);
        c.Polyline({{2, 7}, {5, 11}, {12, 2}});
    });
    BitBtn1.SetDrawnGlyph(14, 14, [](vcl::TCanvas& c) {
        c.Pen().SetColor(vcl::RGB(200, 30, 30));
        c.Pen().SetWidth(3);
        c.Polyline({{2, 2}, {12, 12}});
        c.Polyline({{12, 2}, {2, 12}});
    });
    BitBtn2.SetDrawnGlyph(14, 14, [](vcl::TCanvas& c) {
        c.Pen().SetColor(vcl::RGB(0, 90, 170));
        c.Pen().SetWidth(3);
        c.Polyline({{7, 1}, {7, 13}});
        c.Polyline({{1, 7}, {13, 7}});
    });
    // The stepper serves as a direction sensor, not as a value. It rests at 50, in the middle of 0
    // to 100, and UpDownTempClick reads on which side of 50 a click has left it.
    UpDownTemp.SetOrientation(vcl::udHorizontal);
    UpDownTemp.SetMin(0);
    UpDownTemp.SetMax(100);
    UpDownTemp.SetPosition(50);
    MemoReliev.Font().SetStyle(vcl::fsBold);
    MemoReliev.SetReadOnly(true);

    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    ComboBoxTemp.OnChange = [this](vcl::TObject* s) { ComboBoxTempChange(s); };
    ComboBoxProf.OnChange = [this](vcl::TObject* s) { ComboBoxProfChange(s); };
    // Choosing a bottom depth runs the same handler as choosing the survey depth. The depth box is
    // normally locked by then, so its text is not checked against the list again, and the new
    // bottom depth reaches the state through the push made there.
    ComboBox9a.OnChange = [this](vcl::TObject* s) { ComboBoxProfChange(s); };
    OKbtn.OnClick = [this](vcl::TObject* s) { OKbtnClick(s); };
    Button1.OnClick = [this](vcl::TObject* s) { OKbtnClick(s); };
    BitBtn0.OnClick = [this](vcl::TObject* s) { BitBtn0Click(s); };
    BitBtn1.OnClick = [this](vcl::TObject* s) { BitBtn1Click(s); };
    BitBtn2.OnClick = [this](vcl::TObject* s) { BitBtn2Click(s); };
    SpeedButtonFlora.OnClick = [this](vcl::TObject* s) { SpeedButtonFloraClick(s); };
    SpeedButtonFauna.OnClick = [this](vcl::TObject* s) { SpeedButtonFaunaClick(s); };
    SpeedButtonImmagini.OnClick = [this](vcl::TObject* s) { SpeedButtonImmaginiClick(s); };
    SpeedButtonNote.OnClick = [this](vcl::TObject* s) { SpeedButtonNoteClick(s); };
    SpeedButtonMVS.OnClick = [this](vcl::TObject* s) { SpeedButtonNoteClick(s); };
    UpDownTemp.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownTempClick(s, b); };
    // Called last because it fills the lists, which need the sorting and duplicate settings made
    // above, and sets texts on controls that are already named and placed.
    FormCreate(this);
}

// Sets the texts in the chosen language and fills the four classification lists. This happens
// once, at construction; of these texts only the window caption and what PullFromState brings are
// set again later. In a hint, the part before the bar is the short text shown at the pointer and
// the part after it is the long one.
void TRelievForm::FormCreate(vcl::TObject*) {
    observations::NameSurveyFiles();
    SetHint(Pick({"|In questa finestra vanno forniti i rilevamenti effettuati, la profondità ed il tempo ...",
                  "|Insert here the surveys made, depth and time ...",
                  "|Vous devez insérer, dans cette fenêtre les relevés effectués, la profondeur et la durée ..."}));
    BitBtn0.SetHint(Pick(
        {"Pulsante per la convalida di questo rilevamento|Fare click qui per convalidare tutti i dati già introdotti "
         "in questo rilevamento e passare ad un nuovo rilevamento",
         "Press the button for the validation of this survey|Click here in order to validate all the data entered in "
         "this survey here and to pass to a new one",
         "Bouton pour valider ce relevé|Cliquez ici pour valider toutes les données déjà insérées dans ce relevé et "
         "passer ensuite à un nouveau relevé"}));
    BitBtn1.SetHint(
        Pick({"Pulsante per la cancellazione di questo rilevamento|Fare click qui per cancellare tutti i "
              "dati introdotti in questo rilevamento",
              "Press the button to delete this survey|Click here in order to delete all the data entered "
              "in this survey",
              "Bouton pour l’élimination de ce relevé|Cliquez ici afin d’éliminer toutes les données "
              "insérées dans ce relevé"}));
    BitBtn2.SetHint(
        Pick({"Pulsante per la compilazione di un nuovo rilevamento|Fare click qui per introdurre dati in "
              "un nuovo rilevamento",
              "Pres the button to fill in a new survey|Click here in order to introduce the data of a new "
              "survey",
              "Bouton pour remplir un nouveau relevé|Cliquez ici pour insérer des données dans un nouveau "
              "relevé"}));
    GroupBoxTipoFondo.SetCaption(
        Pick({"Qualità del fondo e sua profondità in metri", "Quality of the sea depth and its depth in meters",
              "Qualité du fond et sa profondeur en mètres"}));
    GroupBoxElementiNaturali.SetCaption(
        Pick({"Elementi naturali sommersi ed habitat biologico", "Natural submerged elements and biological habitat",
              "Eléments naturels sous-marins et habitat biologique"}));
    GroupBoxReperti.SetCaption(Pick({"Eventuali ostacoli relitti o reperti", "Eventual obstacles wrecks or finds",
                                     "Eventuels obstacles épaves ou fouilles"}));
    GroupBoxProf.SetCaption(Pick({"Profondità", "Depth", "Profondeur"}));
    ComboBoxProf.SetHint(
        Pick({"Profondità espressa in metri (obbligatoria)|Introdurre la profondità del rilevamento "
              "espressa in metri",
              "Depth expressed in meters (obligatory)|Enter the depth of the survey expressed in "
              "meters",
              "Profondeur en mètres (obligatoire)|Insérez la profondeur du relevé en mètres"}));
    GroupBoxTemp.SetCaption(Pick({"Tempo", "Time", "Temps"}));
    ComboBoxTemp.SetHint(
        Pick({"Tempo espresso in hh:mm:ss (obbligatorio)|Introdurre il momento del rilevamento contato a partire "
              "dall'inizio dell'immersione ed espresso in hh:mm:ss",
              "Time expressed in hh:mm:ss (obligatory)|Beginning from to introduce the moment of the counted the "
              "beginning of dive and expressed survey in hh:mm:ss",
              "Temps exprimé en hh:mm:ss (obligatoire)|Insérez l’instant du relevé calculé à partir du début de la "
              "plongée et exprimé en hh:mm:ss"}));
    UpDownTemp.SetHint(
        Pick({"Mantenere premuto questo pulsante per passare al rilevamento precedente o successivo|Permette di "
              "passare al rilevamento precedente o successivo",
              "Keep press this button in order to pass to the previous or successive survey|It allows to pass to the "
              "previous or successive survey",
              "Cliquez sans relâcher le bouton pour passer au relevé précédent ou successif|Permit de passer au "
              "relevé précédent ou suivant"}));
    MemoReliev.Lines().SetText(
        Pick({"Per identificare univocamente ciascun rilevamento occorre introdurne il tempo, cioè il momento contato "
              "a partire dall'inizio dell'immersione, e la profondità.",
              "In order to identify every survey is necessary enter the time, this is the start dive time from the "
              "beginning of the dive, and the depth.",
              "Afin d’identifier sans ambiguïté chacun des relevés, il suffit d’insérer le temps, c’est à dire le "
              "moment calculé à partir du début de la plongée, et la profondeur."}));
    FillList(ComboBox9, observations::BottomTypes());
    FillList(ComboBox10, observations::NaturalElements());
    FillList(ComboBox11, observations::BiologicalHabitats());
    FillList(ComboBox12, observations::WrecksAndFinds());
    ComboBox9.SetDropDownCount(16);
    ComboBox10.SetDropDownCount(25);
    ComboBox11.SetDropDownCount(12);
    ComboBox12.SetDropDownCount(25);
}

// Outside project mode SpeedButtonMVS is not touched and keeps the hidden state given in the
// constructor. In project mode it appears and disappears with the others, in the same place as
// SpeedButtonNote.
void TRelievForm::SetSurveyButtonsShown(bool shown) {
    for (vcl::TSpeedButton* b : {&SpeedButtonFlora, &SpeedButtonFauna, &SpeedButtonImmagini, &SpeedButtonNote})
        b->SetVisible(shown);
    if (shared::State().OptionFlags.SurveyProjectMode)
        SpeedButtonMVS.SetVisible(shown);
}

// BitBtn0 must change together with the five boxes, because PushToState reads its enabled state as
// the state of the whole group. Code that enables BitBtn0 by itself has to call this method
// afterwards.
void TRelievForm::SetClassificationEnabled(bool on) {
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&BitBtn0), static_cast<vcl::TControl*>(&ComboBox9),
                             static_cast<vcl::TControl*>(&ComboBox9a), static_cast<vcl::TControl*>(&ComboBox10),
                             static_cast<vcl::TControl*>(&ComboBox11), static_cast<vcl::TControl*>(&ComboBox12)})
        c->SetEnabled(on);
}

// A filled box is not enough: it must also be locked, which is how the window marks a value as
// settled. With the time locked and a depth still being chosen, the depth box is enabled and the
// answer is false.
bool TRelievForm::Identified() const {
    return !ComboBoxProf.Text().empty() && !ComboBoxProf.Enabled() && !ComboBoxTemp.Text().empty() &&
           !ComboBoxTemp.Enabled();
}

// Must run before a Rilevamento operation that is to see what the user has entered. Notes are
// copied only when the notes window exists; otherwise the state keeps the notes it has.
void TRelievForm::PushToState() {
    observations::SurveyControls& c = Survey().Controls;
    c.DepthBox = ComboBoxProf.Text();
    c.TimeBox = ComboBoxTemp.Text();
    // The position in this array is the index in Classification, so bottom type is 0 and bottom
    // depth is 1. PullFromState uses the same order, and changing one without the other would move
    // texts into the wrong boxes.
    const vcl::TComboBox* boxes[] = {&ComboBox9, &ComboBox9a, &ComboBox10, &ComboBox11, &ComboBox12};
    for (int b = 0; b < observations::kClassificationBoxes; ++b)
        c.Classification[b] = boxes[b]->Text();
    c.ClassificationEnabled = BitBtn0.Enabled();
    if (MemoForm)
        c.NotesMemo = MemoForm->NotesText();
}

// Counterpart of PushToState, to be called after the operation. An empty caption or hint in the
// state means "keep what is shown", whereas an empty position caption is written and clears the
// group title. A box whose text already agrees is left alone.
void TRelievForm::PullFromState() {
    const observations::SurveyControls& c = Survey().Controls;
    if (ComboBoxProf.Text() != c.DepthBox)
        ComboBoxProf.SetText(c.DepthBox);
    if (ComboBoxTemp.Text() != c.TimeBox)
        ComboBoxTemp.SetText(c.TimeBox);
    vcl::TComboBox* boxes[] = {&ComboBox9, &ComboBox9a, &ComboBox10, &ComboBox11, &ComboBox12};
    for (int b = 0; b < observations::kClassificationBoxes; ++b)
        if (boxes[b]->Text() != c.Classification[b])
            boxes[b]->SetText(c.Classification[b]);
    SetClassificationEnabled(c.ClassificationEnabled);
    if (!c.Caption.empty())
        SetCaption(c.Caption);
    // The order matches Hints in the state: the five classification boxes first, then notes,
    // flora, fauna and photos.
    vcl::TControl* hinted[] = {&ComboBox9,       &ComboBox9a,       &ComboBox10,       &ComboBox11,         &ComboBox12,
                               &SpeedButtonNote, &SpeedButtonFlora, &SpeedButtonFauna, &SpeedButtonImmagini};
    for (int h = 0; h < 9; ++h)
        if (!c.Hints[h].empty())
            hinted[h]->SetHint(c.Hints[h]);
    GroupBoxRil.SetCaption(c.PositionCaption);
    // This takes the state's flag as it is. ComboBoxTempChange, ComboBoxProfChange and
    // FormActivate narrow it afterwards with Identified(), so their own setting must stay behind
    // the pull.
    UpDownTemp.SetEnabled(c.StepperEnabled);
    if (MemoForm)
        MemoForm->SetNotesText(c.NotesMemo);
}

// Prepares a new showing. Both boxes locked and filled mean that a known survey is to be loaded;
// both enabled mean that entry starts from the beginning. The callers choose the case by the state
// in which they leave the boxes.
void TRelievForm::FormActivate(vcl::TObject*) {
    // Coming back from the notes or the photos must not load the stored survey over what was just typed.
    if (shown_)
        return;
    shown_ = true;
    observations::SurveyWindowState& w = Survey();
    if (shared::State().OptionFlags.SurveyFeature && !w.SurveysFolder.empty()) {
        vcl::ForceDirectories(w.SurveysFolder + "/Cartella moduli");
        observations::PrepareOrganismFolder();
    }
    observations::State().Species.Survey.ProtectedSpeciesCardRequest = false;
    for (vcl::TComboBox* box : {&ComboBox9, &ComboBox9a, &ComboBox10, &ComboBox11, &ComboBox12})
        box->SetText("");
    SetCaption(Pick({"Rilevamento ambientale e biologico", "Survey environmental and biological",
                     "Relevé environnemental et biologique"}));
    // The controls are first set as for a survey that can be edited. The branch for a new entry
    // below switches them off again until an instant and a depth are known.
    for (vcl::TBitBtn* b : {&BitBtn0, &BitBtn1, &BitBtn2})
        b->SetEnabled(true);
    SetClassificationEnabled(true);
    SetSurveyButtonsShown(true);
    MemoReliev.SetVisible(false);
    GroupBoxRil.SetCaption("");
    // The survey state outlives a showing, so values left by the previous survey are reset here.
    // Otherwise the next PullFromState could bring back an old caption or position, or a disabled
    // stepper.
    w.Controls.PositionCaption.clear();
    w.Controls.Caption.clear();
    w.Controls.ClassificationEnabled = true;
    w.Controls.StepperEnabled = true;

    if (!ComboBoxProf.Enabled() && !ComboBoxTemp.Enabled() && !ComboBoxProf.Text().empty() &&
        !ComboBoxTemp.Text().empty()) {
        PushToState();
        observations::Rilevamento survey(w.SurveyFileBase, ComboBoxTemp.Text());
        survey.Refresh();
        // After ReopenAtSurveyTime the depth box still holds the depth of the survey shown before,
        // and the push above has just copied it into the state. The stored depth replaces it
        // before the pull.
        w.Controls.DepthBox = survey.SavedDepth;
        PullFromState();
    } else if (ComboBoxProf.Enabled() && ComboBoxTemp.Enabled()) {
        ComboBoxTemp.Items().Clear();
        for (const std::string& t : observations::SurveyTimeItems(w.DiveDuration))
            ComboBoxTemp.Items().Add(t);
        // With no maximum depth given, the last known one stays in use, or 0 if there has been
        // none, and the depth list is built from that.
        if (!w.DiveMaxDepth.empty())
            maxDepth_ = TextToDouble(w.DiveMaxDepth);
        ComboBoxProf.Items().Clear();
        for (const std::string& d : observations::SurveyDepthItems(maxDepth_))
            ComboBoxProf.Items().Add(d);
        for (vcl::TBitBtn* b : {&BitBtn0, &BitBtn1, &BitBtn2})
            b->SetEnabled(false);
        SetClassificationEnabled(false);
        SetSurveyButtonsShown(false);
        MemoReliev.SetVisible(true);
        // The time has to be chosen first, since a stored survey is looked up by it.
        // ComboBoxTempChange unlocks the depth box if that survey has no depth yet.
        ComboBoxProf.SetEnabled(false);
        ComboBoxTemp.SetEnabled(true);
        // Focus can be given only to a control that is visible and enabled, so the box is enabled
        // above and its visibility tested here.
        if (ComboBoxTemp.Visible()) {
            std::string& pending = Requests().PendingSurveyTime;
            if (!pending.empty()) {
                // A time handed over from elsewhere is treated as if the user had chosen it. The
                // request is still set when the handler runs, which lets the time pass without
                // being in the list; the handler then clears it.
                ComboBoxTemp.SetText(pending);
                ComboBoxTempChange(this);
            } else {
                ComboBoxTemp.SetFocus();
            }
        }
    }
    // These last lines overrule the settings above. A new survey can be started only when this one
    // is identified and no linked profile file is set.
    BitBtn2.SetEnabled(LinkedProfileFile.empty());
    if (Identified()) {
        UpDownTemp.SetEnabled(Survey().Controls.StepperEnabled);
    } else {
        UpDownTemp.SetEnabled(false);
        BitBtn2.SetEnabled(false);
    }
}

void TRelievForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    shown_ = false;
    // Choosing an instant stores and lists its survey; one still without a depth could later be neither
    // completed nor deleted, so it goes with the window.
    if (ComboBoxTemp.Text().empty() || !ComboBoxProf.Text().empty())
        return;
    // Opened read-only, since this is just a look at what is stored under the instant. The depth
    // box alone does not decide: a survey whose file holds a depth is kept, and without a file
    // there is nothing to remove.
    observations::Rilevamento survey(Survey().SurveyFileBase, ComboBoxTemp.Text(),
                                     observations::SurveyOpening::ReadOnly);
    if (!vcl::FileExists(survey.SurveyFile) || !survey.SavedDepth.empty())
        return;
    survey.EliminaRilevamentoInElenco();
    survey.DeleteSurveyFile();
    // The hidden window keeps its texts, so the time of the removed survey is taken out of the
    // box.
    ComboBoxTemp.SetText("");
}

// Settles the instant and decides how entry goes on. A pending request is accepted as it is and
// used up; any other text must be in the list. A text that is not listed empties the box, the
// lookup is skipped and the time box stays enabled for another choice.
void TRelievForm::ComboBoxTempChange(vcl::TObject*) {
    observations::SurveyWindowState& w = Survey();
    std::string& pending = Requests().PendingSurveyTime;
    if (!pending.empty())
        pending.clear();
    else if (!Lists(ComboBoxTemp, ComboBoxTemp.Text()))
        ComboBoxTemp.SetText("");
    if (!ComboBoxTemp.Text().empty()) {
        // From here on the instant identifies the survey, so it can no longer be changed in this
        // showing. Another instant is reached by the stepper or by a new survey.
        ComboBoxTemp.SetEnabled(false);
        PushToState();
        observations::Rilevamento survey(w.SurveyFileBase, ComboBoxTemp.Text());
        survey.Refresh();
        PullFromState();
        if (!survey.SavedDepth.empty()) {
            ComboBoxProf.SetText(survey.SavedDepth);
            ComboBoxProf.SetEnabled(false);
            // A survey stored at this instant is identified at once.
            for (vcl::TBitBtn* b : {&BitBtn0, &BitBtn1})
                b->SetEnabled(true);
            // The loop above enabled BitBtn0 whatever the survey allows. Applying the state's flag
            // again brings it back in line with the boxes: if the flag is false, all six end up
            // disabled.
            SetClassificationEnabled(w.Controls.ClassificationEnabled);
            SetSurveyButtonsShown(true);
            MemoReliev.SetVisible(false);
            Button1.SetEnabled(true);
        } else {
            ComboBoxProf.SetEnabled(true);
            if (ComboBoxProf.Visible())
                ComboBoxProf.SetFocus();
            // Until a depth is given the survey cannot be confirmed. Closing the window in this
            // state leads to the removal in FormClose.
            Button1.SetEnabled(false);
        }
    }
    const bool identified = Identified();
    UpDownTemp.SetEnabled(identified && w.Controls.StepperEnabled);
    BitBtn2.SetEnabled(identified && LinkedProfileFile.empty());
}

// Settles the depth, stores it in the survey at the chosen instant and opens the rest of the
// window for editing. It also runs when the bottom depth changes, and then passes on the same
// survey depth again.
void TRelievForm::ComboBoxProfChange(vcl::TObject*) {
    observations::SurveyWindowState& w = Survey();
    std::string& pending = Requests().PendingSurveyDepth;
    // A depth already fixed (the box locked, as for a stored survey, whose box holds no choices) stands; only
    // a depth being chosen must be one of the box's.
    if (!pending.empty())
        pending.clear();
    else if (ComboBoxProf.Enabled() && !Lists(ComboBoxProf, ComboBoxProf.Text()))
        ComboBoxProf.SetText("");
    if (!ComboBoxProf.Text().empty()) {
        ComboBoxProf.SetEnabled(false);
        PushToState();
        observations::Rilevamento survey(w.SurveyFileBase, ComboBoxTemp.Text());
        survey.SetDepth(ComboBoxProf.Text());
        PullFromState();
        // Comes after the pull, which would otherwise overwrite the proposal with the state's
        // text. A bottom depth already chosen or stored is kept. The proposal stands only in the
        // box until the next PushToState, for instance the one in OKbtnClick.
        if (ComboBox9a.Text().empty())
            ComboBox9a.SetText(observations::ProposedBottomDepth(ComboBoxProf.Text()));
    }
    for (vcl::TBitBtn* b : {&BitBtn0, &BitBtn1, &BitBtn2})
        b->SetEnabled(true);
    SetClassificationEnabled(true);
    if (!LinkedProfileFile.empty())
        BitBtn2.SetEnabled(false);
    SetSurveyButtonsShown(true);
    MemoReliev.SetVisible(false);
    Button1.SetEnabled(true);
    UpDownTemp.SetEnabled(Identified() && w.Controls.StepperEnabled);
}

// Common way out of the window: besides the two OK buttons, validating, deleting, starting a new
// survey and stepping also end here. If the time or depth is missing it just closes, and FormClose
// deals with a survey left without depth.
void TRelievForm::OKbtnClick(vcl::TObject*) {
    observations::SurveyWindowState& w = Survey();
    if (ComboBoxProf.Text().empty() || ComboBoxTemp.Text().empty()) {
        Close();
        return;
    }
    observations::SetupSurveyFiles();
    PushToState();
    observations::Rilevamento survey(w.SurveyFileBase, ComboBoxTemp.Text());
    survey.Modifica();
    // Only a validated survey leaves its classification behind as the last one; an unvalidated one
    // does not change it.
    if (survey.Validated)
        w.LastClassification = w.Controls.Classification;
    observations::IndiceRilevamenti index;
    // The entry is chosen by the survey's number, so saving the same survey again overwrites its
    // own entry and does not add another.
    index.SetEntry(w.SurveyNumber, survey.SurveyFile);
    observations::ExportAndPrintCard(survey);
    // A reference into the dive details, so the assignment below changes them directly. A link
    // already set is kept, and only an empty one gets the default name.
    std::string& link = dl7::State().DiveDetailsDl7.SurveyLinkFile;
    if (link.empty())
        link = "Surveys.xml";
    Close();
}

void TRelievForm::BitBtn0Click(vcl::TObject* Sender) {
    if (!AskQuestion(Slots("Vuoi spuntare questa scheda per convalidarne completamente il contenuto e compilare subito "
                           "un nuovo rilevamento?",
                           "Do you want validate this card, it's contents and  fill in a new survey?",
                           "Voulez-vous sélectionner cette fiche dans le but de valider l’intégralité de son contenu "
                           "et remplir tout de suite un nouveau relevé?")))
        return;
    if (ComboBoxProf.Text().empty() || ComboBoxTemp.Text().empty())
        return;
    PushToState();
    observations::Rilevamento survey(Survey().SurveyFileBase, ComboBoxTemp.Text());
    survey.Validate();
    // Needed before going on, because BitBtn2Click leads to OKbtnClick, which pushes the boxes
    // into the state again. Without this pull, old box texts would replace what the validation
    // left there.
    PullFromState();
    BitBtn2Click(Sender);
}

void TRelievForm::BitBtn1Click(vcl::TObject* Sender) {
    if (!AskQuestion(Slots("Vuoi veramente cancellare tutti i dati introdotti in questo rilevamento?\n\nLa "
                           "cancellazione è irreversibile.",
                           "Do you want delete all the data entered in this survey?\n\nThe cancellation is "
                           "irreversible.",
                           "Voulez-vous vraiment effacer toutes les données insérées dans ce relevé?\n\nL’élimination "
                           "sera irréversible.")))
        return;
    if (ComboBoxProf.Text().empty() || ComboBoxTemp.Text().empty())
        return;
    observations::SurveyWindowState& w = Survey();
    PushToState();
    observations::Rilevamento survey(w.SurveyFileBase, ComboBoxTemp.Text());
    survey.EliminaRilevamentoInElenco();
    survey.DeleteSurveyFile();
    // A deleted survey leaves no index entry pointing at its file.
    observations::IndiceRilevamenti index;
    // Goes through the whole index and does not stop at the first match, so several entries for
    // the same file are all emptied. The names are compared without regard to case.
    for (int n = 0; n < observations::kSurveyIndexEntries; ++n)
        if (!index.Entry[n].empty() && vcl::AnsiSameText(index.Entry[n], survey.SurveyFile))
            index.SetEntry(n, "");
    // What the removal left in the state decides how OKbtnClick proceeds: if the time or depth box
    // is empty after this, it closes without storing.
    PullFromState();
    OKbtnClick(Sender);
    ReprepareSurveyRequest = true;
}

// Stores and closes the current survey first; the flag then asks the main timer for a new one. The
// boxes are emptied later, in ReopenForNewSurvey, so they still hold this survey's values while it
// is being stored.
void TRelievForm::BitBtn2Click(vcl::TObject* Sender) {
    OKbtnClick(Sender);
    NewSurveyRequest = true;
}

// Moves to the survey before or after this one in time. The neighbour is looked up first, and only
// if there is one is the current survey stored and the window closed; at either end of the list
// the window simply stays open.
void TRelievForm::UpDownTempClick(vcl::TObject* Sender, vcl::TUDBtnType) {
    PushToState();
    observations::Rilevamento survey(Survey().SurveyFileBase, ComboBoxTemp.Text(),
                                     observations::SurveyOpening::ReadOnly);
    // A position of 49 gives -1, the previous survey, 51 gives 1, the next one, and 50 gives 0,
    // which means no move.
    const int direction = UpDownTemp.Position() < 50 ? -1 : UpDownTemp.Position() > 50 ? 1 : 0;
    // Back to the middle so that the next click is measured from 50 again. Without this, two
    // clicks forward and one back would leave the position at 51 and still count as forward.
    UpDownTemp.SetPosition(50);
    const std::string neighbour = direction == 0 ? std::string() : survey.NeighbourSurveyTime(direction);
    if (neighbour.empty())
        return;
    OKbtnClick(Sender);
    SurveyTimeToOpen = neighbour;
    ReopenSurveyRequest = true;
}

void TRelievForm::SpeedButtonFloraClick(vcl::TObject*) {
    observations::OpenSurveyChecklist(observations::ChecklistKind::Flora);
}

void TRelievForm::SpeedButtonFaunaClick(vcl::TObject*) {
    observations::OpenSurveyChecklist(observations::ChecklistKind::Fauna);
}

void TRelievForm::SpeedButtonImmaginiClick(vcl::TObject*) {
    if (FotoForm)
        FotoForm->ShowModal();
}

// Serves both the notes button and SpeedButtonMVS. What is typed there stays in the notes window
// and enters the survey state at the next PushToState.
void TRelievForm::SpeedButtonNoteClick(vcl::TObject*) {
    if (MemoForm)
        MemoForm->ShowModal();
}

// A disabled box cannot have the focus, so this is true only while a depth may be entered,
// typically after ComboBoxTempChange has moved the focus there. It turns false once the user goes
// to another control.
bool TRelievForm::AwaitsDepth() const {
    return ComboBoxProf.Focused();
}

// Setting the text is not enough to store it, so the handler is called as well. The same check
// applies as for a choice by hand: a depth that is not in the list is discarded unless
// PendingSurveyDepth is set.
void TRelievForm::EnterDepth(const std::string& depth, vcl::TObject* Sender) {
    ComboBoxProf.SetText(depth);
    ComboBoxProfChange(Sender);
}

// Leaves the depth box alone, relying on it being still locked and filled from the survey just
// closed. Together with the locked time this makes FormActivate load the stored survey, whose own
// depth then replaces the old one.
int TRelievForm::ReopenAtSurveyTime() {
    ComboBoxTemp.SetText(SurveyTimeToOpen);
    ComboBoxTemp.SetEnabled(false);
    return ShowModal();
}

// Both boxes must be enabled as well as emptied, because FormActivate starts a new entry only when
// it finds both enabled. It then locks the depth box again until a time is chosen.
int TRelievForm::ReopenForNewSurvey() {
    ComboBoxProf.SetText("");
    ComboBoxProf.SetEnabled(true);
    ComboBoxTemp.SetText("");
    ComboBoxTemp.SetEnabled(true);
    return ShowModal();
}

// Acts only while survey entry is open and the linked file is not the active profile. With "a"
// linked and "b" active the link is dropped, with "a" active nothing changes. The clearing reaches
// the survey state through the reference, and from the next showing on a new survey can be started
// again.
void TRelievForm::UnlinkFromOtherProfile(const std::string& activeProfile) {
    if (!LinkedProfileFile.empty() && LinkedProfileFile != activeProfile && SurveyEntryOpen) {
        SurveyEntryOpen = false;
        LinkedProfileFile.clear();
    }
}

}  // namespace observations
