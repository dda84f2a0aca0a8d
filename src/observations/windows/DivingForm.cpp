/*
 * Builds the dialog for the extra diving centre data in fixed pixel positions, fills its lists and
 * captions in the current language and checks what is typed. The change handlers pass their
 * control to Clean, which writes back the cleaned text and colours the mandatory ones. Leaving the
 * depth field tests its text against the diver field table and empties it if refused. OK closes
 * this window and then passes the click on to the OK handler of PagesDlgMod.
 */
#include "observations/windows/DivingForm.h"

#include <optional>
#include <string>

#include "common/Language.h"
#include "observations/DivingCentre.h"
#include "research/diver/DiverFields.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Colors.h"

using namespace common;
using namespace research;

namespace observations {

namespace {
// The same number looks up the kind to test and the definition whose caption the refusal shows, so
// both speak of one field.
constexpr int kMaxDepthField = 125;
}  // namespace

vcl::LazyForm<TDivingForm> DivingForm;

TDivingForm::TDivingForm() {
    SetName("DivingForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(313);
    SetClientHeight(214);
    struct Place {
        vcl::TGroupBox& box;
        const char* name;
        int left, top, width;
    };
    // Left and width are chosen so that the rows end at the same right edge where they span the
    // window: 4 + 305, 158 + 151 and 210 + 99 all give 309.
    for (const Place& p : {Place{GroupBox1, "GroupBox1", 4, 0, 305}, Place{GroupBox2, "GroupBox2", 4, 36, 151},
                           Place{GroupBox3, "GroupBox3", 158, 36, 151}, Place{GroupBox4, "GroupBox4", 4, 72, 305},
                           Place{GroupBox5, "GroupBox5", 4, 108, 305}, Place{GroupBox6, "GroupBox6", 4, 144, 203},
                           Place{GroupBox7, "GroupBox7", 210, 144, 99}, Place{GroupBox8, "GroupBox8", 4, 178, 218}}) {
        p.box.SetName(p.name);
        p.box.SetBounds(p.left, p.top, p.width, 36);
    }
    int n = 1;
    // The order matters: n counts along and gives both the number and the prefix of the name, so
    // the fourth control becomes ComboBox4 and the sixth Edit6. The boxes must have their bounds
    // by now, since the width is taken from the parent: 99 for GroupBox7 gives 87.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&Edit1), static_cast<vcl::TControl*>(&Edit2),
                             static_cast<vcl::TControl*>(&Edit3), static_cast<vcl::TControl*>(&ComboBox4),
                             static_cast<vcl::TControl*>(&ComboBox5), static_cast<vcl::TControl*>(&Edit6),
                             static_cast<vcl::TControl*>(&ComboBox7), static_cast<vcl::TControl*>(&Edit8)}) {
        c->SetName((n == 4 || n == 5 || n == 7 ? "ComboBox" : "Edit") + std::to_string(n));
        c->SetBounds(6, 14, c->Parent()->Width() - 12, 20);
        c->SetShowHint(true);
        ++n;
    }
    // ComboBox7 is left out on purpose of this list: it keeps its font name and size and gets its
    // own bold red style below.
    for (vcl::TControl* c :
         {static_cast<vcl::TControl*>(&Edit1), static_cast<vcl::TControl*>(&Edit2), static_cast<vcl::TControl*>(&Edit3),
          static_cast<vcl::TControl*>(&ComboBox4), static_cast<vcl::TControl*>(&ComboBox5),
          static_cast<vcl::TControl*>(&Edit6), static_cast<vcl::TControl*>(&Edit8)}) {
        c->Font().SetName("Times New Roman");
        c->Font().SetSize(8);
        c->Font().SetStyle(vcl::fsBold);
    }
    ComboBox4.SetDropDownCount(11);
    // Sorting means that an item's position need not match its position in TrainingAgencies(), so
    // work with the text and not with the index.
    ComboBox5.SetSorted(true);
    ComboBox5.SetDropDownCount(22);
    ComboBox7.SetDropDownCount(30);
    ComboBox7.Font().SetStyle(vcl::fsBold);
    ComboBox7.Font().SetColor(vcl::clRed);
    // The depths are added here and not in FormCreate, which clears and refills the other two
    // lists but leaves this one alone. The text can also be typed, so it is tested on leaving the
    // field.
    for (int depth = 1; depth <= 180; ++depth)
        ComboBox7.Items().Add(std::to_string(depth));
    OKbtn.SetName("OKbtn");
    OKbtn.SetCaption("OK");
    OKbtn.SetBounds(232, 186, 75, 25);
    Edit1.OnChange = [this](vcl::TObject* s) { Edit1Change(s); };
    Edit2.OnChange = [this](vcl::TObject* s) { Edit2Change(s); };
    Edit3.OnChange = [this](vcl::TObject* s) { Edit3Change(s); };
    Edit3.OnExit = [this](vcl::TObject* s) { Edit3Exit(s); };
    ComboBox4.OnChange = [this](vcl::TObject* s) { ComboBox4Change(s); };
    ComboBox5.OnChange = [this](vcl::TObject* s) { ComboBox5Change(s); };
    Edit6.OnChange = [this](vcl::TObject* s) { Edit6Change(s); };
    ComboBox7.OnChange = [this](vcl::TObject* s) { ComboBox7Change(s); };
    ComboBox7.OnExit = [this](vcl::TObject* s) { ComboBox7Exit(s); };
    Edit8.OnChange = [this](vcl::TObject* s) { Edit8Change(s); };
    OKbtn.OnClick = [this](vcl::TObject* s) { OKbtnClick(s); };
    FormCreate(this);
}

// Called directly as the last step of the constructor, when the controls exist and are connected.
// The texts are picked once, in the order Italian, English, French, so a later change of language
// shows only if this runs again.
void TDivingForm::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Dati aggiuntivi per i centri d'immersione", "Additional data for the diving center",
                     "Données supplémentaires pour les centres de plongée"}));
    // A hint is split at the bar into a short and a long part; with the bar in front the short
    // part is empty.
    SetHint(Pick({"|In questa finestra vanno forniti i dati aggiuntivi utili per i centri d'immersione ...",
                  "|In this window go supplied the supplementary data utilities for the diving center ...",
                  "|Insérez dans cette fenêtre les données supplémentaires pour les centres de plongée ..."}));
    GroupBox1.SetCaption(Pick({"Località di nascita", "Place of birth", "Lieu de naissance"}));
    GroupBox2.SetCaption(Pick({"Codice fiscale", "Fiscal code", "Identification fiscale"}));
    GroupBox3.SetCaption(Pick({"Numero di fax", "Fax number", "Numéro de fax"}));
    // The asterisk marks a mandatory value. It must agree with the change handlers that pass true
    // to Clean: ComboBox4, ComboBox5 and Edit8.
    GroupBox4.SetCaption(Pick({"Professione *", "Profession *", "Profession *"}));
    GroupBox5.SetCaption(Pick({"Didattica *", "Didactics *", "Didactique *"}));
    GroupBox6.SetCaption(
        Pick({"Estremi del brevetto o corso frequentato", "Extreme of the certification or run attented",
              "Détail concernant le brevet ou le cours"}));
    GroupBox7.SetCaption(Pick({"Profondità Max", "Maximum depth", "Profondeur max"}));
    GroupBox8.SetCaption(Pick({"Nome della scuola d'immersione o società *", "Diving school or society *",
                               "Nom de l'école de plongée ou société *"}));
    ComboBox4.Items().Clear();
    const std::vector<Text3>& professions = observations::DivingCentreProfessions();
    for (const Text3& profession : professions)
        ComboBox4.Items().Add(Pick(profession));
    ComboBox5.Items().Clear();
    for (const std::string& agency : observations::TrainingAgencies())
        ComboBox5.Items().Add(agency);
}

// This window is closed first, so it is already going when the other dialog's OK handler starts
// its own work.
void TDivingForm::OKbtnClick(vcl::TObject* Sender) {
    Close();
    if (PagesDlgMod)
        PagesDlgMod->OKBtnClick(Sender);
}

void TDivingForm::Clean(vcl::TControl& control, bool mandatory) {
    // The text is written back only if cleaning altered it. That leaves the cursor in place during
    // normal typing and ends the round when a write raises the change event again, provided that
    // cleaning a cleaned text changes nothing.
    const std::string cleaned = observations::CleanDivingCentreText(control.Text());
    if (cleaned != control.Text())
        control.SetText(cleaned);
    // The control is read again after the write, so a text that cleaning reduced to nothing counts
    // as empty and turns yellow.
    if (mandatory)
        control.SetColor(control.Text().empty() ? vcl::clYellow : vcl::clWindow);
}

void TDivingForm::Edit1Change(vcl::TObject*) {
    Clean(Edit1, false);
}
void TDivingForm::Edit2Change(vcl::TObject*) {
    Clean(Edit2, false);
}
void TDivingForm::Edit3Change(vcl::TObject*) {
    Clean(Edit3, false);
}
// The mark is set on each exit, whether or not the number was altered.
void TDivingForm::Edit3Exit(vcl::TObject*) {
    // The fax number is on the vCard: the next store of the diver rewrites it.
    research::State().Diver.VCardDataChanged = true;
}
void TDivingForm::ComboBox4Change(vcl::TObject*) {
    Clean(ComboBox4, true);
}
void TDivingForm::ComboBox5Change(vcl::TObject*) {
    Clean(ComboBox5, true);
}
void TDivingForm::Edit6Change(vcl::TObject*) {
    Clean(Edit6, false);
}
void TDivingForm::ComboBox7Change(vcl::TObject*) {
    Clean(ComboBox7, false);
}
void TDivingForm::ComboBox7Exit(vcl::TObject*) {
    // The maximum depth is the diver record's field 125, a number of the field table: letters are refused here,
    // naming the field, and never reach the diver summary.
    const std::optional<FieldKind> kind = KindOf(DiverTypedFields(), kMaxDepthField);
    const std::string text = ComboBox7.Text();
    // Without a known kind there is nothing to test against, and the text is accepted as it
    // stands.
    if (!kind || HoldsKind(*kind, text))
        return;
    const DiverFieldDefinition& d = DiverField(kMaxDepthField);
    ShowInformation(Slots(RefusedValueText(*kind, {CaptionPart(d.It), CaptionPart(d.En), CaptionPart(d.Fr)}, text)));
    // The message above has already used the refused text, so it can be dropped now. The focus
    // goes back only while the window shows, because the VCL raises an error when a hidden window
    // is given the focus.
    ComboBox7.SetText("");
    if (Visible())
        ComboBox7.SetFocus();
}
void TDivingForm::Edit8Change(vcl::TObject*) {
    Clean(Edit8, true);
}

}  // namespace observations
