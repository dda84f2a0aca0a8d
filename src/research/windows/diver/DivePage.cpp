/*
 * Runs the page on which a diver's dive forms are listed, filled in and validated. A click on the
 * list points the shared file slot at the chosen form, builds the form object from it and has it
 * shown; the form and the page meet through the hooks installed here, Show filling the controls
 * and Read collecting them again. Edits raise a shared modified flag, and the form is stored when
 * the user confirms, moves the mouse over the list or selects another dive. Ticking an item
 * validates its form and then rebuilds the list by walking through the dives in order, so that
 * values can pass from one dive to the next. Because handlers also run while the page is being
 * filled, the flags for the walk, for changes and for the comment must be set and cleared in the
 * order used here.
 */
#include "research/windows/diver/DivePage.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/DiveListHooks.h"
#include "research/forms/DivePageFields.h"
#include "research/forms/DiveSiteDialogs.h"
#include "research/forms/ModuloImmersione.h"
#include "research/forms/RebreatherHooks.h"
#include "research/forms/SeaStateHints.h"
#include "research/planning/DiverSelection.h"
#include "research/records/FieldDefaults.h"
#include "research/records/ListedNames.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/session/Sessione.h"
#include "research/windows/diver/DivePagePictures.h"
#include "research/windows/diver/DiverDialogTexts.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/RebForm.h"
#include "research/windows/diver/TickValidation.h"
#include "vcl/Colors.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/ShortenedEdit.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace research {

namespace {

// The fields that have a stepper. Fields 6 and 8 are left out of the run from 4 to 16: the exit
// time is worked out from two other fields, and the second coefficient is a button. Wire names the
// steppers from a list in this same order, so the two lists must change together.
constexpr int kStepperFields[] = {4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16};
// Left edge of the field grid. The list keeps to the 180 pixels before it, and column c of the
// grid starts at 190 + c * 130.
constexpr int kLeft = 190;
constexpr int kRow = 23;
// The export image's member that holds the dive identifier (date, start, position and diver).
constexpr int kDiveIdentifierMember = 45;

// A value of another kind than its field's in the table (letters in a number field) is refused as the field is
// left, with a message naming the field; the field is emptied.
void RefuseWrongValue(vcl::TControl& control, int field) {
    // A field that is not in the typed table has no kind, and its text is accepted as it stands.
    // The caption goes along in its three languages, so the message can name the field in the
    // language in use.
    const std::optional<research::FieldKind> kind = research::KindOf(research::DiveFormTypedFields(), field);
    const std::string text = control.Text();
    if (!kind || research::HoldsKind(*kind, text))
        return;
    const research::DiveFormFieldRow& row = research::DiveFormField(field);
    ShowInformation(Slots(research::RefusedValueText(*kind, {row.caption[0], row.caption[1], row.caption[2]}, text)));
    control.SetText("");
}

bool IsChecked(const vcl::TCheckBox& box) {
    return box.Checked();
}

}  // namespace

// Builds the page on controls that already exist as members. The names given here are not
// decoration: ApplyActivationCaptions finds its controls by name.
DivePage::DivePage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet) : Dialog(dialog), Sheet(sheet) {
    SpeedButtonPPO2.SetName("SpeedButtonPPO2");
    Label13.SetName("Label13");
    CheckListBoxImmPers.SetName("CheckListBoxImmPers");
    LabelData.SetName("LabelData");
    LabelPrivacy4.SetName("LabelPrivacy4");
    MemoCommento.SetName("MemoCommento");
    Panel3.SetName("Panel3");
    SpeedButtonOkModificheImm.SetName("SpeedButtonOkModificheImm");
    SpeedButtonDop.SetName("SpeedButtonDop");
    SpeedButtonProfile.SetName("SpeedButtonProfile");
    SpeedButtonOss.SetName("SpeedButtonOss");
    SpeedButtonReb.SetName("SpeedButtonReb");
    SpeedButtonCoefIni.SetName("SpeedButtonCoefIni");
    SpeedButtonCoefFin.SetName("SpeedButtonCoefFin");
    ConvalidaTuttePelagor1.SetCaption("Convalida tutte immersioni");
    PopupMenuPelagor.Items().Add(&ConvalidaTuttePelagor1);
    CheckListBoxImmPers.SetPopupMenu(&PopupMenuPelagor);
    // The visibility classes, the same in every language: no text of the dialog fills this list, and the DL7
    // codes read these three back.
    for (const char* visibility : {">10 mt", "3/10 mt", "<3 mt"})
        ComboBoxEdit94.Items().Add(visibility);
    // The order matters. Layout and Wire give the remaining names and the first captions, and
    // ApplyActivationCaptions then looks controls up by those names and replaces captions, so it
    // must follow both. The hooks go in once the controls are ready, and the page ends in its
    // empty state until a list is loaded.
    Layout();
    Wire();
    ApplyActivationCaptions();
    BuildListCommands();
    InstallHooks();
    ShowNoDivePlanned();
}

// The hooks live in shared objects and hold lambdas that captured this page. Emptying them here
// keeps later callers from reaching a destroyed page.
DivePage::~DivePage() {
    research::DivePage() = {};
    research::DiveList() = {};
    research::RebreatherHooks() = {};
}

// Maps a field number to its stepper. The default branch serves field 16 but also takes any number
// without a stepper, such as 6 or 8, so callers must filter those out first, as Show and Layout
// do.
vcl::TUpDown& DivePage::Stepper(int field) {
    switch (field) {
        case 4:
            return UpDownIntervallo;
        case 5:
            return UpDownOraInizio;
        case 7:
            return UpDownDurataTotale;
        case 9:
            return UpDownProfondita;
        case 10:
            return UpDownTempoFondo;
        case 11:
            return UpDownTempAria;
        case 12:
            return UpDownTempAcqua;
        case 13:
            return UpDownPressIni;
        case 14:
            return UpDownPressFin;
        case 15:
            return UpDownVolume;
        default:
            return UpDownVentilazione;
    }
}

// The single map from form field numbers, 3 to 68, to controls. Up to field 35 the control's
// number is the field plus 60, so field 9 is Edit69; the check boxes are fields 36 to 46 and 48 to
// 58, with their free texts at 47 and 59. Callers cast the result to a check box or combo box by
// its number, so a control's type may not change without checking those casts. A number outside
// the range falls through to ComboBoxMare.
vcl::TControl& DivePage::FieldControl(int field) {
    switch (field) {
        case 3:
            return Edit63;
        case 4:
            return Edit64;
        case 5:
            return Edit65;
        case 6:
            return Edit66;
        case 7:
            return Edit67;
        case 8:
            return Edit68;
        case 9:
            return Edit69;
        case 10:
            return Edit70;
        case 11:
            return Edit71;
        case 12:
            return Edit72;
        case 13:
            return Edit73;
        case 14:
            return Edit74;
        case 15:
            return Edit75;
        case 16:
            return Edit76;
        case 17:
            return ComboBoxEdit77;
        case 18:
            return Edit78;
        case 19:
            return ComboBoxEdit79;
        case 20:
            return Edit80;
        case 21:
            return Edit81;
        case 22:
            return Edit82;
        case 23:
            return ComboBoxEdit83;
        case 24:
            return ComboBoxEdit84;
        case 25:
            return ComboBoxEdit85;
        case 26:
            return Edit86;
        case 27:
            return ComboBoxEdit87;
        case 28:
            return ComboBoxEdit88;
        case 29:
            return ComboBoxEdit89;
        case 30:
            return ComboBoxEdit90;
        case 31:
            return ComboBoxEdit91;
        case 32:
            return ComboBoxEdit92;
        case 33:
            return ComboBoxEdit93;
        case 34:
            return ComboBoxEdit94;
        case 35:
            return ComboBoxEdit95;
        case 36:
            return CheckBox1;
        case 37:
            return CheckBox2;
        case 38:
            return CheckBox3;
        case 39:
            return CheckBox4;
        case 40:
            return CheckBox5;
        case 41:
            return CheckBox6;
        case 42:
            return CheckBox7;
        case 43:
            return CheckBox8;
        case 44:
            return CheckBox9;
        case 45:
            return CheckBox10;
        case 46:
            return CheckBox11;
        case 47:
            return Edit107;
        case 48:
            return CheckBox12;
        case 49:
            return CheckBox13;
        case 50:
            return CheckBox14;
        case 51:
            return CheckBox15;
        case 52:
            return CheckBox16;
        case 53:
            return CheckBox17;
        case 54:
            return CheckBox18;
        case 55:
            return CheckBox19;
        case 56:
            return CheckBox20;
        case 57:
            return CheckBox21;
        case 58:
            return CheckBox22;
        case 59:
            return Edit119;
        case 60:
            return ComboBoxEdit120;
        case 61:
            return ComboBoxEdit121;
        case 62:
            return ComboBoxEdit122;
        case 63:
            return ComboBoxEdit123;
        case 64:
            return MemoCommento;
        case 65:
            return ComboBoxCompagno;
        case 66:
            return ComboBoxTipo;
        case 67:
            return ComboBoxVento;
        default:
            return ComboBoxMare;
    }
}

namespace {

// The field a caption heads: Label1 to Label11 head fields 4 to 7 and 9 to 15 (Label11 the two ventilation edits,
// 15 and 16), Label12 to Label30 fields 17 to 35, Label31 and Label32 the problem boxes, Label33 to Label36 the
// fields 60 to 63.
int LabelField(int label) {
    // The offset grows wherever a field has no label of its own. Label4 gives 4 + 3 = 7, and
    // Label5 gives 5 + 4 = 9 because field 8 is passed over; Label12 gives 17 because field 16
    // shares the heading of 15.
    if (label <= 4)
        return label + 3;
    if (label <= 11)
        return label + 4;
    if (label <= 30)
        return label + 5;
    if (label == 31)
        return 36;
    if (label == 32)
        return 48;
    // Serves labels 33 to 36, so 33 gives 60 and 36 gives 63. Label37 heads no numbered field and
    // must not be passed in.
    return label + 27;
}

std::string ShortCaption(int field) {
    const std::string caption = research::DiveFormField(field).caption[CurrentLanguage()];
    return caption;
}

// The page is a grid of cells, each a caption over its field: two-line captions over the times, depths,
// temperatures and pressures, one-line captions below them.
constexpr int kCell = 130;
// A row of two-line cells takes 28 + 21 + 4 = 53 pixels and a row of one-line cells 15 + 21 + 4 =
// 40. Layout moves its running top y by these sums.
constexpr int kTwoLineHead = 28;
constexpr int kOneLineHead = 15;
constexpr int kFieldHeight = 21;
constexpr int kValueWidth = 62;  // a value edit that has a stepper beside it

}  // namespace

// Places the controls from top to bottom with a running top, y, and fills the fixed choices. It
// also sets the label names and the starting captions, which the constructor's later steps build
// on.
void DivePage::Layout() {
    const int lang = CurrentLanguage();
    // The height is provisional: Show and ShowNoDivePlanned stretch the list to the bottom of the
    // sheet.
    CheckListBoxImmPers.SetBounds(4, 24, kLeft - 10, 520);
    LabelData.SetBounds(4, 4, kLeft + 6 * kCell - 8, 18);
    vcl::TLabel* labels[] = {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,
                             &Label9,  &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16,
                             &Label17, &Label18, &Label19, &Label20, &Label21, &Label22, &Label23, &Label24,
                             &Label25, &Label26, &Label27, &Label28, &Label29, &Label30, &Label31, &Label32,
                             &Label33, &Label34, &Label35, &Label36, &Label37};
    // All 37 labels are named, but the caption lookup stops at Label36, since Label37 stands over
    // a box without a field number and gets its own text below.
    for (int i = 0; i < 37; ++i) {
        labels[i]->SetName("Label" + vcl::IntToStr(i + 1));
        if (i < 36)
            labels[i]->SetCaption(ShortCaption(LabelField(i + 1)));
    }
    Label37.SetCaption(Text3{"Profilo teorico", "Profile template", "Profil théorique"}.In(lang));

    // One cell: the caption over its field, `span` cells wide; a field with a stepper keeps it at its right.
    auto cell = [&](int column, int top, int head, vcl::TLabel* label, int field, int span = 1) {
        const int x = kLeft + column * kCell;
        if (label != nullptr) {
            // Auto-sizing is switched off before the bounds are set, so that the label keeps the
            // cell's width and height instead of following its text.
            label->SetAutoSize(false);
            label->SetBounds(x, top, span * kCell - 6, head);
            // The hint carries the field's caption from the form table, so it still tells which
            // field this is after ApplyActivationCaptions has changed the visible text.
            label->SetHint(research::DiveFormCaption(field, lang));
            label->SetShowHint(true);
        }
        const bool stepped = field >= 4 && field <= 16 && field != 6 && field != 8;
        // A stepped field is 62 wide and leaves 16 for its stepper. Field 6 has no stepper and is
        // made 78 wide to match such a pair. Any other field fills its cells: 120 for one cell,
        // 250 for two.
        const int width = stepped ? kValueWidth : (field == 6 ? kValueWidth + 16 : span * kCell - 10);
        FieldControl(field).SetBounds(x, top + head, width, kFieldHeight);
        FieldControl(field).SetHint(research::DiveFormCaption(field, lang));
        FieldControl(field).SetShowHint(true);
        if (stepped)
            Stepper(field).SetBounds(x + width, top + head, 16, kFieldHeight);
    };
    int y = 24;
    // Pairs Label1 to Label6 with their fields. The pairs here and in the rows below must agree
    // with LabelField, or a caption would stand over a different field from the one it was taken
    // from.
    const int firstRow[] = {4, 5, 6, 7, 9, 10};
    for (int i = 0; i < 6; ++i)
        cell(i, y, kTwoLineHead, labels[i], firstRow[i]);
    // The coefficient letters (fields 3 and 8) are buttons beside the times they go with; the hidden edits 63
    // and 68 keep their text.
    SpeedButtonCoefIni.SetBounds(Edit64.Left() + kValueWidth + 20, y + kTwoLineHead, 30, kFieldHeight);
    // The offset of 20 clears the 16-pixel stepper and leaves a gap of 4. For Edit67 at 580 the
    // button runs from 662 to 692, short of the next cell at 710.
    SpeedButtonCoefFin.SetBounds(Edit67.Left() + kValueWidth + 20, y + kTwoLineHead, 30, kFieldHeight);
    SpeedButtonCoefIni.SetHint(research::DiveFormCaption(3, lang));
    SpeedButtonCoefFin.SetHint(research::DiveFormCaption(8, lang));
    Edit63.Hide();
    Edit68.Hide();
    y += kTwoLineHead + kFieldHeight + 4;
    // Label7 to Label10 over fields 11 to 14.
    for (int i = 0; i < 4; ++i)
        cell(i, y, kTwoLineHead, labels[6 + i], 11 + i);
    // One heading two cells wide serves fields 15 and 16, which is why the next cell is placed
    // without a label.
    cell(4, y, kTwoLineHead, &Label11, 15, 2);
    cell(5, y, kTwoLineHead, nullptr, 16);
    y += kTwoLineHead + kFieldHeight + 4;

    const int rowStep = kOneLineHead + kFieldHeight + 4;
    cell(0, y, kOneLineHead, &Label12, 17);
    cell(1, y, kOneLineHead, &Label13, 18);
    // The edit is cut to 84 pixels to make room for the button. It starts at 320, so the button
    // takes 406 to 436 and ends before the next cell at 450.
    Edit78.SetWidth(kCell - 46);
    SpeedButtonPPO2.SetBounds(Edit78.Left() + Edit78.Width() + 2, Edit78.Top(), 30, kFieldHeight);
    cell(2, y, kOneLineHead, &Label14, 19);
    // ComboBoxEdit136 and ComboBoxEdit137 have no field number, so FieldControl does not reach
    // them. Loops over fields pass them by, and showing, hiding and reading them has to be written
    // out separately.
    ComboBoxEdit136.SetBounds(kLeft + 3 * kCell, y + kOneLineHead, kCell - 10, kFieldHeight);
    Label37.SetAutoSize(false);
    Label37.SetBounds(kLeft + 4 * kCell, y, 2 * kCell - 6, kOneLineHead);
    ComboBoxEdit137.SetBounds(kLeft + 4 * kCell, y + kOneLineHead, 2 * kCell - 10, kFieldHeight);
    y += rowStep;
    cell(0, y, kOneLineHead, &Label15, 20, 2);
    cell(2, y, kOneLineHead, &Label16, 21);
    cell(3, y, kOneLineHead, &Label17, 22);
    cell(4, y, kOneLineHead, &Label21, 26, 2);
    y += rowStep;
    // The row skips Label21 and field 26, which were placed in the row above. The first three
    // cells take Label18 to Label20 with fields 23 to 25, the last three Label22 to Label24 with
    // fields 27 to 29.
    for (int i = 0; i < 6; ++i)
        cell(i, y, kOneLineHead, labels[17 + (i < 3 ? i : i + 1)], i < 3 ? 23 + i : 24 + i);
    y += rowStep;
    for (int i = 0; i < 6; ++i)
        cell(i, y, kOneLineHead, labels[24 + i], 30 + i);
    y += rowStep;
    // Effort, thermal comfort, then one heading in two halves over the mouthpiece's type and its problems.
    for (int i = 0; i < 4; ++i)
        cell(i, y, kOneLineHead, labels[32 + i], 60 + i);
    // The mouthpiece's heading reads as one line across its two fields: its first half ends where the second
    // begins, and the second runs on over the free cells beside it.
    Label35.SetAlignment(vcl::taRightJustify);
    Label35.SetBounds(kLeft + 2 * kCell, y, kCell, kOneLineHead);
    Label36.SetAlignment(vcl::taLeftJustify);
    Label36.SetBounds(kLeft + 3 * kCell, y, 3 * kCell - 10, kOneLineHead);
    y += rowStep;

    // Problem boxes: personal, then equipment, each with its "other" text; the privacy note stands in their place.
    LabelPrivacy4.SetAutoSize(false);
    // The note takes the same top as the first problem heading, because HideDiveFormForPrivacy
    // shows it when those headings and boxes are hidden.
    LabelPrivacy4.SetBounds(kLeft, y, 6 * kCell - 10, 18);
    LabelPrivacy4.SetCaption(Text3{"Dati riservati", "Reserved data", "Données réservées"}.In(lang));
    LabelPrivacy4.Hide();
    for (int group = 0; group < 2; ++group) {
        vcl::TLabel& head = group == 0 ? Label31 : Label32;
        const int first = group == 0 ? 36 : 48;
        head.SetAutoSize(false);
        head.SetBounds(kLeft, y, 6 * kCell - 10, kOneLineHead);
        // Eleven boxes run across six columns. The last, i = 10, falls in column 10 % 6 = 4 of the
        // second row, which leaves column 5 of that row for the group's free text.
        for (int i = 0; i < 11; ++i)
            FieldControl(first + i).SetBounds(kLeft + (i % 6) * kCell, y + 16 + (i / 6) * 19, kCell - 6, 18);
        (group == 0 ? Edit107 : Edit119).SetBounds(kLeft + 5 * kCell, y + 16 + 19, kCell - 10, 19);
        y += 16 + 2 * 19 + 4;
    }

    // The comment, and beside it the companion, the kind of dive, the wind and the waves, each under its caption.
    MemoCommento.SetBounds(kLeft, y, 3 * kCell - 10, 84);
    Panel3.SetBounds(kLeft + 3 * kCell, y, 3 * kCell - 10, 84);
    const std::pair<vcl::TLabel*, vcl::TComboBox*> panel[] = {{&LabelCompagno, &ComboBoxCompagno},
                                                              {&LabelTipo, &ComboBoxTipo},
                                                              {&LabelVento, &ComboBoxVento},
                                                              {&LabelMare, &ComboBoxMare}};
    const char* panelNames[] = {"LabelCompagno", "LabelTipo", "LabelVento", "LabelMare"};
    // The companion's caption is the longest: its column is the wider one.
    for (int i = 0; i < 4; ++i) {
        // The positions are counted within Panel3, which is 380 wide. The left column runs from 3
        // to 225 and the right one from 232 to 376; the second pair starts 40 lower than the
        // first.
        const int px = i % 2 == 0 ? 3 : 232, py = 2 + (i / 2) * 40, width = i % 2 == 0 ? 222 : 144;
        panel[i].first->SetName(panelNames[i]);
        panel[i].first->SetAutoSize(false);
        panel[i].first->SetBounds(px, py, width, kOneLineHead);
        panel[i].second->SetBounds(px, py + kOneLineHead, width, kFieldHeight);
    }
    LabelCompagno.SetCaption(
        Text3{"Istruttore o guida o compagno", "Instructor or divem. or buddy", "Instructeur ou guide ou compagnon"}.In(
            lang));
    LabelTipo.SetCaption(Text3{"Tipo d'immersione", "Dive type", "Type de plongée"}.In(lang));
    LabelVento.SetCaption(Text3{"Forza del vento", "Wind force", "Force du vent"}.In(lang));
    LabelMare.SetCaption(Text3{"Onde", "Waves", "Vagues"}.In(lang));
    y += 84 + 4;
    SpeedButtonOkModificheImm.SetCaption("Confermi?");
    SpeedButtonOkModificheImm.SetBounds(kLeft, y, 250, 30);
    // The companion buttons carry pictures and no caption; their hints name the windows they open.
    vcl::TSpeedButton* buttons[] = {&SpeedButtonDop, &SpeedButtonProfile, &SpeedButtonOss, &SpeedButtonReb};
    // The four buttons start at 450, 535, 620 and 705. They stay hidden here, since each depends
    // on the form that Show is given.
    for (int i = 0; i < 4; ++i) {
        buttons[i]->SetCaption("");
        buttons[i]->SetBounds(kLeft + 260 + i * 85, y, 80, 30);
        buttons[i]->SetShowHint(true);
        buttons[i]->Hide();
    }
    DressCompanionButtons(SpeedButtonDop, SpeedButtonProfile, SpeedButtonOss, SpeedButtonReb);
    for (int i = 0; i < 11; ++i)
        FieldControl(36 + i).SetCaption(ShortCaption(36 + i));
    for (int i = 0; i < 11; ++i)
        FieldControl(48 + i).SetCaption(ShortCaption(48 + i));
    // These values come from the steppers, or are worked out from them, so typing is blocked. Text
    // set by the code still goes in.
    for (vcl::TEdit* e :
         {&Edit64, &Edit65, &Edit66, &Edit67, &Edit69, &Edit70, &Edit71, &Edit72, &Edit73, &Edit74, &Edit75, &Edit76})
        e->SetReadOnly(true);
    // The site's place, coordinates and point are filled by the location chooser and the dive-site dialog.
    for (vcl::TEdit* e : {&Edit80, &Edit81, &Edit82, &Edit86})
        e->SetReadOnly(true);
    // A place of five names or a long point name shows shortened; its hint holds it whole.
    vcl::ShortenLongText(Edit80, '-');
    vcl::ShortenLongText(Edit86);
    // Single digits only, which matches SafetyStopTextRefused: a text longer than one character is
    // turned back to 0.
    ComboBoxEdit88.Items().SetText("9\n8\n7\n6\n5\n4\n3\n2\n1\n0");
    ComboBoxEdit89.Items().SetText("9\n8\n7\n6\n5\n4\n3\n2\n1\n0");
    ComboBoxMare.Items().SetText(
        "0\n0,1\n0,2\n0,3\n0,6\n1,0\n1,5\n2,0\n2,5\n3,0\n3,5\n4,0\n5,5\n6,0\n7,0\n9,0\n11,5\n12\n14\n15");
    ComboBoxVento.Items().SetText(
        Text3{"0 Calma\n1 Bava di vento\n2 Brezza leggera\n3 Brezza tesa\n4 Vento moderato\n5 Vento teso\n6 Vento "
              "fresco\n7 Vento forte\n8 Burrasca\n9 Burrasca forte\n10 Tempesta\n11 Tempesta violenta\n12 Uragano",
              "0 Calm\n1 Light air\n2 Light breeze\n3 Gentle breeze\n4 Moderate breeze\n5 Fresh breeze\n6 Strong "
              "breeze\n7 Near gale\n8 Gale\n9 Strong gale\n10 Storm\n11 Violent storm\n12 Hurricane",
              "0 Calme\n1 Très légère brise\n2 Légère brise\n3 Petite brise\n4 Jolie brise\n5 Bonne brise\n6 Vent "
              "frais\n7 Grand frais\n8 Coup de vent\n9 Fort coup de vent\n10 Tempête\n11 Violente tempête\n12 "
              "Ouragan"}
            .In(lang));
    // Gives 25 entries from -12 to +12. The sign stands apart and the hours have two digits: -3
    // becomes "GMT - 03:00" and 0 becomes "GMT + 00:00".
    for (int zone = -12; zone <= 12; ++zone) {
        const int hours = zone < 0 ? -zone : zone;
        ComboBoxEdit136.Items().Add(std::string("GMT ") + (zone < 0 ? "-" : "+") + " " + (hours < 10 ? "0" : "") +
                                    vcl::IntToStr(hours) + ":00");
    }
    SetStepperRanges();
}

// The captions every activation of the dialog gives the page's labels and boxes, set from the start: the first
// showing of the window makes room for the captions it finds, and the long field names would push them aside.
void DivePage::ApplyActivationCaptions() {
    // Collects the named controls below the sheet with an explicit stack instead of recursion.
    // Where two controls share a name, emplace keeps the one met first.
    std::map<std::string, vcl::TControl*> named;
    std::vector<vcl::TControl*> pending{&Sheet};
    while (!pending.empty()) {
        vcl::TControl* control = pending.back();
        pending.pop_back();
        if (!control->Name().empty())
            named.emplace(control->Name(), control);
        for (vcl::TControl* child : control->Controls())
            pending.push_back(child);
    }
    const int lang = CurrentLanguage();
    // The table serves the whole dialog, so entries whose control is not found below this sheet
    // are passed over, as are entries that are not captions.
    for (const DialogText& entry : DiverDialogActivationTexts())
        if (entry.Kind == DialogTextKind::Caption)
            if (const auto found = named.find(entry.Control); found != named.end())
                found->second->SetCaption(entry.Text.In(lang));
}

// Steppers count in whole numbers, and the Stepper...Text functions turn a position into the text
// shown. Depth goes through the tenths function, so 2000 stands for 200 metres; temperatures go
// through the hundredths function, so a step of 50 is half a degree and -2000 is twenty below
// zero. A changed range needs its text function kept in step.
void DivePage::SetStepperRanges() {
    struct Range {
        vcl::TUpDown* stepper;
        int min, max, increment;
    };
    const Range ranges[] = {
        {&UpDownIntervallo, 0, 2880, 10},   {&UpDownOraInizio, 0, 1440, 1},    {&UpDownDurataTotale, 0, 1440, 1},
        {&UpDownProfondita, 0, 2000, 1},    {&UpDownTempoFondo, 0, 1440, 1},   {&UpDownTempAria, -2000, 5000, 50},
        {&UpDownTempAcqua, -400, 3000, 50}, {&UpDownPressIni, 0, 300, 1},      {&UpDownPressFin, 0, 300, 1},
        {&UpDownVolume, 2, 99, 1},          {&UpDownVentilazione, 0, 6000, 50}};
    for (const Range& r : ranges) {
        r.stepper->SetMin(r.min);
        r.stepper->SetMax(r.max);
        r.stepper->SetIncrement(r.increment);
        r.stepper->SetPosition(0);
    }
}

// Connects the controls to the handlers and gives the names still missing. The lambdas capture
// this, which holds because the controls are members and end with the page. Where a control is
// given the same event twice, the later assignment replaces the earlier one.
void DivePage::Wire() {
    CheckListBoxImmPers.OnClick = [this](vcl::TObject* s) { CheckListBoxImmPersClick(s); };
    CheckListBoxImmPers.OnDblClick = [this](vcl::TObject* s) { CheckListBoxImmPersDblClick(s); };
    CheckListBoxImmPers.OnClickCheck = [this](vcl::TObject* s) { CheckListBoxImmPersClickCheck(s); };
    CheckListBoxImmPers.OnMouseMove = [this](vcl::TObject* s, vcl::TShiftState sh, int x, int y) {
        CheckListBoxImmPersMouseMove(s, sh, x, y);
    };
    ConvalidaTuttePelagor1.OnClick = [this](vcl::TObject* s) { ConvalidaTuttePelagor1Click(s); };
    PopupMenuPelagor.OnPopup = [this](vcl::TObject* s) { PopupMenuPelagorPopup(s); };
    SpeedButtonOkModificheImm.OnClick = [this](vcl::TObject* s) { SpeedButtonOkModificheImmClick(s); };
    SpeedButtonDop.OnClick = [this](vcl::TObject* s) { SpeedButtonDopClick(s); };
    SpeedButtonReb.OnClick = [this](vcl::TObject* s) { SpeedButtonRebClick(s); };
    SpeedButtonOss.OnClick = [this](vcl::TObject* s) { Dialog.SpeedButtonOssClick(s); };
    SpeedButtonCoefIni.OnClick = [this](vcl::TObject* s) { SpeedButtonCoefIniClick(s); };
    SpeedButtonCoefFin.OnClick = [this](vcl::TObject* s) { SpeedButtonCoefFinClick(s); };
    SpeedButtonPPO2.OnClick = [this](vcl::TObject* s) { SpeedButtonPPO2Click(s); };
    Sheet.OnEnter = [this](vcl::TObject* s) { TabSheet4Enter(s); };
    Sheet.OnExit = [this](vcl::TObject* s) { TabSheet4Exit(s); };

    UpDownIntervallo.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownIntervalloClick(s, b); };
    UpDownOraInizio.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownOraInizioClick(s, b); };
    UpDownDurataTotale.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownDurataTotaleClick(s, b); };
    UpDownProfondita.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownProfonditaClick(s, b); };
    UpDownTempoFondo.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownTempoFondoClick(s, b); };
    UpDownTempAria.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownTempAriaClick(s, b); };
    UpDownTempAcqua.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownTempAcquaClick(s, b); };
    UpDownPressIni.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownPressIniClick(s, b); };
    UpDownPressFin.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownPressFinClick(s, b); };
    UpDownVolume.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownVolumeClick(s, b); };
    UpDownVentilazione.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownVentilazioneClick(s, b); };
    Edit64.OnChange = [this](vcl::TObject* s) { Edit64Change(s); };
    Edit65.OnChange = [this](vcl::TObject* s) { Edit65Change(s); };
    Edit67.OnChange = [this](vcl::TObject* s) { Edit67Change(s); };
    Edit69.OnChange = [this](vcl::TObject* s) { Edit69Change(s); };
    Edit70.OnChange = [this](vcl::TObject* s) { Edit70Change(s); };
    Edit71.OnChange = [this](vcl::TObject* s) { Edit71Change(s); };
    Edit72.OnChange = [this](vcl::TObject* s) { Edit72Change(s); };
    Edit76.OnChange = [this](vcl::TObject* s) { Edit76Change(s); };
    Edit70.OnDblClick = [this](vcl::TObject* s) { Edit70DblClick(s); };
    Edit73.OnDblClick = [this](vcl::TObject* s) { Edit73DblClick(s); };
    Edit74.OnDblClick = [this](vcl::TObject* s) { Edit74DblClick(s); };
    Edit75.OnDblClick = [this](vcl::TObject* s) { Edit75DblClick(s); };
    Edit63.OnClick = [this](vcl::TObject* s) { Edit63Click(s); };
    ComboBoxEdit87.OnEnter = [this](vcl::TObject* s) { ComboBoxEdit87Enter(s); };
    ComboBoxEdit87.OnChange = [this](vcl::TObject* s) { ComboBoxEdit87Change(s); };
    ComboBoxEdit88.OnChange = [this](vcl::TObject* s) { ComboBoxEdit88Change(s); };
    ComboBoxEdit89.OnChange = [this](vcl::TObject* s) { ComboBoxEdit89Change(s); };
    ComboBoxEdit77.OnChange = [this](vcl::TObject* s) { ComboBoxEdit77Change(s); };
    Edit80.OnChange = [this](vcl::TObject* s) { Edit80Change(s); };
    Edit80.OnClick = [this](vcl::TObject* s) { Edit80Click(s); };
    Edit86.OnClick = [this](vcl::TObject* s) { Edit86Click(s); };
    Edit81.OnClick = [this](vcl::TObject* s) { Edit81Click(s); };
    Edit82.OnClick = [this](vcl::TObject* s) { Edit82Click(s); };
    Edit81.OnEnter = [this](vcl::TObject* s) { Edit81Enter(s); };
    Edit82.OnEnter = [this](vcl::TObject* s) { Edit82Enter(s); };
    ComboBoxEdit84.OnChange = [this](vcl::TObject* s) { ComboBoxEdit84Change(s); };
    ComboBoxEdit92.OnChange = [this](vcl::TObject* s) { ComboBoxEdit92Change(s); };
    // Exit handlers of the plain fields only mark the form changed.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&Edit64), static_cast<vcl::TControl*>(&Edit65),
                             static_cast<vcl::TControl*>(&Edit66), static_cast<vcl::TControl*>(&Edit67),
                             static_cast<vcl::TControl*>(&Edit69), static_cast<vcl::TControl*>(&Edit70),
                             static_cast<vcl::TControl*>(&Edit71), static_cast<vcl::TControl*>(&Edit72),
                             static_cast<vcl::TControl*>(&Edit73), static_cast<vcl::TControl*>(&Edit74),
                             static_cast<vcl::TControl*>(&Edit75), static_cast<vcl::TControl*>(&Edit76),
                             static_cast<vcl::TControl*>(&Edit63), static_cast<vcl::TControl*>(&Edit68),
                             static_cast<vcl::TControl*>(&Edit78), static_cast<vcl::TControl*>(&Edit80),
                             static_cast<vcl::TControl*>(&Edit86), static_cast<vcl::TControl*>(&Edit107),
                             static_cast<vcl::TControl*>(&Edit119)})
        c->OnExit = [this](vcl::TObject*) { MarkDiveFormModified(); };
    // The coordinates are not in the list above because their exit does more: it cleans the text,
    // checks its range and may restore the remembered value.
    Edit81.OnExit = [this](vcl::TObject* s) { Edit81Exit(s); };
    Edit82.OnExit = [this](vcl::TObject* s) { Edit82Exit(s); };
    // The typed fields of the table are checked as they are left; the stops (27 to 29) keep their change rules,
    // which put "0" in place of anything else at once.
    for (int field : {9, 11, 12, 13, 14, 15, 16, 18}) {
        // Replaces the plain exit handler that some of these edits were given above, so this loop
        // must stay after that one. The refusal comes before the mark, so the form is marked with
        // the emptied field already in place.
        vcl::TControl& edit = FieldControl(field);
        edit.OnExit = [this, &edit, field](vcl::TObject*) {
            RefuseWrongValue(edit, field);
            MarkDiveFormModified();
        };
    }
    for (int field : {23, 24, 25, 31, 68}) {
        // The cast holds because these five numbers map to combo boxes in FieldControl.
        auto& box = static_cast<vcl::TComboBox&>(FieldControl(field));
        box.OnExit = [this, &box, field](vcl::TObject*) {
            RefuseWrongValue(box, field);
            // Field 31 shows yellow while it is empty. A refusal may just have emptied it, so its
            // colour is worked out again; ChoiceBoxChange also marks the form.
            if (field == 31)
                ChoiceBoxChange(box);
            else
                MarkDiveFormModified();
        };
    }
    // These boxes carry no yellow mark for an empty answer, so a change only marks the form. The
    // boxes in the next loop are also recoloured.
    for (vcl::TComboBox* box : {&ComboBoxEdit79, &ComboBoxEdit83, &ComboBoxEdit85, &ComboBoxCompagno, &ComboBoxTipo})
        box->OnChange = [this](vcl::TObject*) { MarkDiveFormModified(); };
    for (vcl::TComboBox* box :
         {&ComboBoxEdit90, &ComboBoxEdit91, &ComboBoxEdit93, &ComboBoxEdit94, &ComboBoxEdit95, &ComboBoxEdit120,
          &ComboBoxEdit121, &ComboBoxEdit122, &ComboBoxEdit123, &ComboBoxEdit136})
        box->OnChange = [this, box](vcl::TObject*) { ChoiceBoxChange(*box); };
    ComboBoxVento.OnChange = [this](vcl::TObject*) {
        MarkDiveFormModified();
        ShowWindForceHint();
    };
    ComboBoxMare.OnChange = [this](vcl::TObject*) {
        MarkDiveFormModified();
        ShowWaveHeightHint();
    };
    const std::pair<int, vcl::TComboBox*> defaults[] = {
        {90, &ComboBoxEdit90},   {91, &ComboBoxEdit91},   {92, &ComboBoxEdit92},   {93, &ComboBoxEdit93},
        {94, &ComboBoxEdit94},   {95, &ComboBoxEdit95},   {120, &ComboBoxEdit120}, {121, &ComboBoxEdit121},
        {122, &ComboBoxEdit122}, {123, &ComboBoxEdit123}, {136, &ComboBoxEdit136}};
    // A structured binding cannot be captured directly in C++17, hence the copies index = index
    // and box = box. The number kept for each box is the one under which a double click saves its
    // default.
    for (const auto& [index, box] : defaults) {
        box->SetName("ComboBoxEdit" + vcl::IntToStr(index));
        box->OnDblClick = [this, index = index, box = box](vcl::TObject*) { ComboBoxEditDblClick(index, *box); };
    }
    // Box numbers run from 1 to 22 without a gap, while field 47 lies between the groups. So box
    // 11 is field 46 and box 12 is field 48.
    for (int n = 1; n <= 22; ++n) {
        auto& box = static_cast<vcl::TCheckBox&>(FieldControl(n <= 11 ? 35 + n : 36 + n));
        box.SetName("CheckBox" + vcl::IntToStr(n));
        box.OnClick = [this, n](vcl::TObject*) { ProblemBoxClick(n); };
    }
    // While the comment is typed the other pages and the list are out of reach, so the text is not left half done.
    MemoCommento.OnClick = [this](vcl::TObject*) {
        // The test keeps a second click in the memo from hiding the tabs again.
        if (Dialog.TabSheet1.TabVisible())
            Dialog.HideTabsExceptPage4();
        CheckListBoxImmPers.SetEnabled(false);
        // From here until the memo is left, OnChange checks the length. Text put in by Show comes
        // while the flag is down and brings no message.
        CommentBeingEdited = true;
        research::SessionWindow().CommentEditing = true;
    };
    MemoCommento.OnChange = [this](vcl::TObject*) {
        if (CommentBeingEdited && research::CommentTooLong(MemoCommento.Lines().Text()))
            ShowInformation(Slots("Il commento è troppo lungo; i caratteri eccedenti i 255 debbono essere cancellati.",
                                  "The comments line is to big (255). Delete the some characters.",
                                  "Le commentaire est trop long; les caractères excédant 255 doivent etre effacés."));
    };
    MemoCommento.OnExit = [this](vcl::TObject*) {
        MarkDiveFormModified();
        // The memo can also be left without a click in it, and then the tabs were not hidden and
        // need not be brought back.
        if (!Dialog.TabSheet1.TabVisible())
            Dialog.ShowTabsExceptPage4();
        CheckListBoxImmPers.SetEnabled(true);
        CommentBeingEdited = false;
        research::SessionWindow().CommentEditing = false;
    };
    for (int field = 3; field <= 68; ++field) {
        // Only controls still without a name are named, so the check boxes, the memo and the boxes
        // named above keep theirs. The number is the field plus 60: field 27 becomes
        // ComboBoxEdit87.
        vcl::TControl& c = FieldControl(field);
        if (c.Name().empty())
            c.SetName((field <= 26 || field == 47 || field == 59 ? "Edit" : "ComboBoxEdit") +
                      vcl::IntToStr(60 + field));
    }
    ComboBoxEdit137.SetName("ComboBoxEdit137");
    ComboBoxCompagno.SetName("ComboBoxCompagno");
    ComboBoxTipo.SetName("ComboBoxTipo");
    ComboBoxVento.SetName("ComboBoxVento");
    ComboBoxMare.SetName("ComboBoxMare");
    const char* stepperNames[] = {"UpDownIntervallo", "UpDownOraInizio", "UpDownDurataTotale", "UpDownProfondita",
                                  "UpDownTempoFondo", "UpDownTempAria",  "UpDownTempAcqua",    "UpDownPressIni",
                                  "UpDownPressFin",   "UpDownVolume",    "UpDownVentilazione"};
    // Relies on stepperNames and kStepperFields having the same order and eleven entries each.
    for (int i = 0; i < 11; ++i)
        Stepper(kStepperFields[i]).SetName(stepperNames[i]);
}

void DivePage::InstallHooks() {
    // The qualified name finds the function that returns the hook set; a bare DivePage would mean
    // this class. The lambdas installed here capture the page, so the destructor has to empty
    // every set that this method fills.
    research::DivePageHooks& hooks = research::DivePage();
    hooks.Show = [this](const research::DivePageView& view) { Show(view); };
    hooks.Read = [this] { return Read(); };
    hooks.DivePageShowing = [this] { return Showing(); };
    hooks.ShowPpo2 = [this](bool visible) {
        Label13.SetVisible(visible);
        SpeedButtonPPO2.SetVisible(visible);
    };
    // The rebreather window is created after the dialog: it is looked for when a form fills or reads it.
    hooks.SetRebreatherBox = [](int box, const std::string& text) {
        if (RebForm)
            RebForm->Box(box).SetCaption(text);
    };
    // Gives an empty text as long as the window has not been created, which is the same answer as
    // an empty box.
    hooks.RebreatherCircuit = [] { return RebForm ? RebForm->ComboBox4.Caption() : std::string(); };

    research::DiveListHooks& list = research::DiveList();
    list.SetSelectedDiveItem = [this](bool ticked, bool enabled) {
        // With nothing selected there is no item to tick, so the call does nothing.
        if (!ItemSelected())
            return;
        const int i = CheckListBoxImmPers.ItemIndex();
        CheckListBoxImmPers.SetChecked(i, ticked);
        CheckListBoxImmPers.SetItemEnabled(i, enabled);
    };
    list.SetStartGroupCaption = [this](const std::string& group) { SpeedButtonCoefIni.SetCaption(group); };

    research::RebreatherHookSet& rebreather = research::RebreatherHooks();
    // The empty optional tells the caller that no dive is selected, so it need not test for an
    // index of -1.
    rebreather.SelectedDive = [this]() -> std::optional<research::RebreatherSelectedDive> {
        if (!ItemSelected())
            return std::nullopt;
        const int i = CheckListBoxImmPers.ItemIndex();
        return research::RebreatherSelectedDive{CheckListBoxImmPers.Items()[i], i};
    };
    // The form of the window's dive: built (which sets the window's boxes from it), and when the window changed
    // a choice, the page stored into it with those choices.
    rebreather.DiveFormAtClose = [](bool storeChanges) {
        research::ModuloImmersione form(research::kCurrentDiveForm);
        // The identifier is copied before the store, so the caller gets the one the form had when
        // it was built.
        const std::string diveId = form.Dl7ExportImage[kDiveIdentifierMember];
        if (storeChanges)
            form.StoreFromDivePage();
        return diveId;
    };
}

// Tests the active tab and not whether the sheet is visible. LoadDiveList depends on this: it
// hides the sheet and still needs its clicks to go through.
bool DivePage::Showing() const {
    return Dialog.PageControl1.ActivePage() == &Sheet;
}

bool DivePage::ItemSelected() const {
    return CheckListBoxImmPers.ItemIndex() >= 0;
}

// Turns the selected item into the path of its form, "<diver folder>/<item>.txt", and puts it in
// the shared slot as the current dive form. An item must be selected, since the index is used
// unchecked. Call it before building a form with kCurrentDiveForm, or that form would belong to
// the dive selected earlier.
std::string DivePage::SelectCurrentDiveForm() {
    research::Subacqueo diver;
    const std::string file =
        diver.DiverFolder + "/" + CheckListBoxImmPers.Items()[CheckListBoxImmPers.ItemIndex()] + ".txt";
    shared::State().CurrentFileSlots.DiveFormFile = file;
    return file;
}

// ---------------------------------------------------------------------------------------------------------
// The list.

void DivePage::ShowNoDivePlanned() {
    // The page's empty state, used from construction on. Hidden controls keep their texts, so what
    // was shown before is out of sight but not erased.
    LabelData.SetCaption(
        Pick({"Nessuna immersione è stata programmata per questo sub", "No dive was planned for this diver",
              "Aucune plongée n’a été programmée pour ce plongeur"}));
    for (vcl::TLabel* label :
         {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,  &Label9,
          &Label10, &Label11, &Label12, &Label14, &Label15, &Label16, &Label17, &Label18, &Label19,
          &Label20, &Label21, &Label22, &Label23, &Label24, &Label25, &Label26, &Label27, &Label28,
          &Label29, &Label30, &Label31, &Label32, &Label33, &Label34, &Label35, &Label36, &Label37})
        label->Hide();
    // The field loop below reaches the edits only, so the steppers are hidden through their own
    // list.
    for (int field : kStepperFields)
        Stepper(field).Hide();
    for (int field = 3; field <= 68; ++field)
        FieldControl(field).Hide();
    SpeedButtonCoefIni.Hide();
    SpeedButtonCoefFin.Hide();
    SpeedButtonPPO2.Hide();
    Label13.Hide();
    ComboBoxEdit136.Hide();
    ComboBoxEdit137.Hide();
    Panel3.Hide();
    SpeedButtonOkModificheImm.Hide();
    // With no form on the page there is nothing to store. Clearing both the flag and the
    // remembered item keeps the next click from writing the page into an earlier form.
    DivePageFlags().DiveFormModified = false;
    shownItem_.clear();
    CheckListBoxImmPers.SetHeight(Sheet.Height() - CheckListBoxImmPers.Top());
}

void DivePage::ShowDiveFormControls() {
    // Label13 and Label37 are missing on purpose from this list: Show sets the first according to
    // the breathing mix and shows the second itself. The edits and boxes are shown by Show too.
    for (vcl::TLabel* label : {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,  &Label9,
                               &Label10, &Label11, &Label12, &Label14, &Label15, &Label16, &Label17, &Label18, &Label19,
                               &Label20, &Label21, &Label22, &Label23, &Label24, &Label25, &Label26, &Label27, &Label28,
                               &Label29, &Label30, &Label31, &Label32, &Label33, &Label34, &Label35, &Label36})
        label->Show();
    for (int field : kStepperFields)
        Stepper(field).Show();
}

void DivePage::ClearPreviousDiveFormValues() {
    research::DayForms().PreviousFormValues.fill(std::string());
}

// Refills the list and walks through it by clicking each item in turn, which reads each form,
// hands it the preceding dive's values and ticks it if it is validated. The page must be the
// active tab, or the clicks return at once.
void DivePage::LoadDiveList() {
    // The sheet stays hidden while the forms pass through it, and both ways out of this method
    // must show it again.
    Sheet.Hide();
    SpeedButtonDop.Hide();
    SpeedButtonProfile.Hide();
    SpeedButtonOss.Hide();
    SpeedButtonReb.Hide();
    CheckListBoxImmPers.Clear();
    // Without a current diver there is no list to load (building his record would start entering a new one).
    if (shared::State().CurrentDiverSlots.DiverKey.empty()) {
        Sheet.Show();
        return;
    }
    research::Subacqueo diver;
    // A diver without a list file, or whose file does not exist, simply has an empty list.
    if (!diver.PlannedDivesListFile.empty() && vcl::FileExists(diver.PlannedDivesListFile))
        research::LoadListedNames(diver.PlannedDivesListFile, CheckListBoxImmPers.Items());
    const int count = CheckListBoxImmPers.Items().Count();
    if (count > 0) {
        ShowDiveFormControls();
        research::DivePageState& flags = DivePageFlags();
        // While this is set, a click also carries values over and remembers them, and
        // MarkDiveFormModified does nothing, so the filling of the controls is not taken for the
        // user's work.
        flags.DiveListWalkActive = true;
        // Each walk carries values over afresh: another diver, the page entered again or the rebuild after a
        // validation starts with no previous dive.
        research::DiveForms().CarryOverDone = false;
        research::DiveForms().PreviousEndMinute = 0;
        Dialog.BeginListWalk(count);
        int endItem = 0;
        for (int i = 0; i < count; ++i) {
            Dialog.StepListWalk();
            // The letters of the preceding dive are wiped before the next form is built and shown.
            SpeedButtonCoefIni.SetCaption("");
            SpeedButtonCoefFin.SetCaption("");
            CheckListBoxImmPers.SetItemIndex(i);
            CheckListBoxImmPersClick(nullptr);
            // Finds where the walk should end: the first open dive after a validated start. With
            // ticks on items 0 and 1 and none on 2 and 3 it stays at 2. If item 0 is open, or all
            // are ticked, it remains 0.
            if (endItem == 0 && CheckListBoxImmPers.Checked(0) && !CheckListBoxImmPers.Checked(i))
                endItem = i;
        }
        // The walk leaves the last dive on the page, so the chosen one is clicked again. A single
        // dive is already there. This click still belongs to the walk, as the flag is cleared
        // after it.
        if (count > 1) {
            CheckListBoxImmPers.SetItemIndex(endItem);
            CheckListBoxImmPersClick(nullptr);
        }
        flags.DiveListWalkActive = false;
        Dialog.EndListWalk();
    }
    Sheet.Show();
}

// Puts the selected dive's form on the page. It is called for the user's clicks and also directly
// by the walk and by the tick handler, with a null sender, so it relies on the list's index alone.
void DivePage::CheckListBoxImmPersClick(vcl::TObject*) {
    research::DivePageState& flags = DivePageFlags();
    flags.ResidualCoefficientStale = false;
    if (!Showing() || !ItemSelected())
        return;
    // A selection moved away from a changed form, by the keyboard as by the mouse, stores that form first.
    const std::string item = CheckListBoxImmPers.Items()[CheckListBoxImmPers.ItemIndex()];
    // The old form must be stored before SelectCurrentDiveForm runs, because ConfirmShownForm
    // points the shared file slot at the old form. The page still holds the old values at this
    // moment; once the new form is shown they are gone.
    if (flags.DiveFormModified && !shownItem_.empty() && shownItem_ != item)
        ConfirmShownForm();
    SelectCurrentDiveForm();
    // The rebreather window's choices belong to the dive they were made for; its boxes are the form's.
    research::ResetRebreatherValues();
    // The window may not have been created yet, and then there are no boxes to clear.
    if (RebForm)
        ClearRebForm(*RebForm);
    // Built after the rebreather values are reset, since building the form sets the window's boxes
    // from its own contents; a reset after it would wipe them.
    research::ModuloImmersione form(research::kCurrentDiveForm);
    // Only the walk visits the dives in order, so only then do the remembered values belong to the
    // dive before this one.
    if (flags.DiveListWalkActive)
        form.CarryOverPreviousValues();
    form.ShowOnDivePage();
    shownItem_ = item;
    // Showing a form formats its surface interval, which is no change of the interval by the user.
    flags.ResidualCoefficientStale = false;
    // Show leaves the text of this box as it was for the dive shown before. It is kept only if
    // this dive's comment contains it, and cleared otherwise.
    if (!ComboBoxEdit137.Text().empty() &&
        MemoCommento.Lines().Text().find(ComboBoxEdit137.Text()) == std::string::npos)
        ComboBoxEdit137.SetText("");
    if (Edit80.Text().empty() && Edit86.Text().empty() && CheckListBoxImmPers.ItemIndex() == 0) {
        // The session's last dive site fills the first form's empty site.
        research::Sessione session{research::Sessione::OpenOnly{}};
        const std::string& location = session.LastLocality;
        // A complete place is five names joined by four dashes, so "A-B-C-D-E" passes and "A-B" is
        // left alone.
        if (!location.empty() && std::count(location.begin(), location.end(), '-') == 4) {
            Edit80.SetText(location);
            // A coordinate or altitude of "0" is read as not given, and the field keeps what it
            // has.
            if (session.LastLatitude != "0")
                Edit81.SetText(session.LastLatitude);
            if (session.LastLongitude != "0")
                Edit82.SetText(session.LastLongitude);
            if (session.LastAltitude != "0")
                ComboBoxEdit84.SetText(session.LastAltitude);
            if (!session.LastPoint.empty())
                Edit86.SetText(session.LastPoint);
        }
    }
    // Cleared last because the filling above runs handlers that mark the form as changed. The site
    // filled in from the session therefore does not count as a change either.
    flags.DiveFormModified = false;
    // Keeps this form's values for the next step of the walk, where CarryOverPreviousValues takes
    // them up.
    if (flags.DiveListWalkActive)
        form.RememberAsPrevious();
}

void DivePage::CheckListBoxImmPersDblClick(vcl::TObject*) {}

void DivePage::MarkDiveFormModified() {
    // Ignores changes made during the walk or while another tab is active. Outside the walk the
    // filling of the page does raise the flag, so code that shows a form has to clear it
    // afterwards.
    research::DivePageState& flags = DivePageFlags();
    if (Showing() && !flags.DiveListWalkActive)
        flags.DiveFormModified = true;
}

void DivePage::ConfirmShownForm() {
    // Stores the page into the form it was filled from. The path is built from shownItem_, because
    // the list's selection has already moved on to another dive. It leaves the shared file slot on
    // the old form, so the caller must select the current one again.
    research::Subacqueo diver;
    shared::State().CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + shownItem_ + ".txt";
    research::ModuloImmersione form(research::kCurrentDiveForm);
    form.StoreFromDivePage();
    DivePageFlags().DiveFormModified = false;
}

void DivePage::SpeedButtonOkModificheImmClick(vcl::TObject*) {
    if (!Showing() || !ItemSelected())
        return;
    // Unlike ConfirmShownForm this takes the file from the selected item, which is right as long
    // as the selected dive is the one on the page.
    SelectCurrentDiveForm();
    research::ModuloImmersione form(research::kCurrentDiveForm);
    form.StoreFromDivePage();
    DivePageFlags().DiveFormModified = false;
}

void DivePage::CheckListBoxImmPersMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    // Moving the mouse over the list stores pending changes, so by the time the user clicks
    // another dive the form is usually saved already.
    if (DivePageFlags().DiveFormModified)
        SpeedButtonOkModificheImmClick(nullptr);
    // Gives staff the same layout that Show applies for StaffLayout: the three stop fields
    // disappear and the point's name is widened.
    if (research::StaffOperator()) {
        Edit86.SetWidth(228);
        for (vcl::TControl* c :
             {static_cast<vcl::TControl*>(&Label22), static_cast<vcl::TControl*>(&Label23),
              static_cast<vcl::TControl*>(&Label24), static_cast<vcl::TControl*>(&ComboBoxEdit87),
              static_cast<vcl::TControl*>(&ComboBoxEdit88), static_cast<vcl::TControl*>(&ComboBoxEdit89)})
            c->Hide();
    }
}

void DivePage::TabSheet4Enter(vcl::TObject*) {
    // A declined validation counts for one stay on the page only: it is reset here on entering and
    // again on leaving.
    research::State().Diver.ValidationDeclined = false;
}

void DivePage::TabSheet4Exit(vcl::TObject*) {
    // The companion buttons belong to the form being shown. Show brings them back when a form is
    // displayed again.
    SpeedButtonDop.Hide();
    SpeedButtonProfile.Hide();
    SpeedButtonOss.Hide();
    SpeedButtonReb.Hide();
    research::State().Diver.ValidationDeclined = false;
}

void DivePage::HideDiveFormForPrivacy() {
    const research::DiverEntryState& entry = research::DiverEntry();
    // The answers stay visible if any one of three things holds: the diver is not restricted, a
    // closed session is being edited, or the current diver has a password.
    if (!entry.PrivacyRestricted || entry.ClosedSessionEditMode || research::State().Diver.CurrentDiverHasPassword)
        return;
    LabelPrivacy4.Show();
    Label31.Hide();
    Label32.Hide();
    // Takes in both problem groups with their free texts, 36 to 59. Hiding changes visibility
    // only: Read still collects these controls, so a store keeps the hidden answers.
    for (int field = 36; field <= 59; ++field)
        FieldControl(field).Hide();
    for (vcl::TControl* c :
         {static_cast<vcl::TControl*>(&Label33), static_cast<vcl::TControl*>(&Label34),
          static_cast<vcl::TControl*>(&Label35), static_cast<vcl::TControl*>(&Label36),
          static_cast<vcl::TControl*>(&Label37), static_cast<vcl::TControl*>(&ComboBoxEdit120),
          static_cast<vcl::TControl*>(&ComboBoxEdit121), static_cast<vcl::TControl*>(&ComboBoxEdit122),
          static_cast<vcl::TControl*>(&ComboBoxEdit123), static_cast<vcl::TControl*>(&ComboBoxEdit137),
          static_cast<vcl::TControl*>(&MemoCommento)})
        c->Hide();
}

// ---------------------------------------------------------------------------------------------------------
// Validation.

void DivePage::CheckListBoxImmPersClickCheck(vcl::TObject*) {
    // The tick first goes through the normal click, which stores a changed form being left, points
    // the file slot at the ticked dive and shows it. What follows works on that dive.
    CheckListBoxImmPersClick(nullptr);
    if (shared::State().CurrentFileSlots.DiveFormFile.empty() || !ItemSelected())
        return;
    research::ModuloImmersione form(research::kCurrentDiveForm);
    // A copy, taken right after the form is built, so the shared text can be cleared further down
    // without touching it.
    const std::string report = research::DiveForms().CompletenessReportText;
    const bool validate = ValidateTickedForm(form.FormComplete, form.CheckedOnReading, report);
    if (validate) {
        {
            // The form, the list of dives done, the day form and its list, and the diver's data block are one
            // action: each folder is synced once, after the last of them.
            vcl::FileWriteBatch batch;
            // The dive counted done and a day form made pending are stored by one save of the diver's record.
            research::DataBlockFacts facts;
            // Validate and CreateDayForm both collect into facts, and StoreFacts then writes them
            // together. A step that adds facts has to come before that last call.
            form.Validate(&facts);
            // The validated form is shown again, so that its item is ticked and disabled and its
            // private answers can be hidden. Showing marks the page as changed, hence the flag is
            // cleared afterwards.
            form.CarryOverPreviousValues();
            form.ShowOnDivePage();
            DivePageFlags().DiveFormModified = false;
            // Without a key, building the diver's record would start entering a new diver, as in
            // LoadDiveList.
            if (!shared::State().CurrentDiverSlots.DiverKey.empty()) {
                research::Subacqueo diver;
                diver.CreateDayForm(&facts, form.FormFile);
                diver.StoreFacts(facts);
            }
        }
        // Stands outside the inner block, so the batch of file writes is finished before the notes
        // are shown.
        form.ShowLinkedDopplerNotes();
        research::DiveForms().CompletenessReportText.clear();
    }
    // Runs whether or not the form was validated. The click has already changed the tick on the
    // screen, and the rebuild sets it back to what the stored form says. It also lets the
    // following dives take over the new values.
    LoadDiveList();
}

void DivePage::ConvalidaTuttePelagor1Click(vcl::TObject*) {
    // The profile is looked at only when the first dive is already validated. A file that exists
    // but is empty brings the message; a file that does not exist passes silently. In both cases
    // the validation goes on.
    if (CheckListBoxImmPers.Items().Count() > 0 && CheckListBoxImmPers.Checked(0)) {
        research::Subacqueo diver;
        const std::string first = CheckListBoxImmPers.Items()[0];
        const std::string profile = diver.DiverFolder + "/" + first + ".gfs";
        if (vcl::FileExists(profile) && vcl::FileSize(profile) == 0)
            ShowInformation(Slots("Non esiste il profilo della prima immersione \"" + first + ".gfs\".",
                                  "The first don't has dive profile \"" + first + ".gfs\".",
                                  "Le profil de la première plongée \"" + first + ".gfs\" n’existe pas."));
    }
    if (SpeedButtonOss.Visible())
        SpeedButtonOss.Hide();
    // Each validation rebuilds the list and moves the selection, so the count is read afresh on
    // every pass and the index is set again before the tick handler runs.
    for (int i = 0; i < CheckListBoxImmPers.Items().Count(); ++i) {
        // Dives already validated are skipped, and the rest follow in list order, so an earlier
        // dive is handled before one that may take over its values.
        if (CheckListBoxImmPers.Checked(i))
            continue;
        CheckListBoxImmPers.SetItemIndex(i);
        CheckListBoxImmPersClickCheck(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Showing and reading a form.

void DivePage::Show(const research::DivePageView& view) {
    // Fills the whole page from a view. The order of the steps matters: positions go in before the
    // texts derived from them, and ticks before the free texts that belong to them.
    LabelData.SetCaption(view.Title);
    LabelPrivacy4.Hide();
    CheckListBoxImmPers.SetHint(view.ListHint);
    if (view.StaffLayout) {
        Edit86.SetWidth(228);
        for (vcl::TControl* c :
             {static_cast<vcl::TControl*>(&Label22), static_cast<vcl::TControl*>(&Label23),
              static_cast<vcl::TControl*>(&Label24), static_cast<vcl::TControl*>(&ComboBoxEdit87),
              static_cast<vcl::TControl*>(&ComboBoxEdit88), static_cast<vcl::TControl*>(&ComboBoxEdit89)})
            c->Hide();
    }
    Panel3.SetVisible(view.Panel3Visible);
    for (vcl::TSpeedButton* b : {&SpeedButtonDop, &SpeedButtonProfile, &SpeedButtonOss}) {
        // Show brings up the three buttons, while Hide takes away the first two and leaves
        // SpeedButtonOss as it is. Any other value leaves all three alone.
        if (view.CompanionButtons == research::ButtonChange::Show)
            b->Show();
        else if (view.CompanionButtons == research::ButtonChange::Hide && b != &SpeedButtonOss)
            b->Hide();
    }
    SpeedButtonReb.SetVisible(view.RebreatherButtonVisible);
    SpeedButtonOkModificheImm.Show();
    CheckListBoxImmPers.SetHeight(Sheet.Height() - CheckListBoxImmPers.Top());
    if (ItemSelected()) {
        const int i = CheckListBoxImmPers.ItemIndex();
        // A validated dive is ticked and its item disabled, so the tick cannot be taken off from
        // the list. An open dive is unticked and can be ticked.
        CheckListBoxImmPers.SetChecked(i, view.Validated);
        CheckListBoxImmPers.SetItemEnabled(i, !view.Validated);
    }
    const auto& t = view.Texts;
    // Must run upwards. Field 5 works out the exit time while Edit67 may still hold the previous
    // dive's duration; field 6 then puts in the form's own text, and field 7 works the exit out
    // again with both values right. Field 10 compares the bottom time with the total set at 7.
    for (int field = 3; field <= 35; ++field) {
        vcl::TControl& control = FieldControl(field);
        // The staff layout has just hidden the three stop fields, and showing them here would undo
        // that.
        if (!(view.StaffLayout && field >= 27 && field <= 29))
            control.Show();
        if (field >= 4 && field <= 16 && field != 6 && field != 8) {
            const auto& position = view.StepperPositions[static_cast<std::size_t>(field)];
            vcl::TUpDown& stepper = Stepper(field);
            // A view may have no position for a field, and then the stepper stays where it was.
            if (position && stepper.Position() != *position)
                stepper.SetPosition(*position);
        }
        control.SetText(t[static_cast<std::size_t>(field)]);
        // For these fields the stepper's position has the last word and the text is rebuilt from
        // it. Fields 13, 14 and 15 are not in the switch, so pressures and volume keep the form's
        // own text.
        switch (field) {
            case 4:
                UpDownIntervalToEdit();
                break;
            case 5:
                UpDownStartTimeToEdit();
                break;
            case 7:
                UpDownTotalTimeToEdit();
                break;
            case 9:
                UpDownDepthToEdit();
                break;
            case 10:
                UpDownBottomTimeToEdit();
                break;
            case 11:
                UpDownAirTempToEdit();
                break;
            case 12:
                UpDownWaterTempToEdit();
                break;
            case 16:
                UpDownVentilationToEdit();
                break;
            default:
                break;
        }
    }
    // The loop above has shown these two as well. They are hidden again, because the buttons stand
    // in for them.
    Edit63.Hide();
    Edit68.Hide();
    SpeedButtonCoefIni.Show();
    SpeedButtonCoefFin.Show();
    SpeedButtonCoefIni.SetCaption(t[3]);
    SpeedButtonCoefFin.SetCaption(t[8]);
    SpeedButtonPPO2.SetCaption(t[18]);
    // Yellow marks a value the user has not confirmed. The colour is data here: Read gets the
    // Unconfirmed flags back from it, in this same order of four edits, so neither the colour nor
    // the order may change on one side alone.
    const vcl::TEdit* confirmable[] = {&Edit70, &Edit73, &Edit74, &Edit75};
    for (int i = 0; i < 4; ++i)
        const_cast<vcl::TEdit*>(confirmable[i])
            ->SetColor(view.Unconfirmed[static_cast<std::size_t>(i)] ? vcl::clYellow : vcl::clWindow);
    // In these boxes yellow means that the answer is still missing, by the same rule as in
    // ChoiceBoxChange.
    for (vcl::TComboBox* box :
         {&ComboBoxEdit90, &ComboBoxEdit91, &ComboBoxEdit92, &ComboBoxEdit93, &ComboBoxEdit94, &ComboBoxEdit95})
        box->SetColor(box->Text().empty() ? vcl::clYellow : vcl::clWindow);
    Label13.SetVisible(view.Ppo2Visible);
    SpeedButtonPPO2.SetVisible(view.Ppo2Visible);
    Edit80.SetHint(view.LocalityHint);
    Edit86.SetHint(view.PointHint);
    // Problem boxes: set in order, each through its click handler, which keeps "Nessuno" exclusive.
    for (int field = 36; field <= 59; ++field)
        FieldControl(field).Show();
    // Ticking runs ProblemBoxClick, so intermediate states occur. If the last dive had box 2 and
    // this one has box 3, clearing box 2 leaves none ticked and box 1 is set; ticking box 3 then
    // clears box 1 again.
    for (int field = 36; field <= 46; ++field)
        static_cast<vcl::TCheckBox&>(FieldControl(field)).SetChecked(!t[static_cast<std::size_t>(field)].empty());
    // Set after the ticks, because unticking the "other" box empties this edit. The form's text
    // would be lost the other way round.
    Edit107.SetText(t[47]);
    Edit107.SetVisible(!t[46].empty() && CheckBox11.Visible());
    // A form with no problem recorded ends with the first box of the group ticked.
    CheckNoProblemBox();
    for (int field = 48; field <= 58; ++field)
        static_cast<vcl::TCheckBox&>(FieldControl(field)).SetChecked(!t[static_cast<std::size_t>(field)].empty());
    Edit119.SetText(t[59]);
    Edit119.SetVisible(!t[58].empty() && CheckBox22.Visible());
    CheckNoEquipmentProblemBox();
    for (int field = 60; field <= 63; ++field) {
        auto& box = static_cast<vcl::TComboBox&>(FieldControl(field));
        box.Show();
        box.SetText(t[static_cast<std::size_t>(field)]);
        box.SetColor(box.Text().empty() ? vcl::clYellow : vcl::clWindow);
    }
    ComboBoxEdit137.Show();
    ComboBoxEdit137.SetColor(vcl::clWindow);
    // This box lies outside the field numbers, so its text comes from the view by itself. Once
    // filled it is silver instead of the usual window colour.
    ComboBoxEdit136.Show();
    ComboBoxEdit136.SetText(view.TimeZoneText);
    ComboBoxEdit136.SetColor(ComboBoxEdit136.Text().empty() ? vcl::clYellow : vcl::clSilver);
    MemoCommento.Show();
    // CommentBeingEdited is down at this point, so a long stored comment brings no message.
    MemoCommento.Lines().SetText(t[64]);
    // The companion, kind, wind and waves boxes come back with their panel (the empty page hid them).
    for (int field = 65; field <= 68; ++field) {
        FieldControl(field).Show();
        FieldControl(field).SetText(t[static_cast<std::size_t>(field)]);
    }
    ShowWindForceHint();
    ShowWaveHeightHint();
    Label37.Show();
    // Only a validated form is kept from view: an open one needs its private answers before it can be validated.
    if (view.Validated)
        HideDiveFormForPrivacy();
    else
        for (vcl::TLabel* label : {&Label31, &Label32, &Label33, &Label34, &Label35, &Label36})
            label->Show();
}

research::DivePageContents DivePage::Read() const {
    // The const is cast away because FieldControl hands out plain references; nothing on the page
    // is changed. Hidden controls are read like visible ones, so a field hidden for staff or for
    // privacy keeps its value in the stored form.
    auto& self = const_cast<DivePage&>(*this);
    research::DivePageContents page;
    for (int field = 3; field <= 68; ++field) {
        vcl::TControl& control = self.FieldControl(field);
        std::string text;
        // A ticked box is written as "X" and an open one as an empty text. Show takes any text
        // that is not empty as a tick, so the two agree.
        if ((field >= 36 && field <= 46) || (field >= 48 && field <= 58))
            text = static_cast<vcl::TCheckBox&>(control).Checked() ? "X" : "";
        else if (field == 64)
            text = self.MemoCommento.Lines().Text();
        else
            text = control.Text();
        page.Texts[static_cast<std::size_t>(field)] = text;
    }
    // The memo gives its lines each ended by a line break; the comment keeps the breaks between them only.
    std::string& comment = page.Texts[64];
    while (!comment.empty() && (comment.back() == '\n' || comment.back() == '\r'))
        comment.pop_back();
    page.TimeZoneText = ComboBoxEdit136.Text();
    const vcl::TEdit* confirmable[] = {&Edit70, &Edit73, &Edit74, &Edit75};
    // Turns the yellow set by Show, or taken off by ClearYellow, back into a flag.
    for (int i = 0; i < 4; ++i)
        page.Unconfirmed[static_cast<std::size_t>(i)] = confirmable[i]->Color() == vcl::clYellow;
    return page;
}

// ---------------------------------------------------------------------------------------------------------
// Steppers.

void DivePage::UpDownIntervalToEdit() {
    // The text may come out as "00:00" for a position of zero, and Edit64Change then empties it.
    Edit64.SetText(research::StepperTimeText(UpDownIntervallo.Position(), true));
    // A new interval makes the residual coefficient out of date. Showing a form passes through
    // here too, which is why CheckListBoxImmPersClick lowers the flag again afterwards.
    DivePageFlags().ResidualCoefficientStale = true;
    MarkDiveFormModified();
}

void DivePage::UpDownStartTimeToEdit() {
    Edit65.SetText(research::StepperTimeText(UpDownOraInizio.Position()));
    // The exit time needs both the start and the duration: this one comes as a position, the other
    // as text. Without a result Edit66 keeps what it has. UpDownTotalTimeToEdit does the same with
    // the two roles exchanged.
    if (const auto exit = research::ExitTimeText(UpDownOraInizio.Position(), Edit67.Text()))
        Edit66.SetText(*exit);
    MarkDiveFormModified();
}

void DivePage::UpDownTotalTimeToEdit() {
    Edit67.SetText(research::StepperTimeText(UpDownDurataTotale.Position()));
    if (const auto exit = research::ExitTimeText(UpDownDurataTotale.Position(), Edit65.Text()))
        Edit66.SetText(*exit);
    MarkDiveFormModified();
}

void DivePage::UpDownDepthToEdit() {
    Edit69.SetText(research::StepperTenthsText(UpDownProfondita.Position()));
    // The choices for the deep stop depend on the depth, so they are renewed together with it.
    FillDeepStopChoices();
    MarkDiveFormModified();
}

void DivePage::UpDownBottomTimeToEdit() {
    Edit70.SetText(research::StepperTimeText(UpDownTempoFondo.Position()));
    // The bottom time may not be longer than the whole dive. With a total of 00:45 and a bottom
    // time of 00:50, the edit and the stepper both go back to the total; moving only the edit
    // would let the next click go on from the refused position.
    if (research::BottomTimeExceedsTotal(Edit70.Text(), Edit67.Text())) {
        Edit70.SetText(Edit67.Text());
        UpDownTempoFondo.SetPosition(UpDownDurataTotale.Position());
    }
    MarkDiveFormModified();
}

void DivePage::UpDownAirTempToEdit() {
    Edit71.SetText(research::StepperHundredthsText(UpDownTempAria.Position()));
    MarkDiveFormModified();
}

void DivePage::UpDownWaterTempToEdit() {
    Edit72.SetText(research::StepperHundredthsText(UpDownTempAcqua.Position()));
    MarkDiveFormModified();
}

void DivePage::UpDownVentilationToEdit() {
    Edit76.SetText(research::StepperHundredthsText(UpDownVentilazione.Position()));
    MarkDiveFormModified();
}

void DivePage::FillDeepStopChoices() {
    // Without a result the old choices stay in the list. The decimal separator is passed in so
    // that the choices are written as the system writes numbers.
    if (const auto choices = research::DeepStopChoices(Edit69.Text(), vcl::DecimalSeparator())) {
        ComboBoxEdit87.Items().Clear();
        for (const std::string& choice : *choices)
            ComboBoxEdit87.Items().Add(choice);
    }
}

void DivePage::ClearYellow(vcl::TControl& control) {
    // Takes off the yellow mark only, so an edit with another colour keeps it.
    if (control.Color() == vcl::clYellow)
        control.SetColor(vcl::clWindow);
}

// This handler and the other stepper handlers ignore the button's direction: the text is built
// from the stepper's position.
void DivePage::UpDownIntervalloClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownIntervalToEdit();
}
void DivePage::UpDownOraInizioClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownStartTimeToEdit();
}
void DivePage::UpDownDurataTotaleClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownTotalTimeToEdit();
}
void DivePage::UpDownProfonditaClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownDepthToEdit();
}
void DivePage::UpDownTempAriaClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownAirTempToEdit();
}
void DivePage::UpDownTempAcquaClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownWaterTempToEdit();
}
void DivePage::UpDownVentilazioneClick(vcl::TObject*, vcl::TUDBtnType) {
    UpDownVentilationToEdit();
}

void DivePage::UpDownTempoFondoClick(vcl::TObject*, vcl::TUDBtnType) {
    // Using the stepper counts as confirming the value, so the mark goes before the new text is
    // put in. The pressure and volume handlers do the same.
    ClearYellow(Edit70);
    UpDownBottomTimeToEdit();
}

void DivePage::UpDownPressIniClick(vcl::TObject*, vcl::TUDBtnType) {
    ClearYellow(Edit73);
    Edit73.SetText(research::StepperPressureText(UpDownPressIni.Position()));
    MarkDiveFormModified();
}

void DivePage::UpDownPressFinClick(vcl::TObject*, vcl::TUDBtnType) {
    ClearYellow(Edit74);
    Edit74.SetText(research::StepperPressureText(UpDownPressFin.Position()));
    // The final pressure may not be above the initial one. Starting at 200, a final 210 goes back
    // to 200 in both the edit and the stepper, so that they stay in step.
    if (research::FinalPressureExceedsInitial(Edit74.Text(), Edit73.Text())) {
        Edit74.SetText(Edit73.Text());
        UpDownPressFin.SetPosition(UpDownPressIni.Position());
    }
    MarkDiveFormModified();
}

void DivePage::UpDownVolumeClick(vcl::TObject*, vcl::TUDBtnType) {
    ClearYellow(Edit75);
    Edit75.SetText(research::StepperVolumeText(UpDownVolume.Position()));
    MarkDiveFormModified();
    // A changed volume leaves a DL7 update pending, and the profile button is disabled along with
    // it. Edit75DblClick only confirms the volume already there and does neither.
    research::DiveForms().Dl7TankVolumePending = true;
    SpeedButtonProfile.SetEnabled(false);
}

void DivePage::Edit70DblClick(vcl::TObject*) {
    // A double click confirms the value as it stands, without moving the stepper. The text is
    // built again from the position, with the same limit against the total time.
    ClearYellow(Edit70);
    UpDownBottomTimeToEdit();
}

void DivePage::Edit73DblClick(vcl::TObject*) {
    ClearYellow(Edit73);
    Edit73.SetText(research::StepperPressureText(UpDownPressIni.Position()));
    MarkDiveFormModified();
}

void DivePage::Edit74DblClick(vcl::TObject*) {
    ClearYellow(Edit74);
    Edit74.SetText(research::StepperPressureText(UpDownPressFin.Position()));
    // The limit is applied here as well, because the initial pressure may have been lowered since
    // the final one was set.
    if (research::FinalPressureExceedsInitial(Edit74.Text(), Edit73.Text())) {
        Edit74.SetText(Edit73.Text());
        UpDownPressFin.SetPosition(UpDownPressIni.Position());
    }
    MarkDiveFormModified();
}

void DivePage::Edit75DblClick(vcl::TObject*) {
    ClearYellow(Edit75);
    Edit75.SetText(research::StepperVolumeText(UpDownVolume.Position()));
    MarkDiveFormModified();
}

void DivePage::Edit64Change(vcl::TObject*) {
    // A zero interval is shown as an empty field, not as a time.
    if (Edit64.Text() == "00:00")
        Edit64.SetText("");
}

void DivePage::Edit65Change(vcl::TObject*) {
    // The position is what counts: when the text does not do, it is written again from the
    // stepper. The change handlers for the total time, depth, bottom time, water temperature and
    // ventilation follow the same rule with their own separators.
    if (research::NeedsReshow(Edit65.Text(), UpDownOraInizio.Position(), 3, ':'))
        UpDownStartTimeToEdit();
}

void DivePage::Edit67Change(vcl::TObject*) {
    if (research::NeedsReshow(Edit67.Text(), UpDownDurataTotale.Position(), 3, ':'))
        UpDownTotalTimeToEdit();
}

void DivePage::Edit69Change(vcl::TObject*) {
    if (research::NeedsReshow(Edit69.Text(), UpDownProfondita.Position(), 4, ','))
        UpDownDepthToEdit();
}

void DivePage::Edit70Change(vcl::TObject*) {
    if (research::NeedsReshow(Edit70.Text(), UpDownTempoFondo.Position(), 3, ':'))
        UpDownBottomTimeToEdit();
}

void DivePage::Edit71Change(vcl::TObject*) {
    // The air temperature differs from the water temperature here: a text for zero is emptied and
    // not rebuilt from the stepper.
    if (research::IsZeroTemperatureText(Edit71.Text()))
        Edit71.SetText("");
}

void DivePage::Edit72Change(vcl::TObject*) {
    if (research::NeedsReshow(Edit72.Text(), UpDownTempAcqua.Position(), 3, ','))
        UpDownWaterTempToEdit();
}

void DivePage::Edit76Change(vcl::TObject*) {
    if (research::NeedsReshow(Edit76.Text(), UpDownVentilazione.Position(), 3, ','))
        UpDownVentilationToEdit();
}

void DivePage::Edit63Click(vcl::TObject*) {
    DivePageFlags().ResidualCoefficientStale = true;
}

void DivePage::ComboBoxEdit87Enter(vcl::TObject*) {
    // The list is refreshed on entry too, so the choices fit the depth shown at that moment.
    FillDeepStopChoices();
}

void DivePage::ComboBoxEdit87Change(vcl::TObject*) {
    const std::string text = ComboBoxEdit87.Text();
    // Without a maximum depth there is nothing to compare with, so the stop goes to 0, as it does
    // for an empty text or characters that do not belong in a number.
    if (Edit69.Text().empty() || text.empty() || !ValidateDecimalCommaChars(text)) {
        ComboBoxEdit87.SetText("0");
        return;
    }
    std::string depth = Edit69.Text();
    // The depth text may start with blanks, which are removed before it is turned into a number.
    while (!depth.empty() && depth.front() == ' ')
        depth.erase(0, 1);
    const double maximum = TextToDouble(depth);
    // A stop may equal the maximum depth but not go beyond it. With a maximum of 30, an entry of
    // 40 brings the message and is replaced by 30.
    if (TextToDouble(text) > maximum) {
        ShowInformation(
            Slots("La profondità della prima sosta profonda non può essere maggiore della profondità "
                  "massima.",
                  "The depth of the first deep stop cannot be greater of the maximum depth.",
                  "La profondeur du premier pallier profond ne peut pas etre supérieure à la profondeur "
                  "maximale."));
        ComboBoxEdit87.SetText(vcl::FloatToStr(maximum));
    }
    MarkDiveFormModified();
}

namespace {

// Accepts a single digit: "7" passes, while "12" and an empty text are refused. The empty text
// needs its own test, because the validator lets it through.
bool SafetyStopTextRefused(const std::string& text) {
    return text.empty() || text.size() > 1 || !ValidateIntegerOrEmpty(text);
}

}  // namespace

void DivePage::ComboBoxEdit88Change(vcl::TObject*) {
    // The refused text is replaced at once and not when the field is left, so no message is
    // needed. ComboBoxEdit89Change keeps the same rule.
    if (SafetyStopTextRefused(ComboBoxEdit88.Text())) {
        ComboBoxEdit88.SetText("0");
        return;
    }
    MarkDiveFormModified();
}

void DivePage::ComboBoxEdit89Change(vcl::TObject*) {
    if (SafetyStopTextRefused(ComboBoxEdit89.Text())) {
        ComboBoxEdit89.SetText("0");
        return;
    }
    MarkDiveFormModified();
}

// ---------------------------------------------------------------------------------------------------------
// Field editors.

void DivePage::ComposeTrimix() {
    // Both windows are needed, one to take the tank volume and one to compose the mixture. The
    // test comes before anything is changed, so the page stays as it was when either is absent.
    if (!MixtureForm || !PreferencesForm) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the mixture."));
        return;
    }
    // The volume and the mixture number are the input of the modal window, so both must be set
    // before it opens.
    PreferencesForm->ComboBoxBomb.SetText(research::TrimixTankVolumeText(Edit75.Text()));
    ProfileMainMembers& main = profile::State().Main;
    main.SelectedMixtureNumber = MixtureTrimix;
    MixtureForm->ShowModal();
    // An accepted composition hands back the mixture's name, which the save of a carried-out dive recognises to
    // pass the trimix fractions to its profile; a refused one hands back nothing.
    ComboBoxEdit77.SetText(main.MixtureDescriptionText.empty() ? std::string()
                                                               : GasMixtureTable.MixtureNames[MixtureTrimix]);
    // Copied from the shared profile state after the window has closed, so that the dive forms
    // have fractions of their own.
    research::DiveForms().TrimixOxygenFraction = main.TrimixOxygenFraction;
    research::DiveForms().TrimixHeliumFraction = main.TrimixHeliumFraction;
}

void DivePage::ChoiceBoxChange(vcl::TComboBox& box) {
    // Empty is yellow. A filled box takes the window colour, except ComboBoxEdit136, which turns
    // silver, as in Show.
    const vcl::TColor filled = &box == &ComboBoxEdit136 ? vcl::clSilver : vcl::clWindow;
    box.SetColor(box.Text().empty() ? vcl::clYellow : filled);
    MarkDiveFormModified();
}

void DivePage::ComboBoxEdit77Change(vcl::TObject*) {
    // The button for the oxygen pressure appears only for mixtures that need it, and its label
    // goes with it.
    const bool ppo2 = research::MixShowsPpo2(ComboBoxEdit77.Text());
    Label13.SetVisible(ppo2);
    SpeedButtonPPO2.SetVisible(ppo2);
    // A search within the text, so any entry containing "Trimix" opens the composition. The box
    // may come back with the table's name for the mixture, or empty after a refusal.
    if (ComboBoxEdit77.Text().find("Trimix") != std::string::npos)
        ComposeTrimix();
    MarkDiveFormModified();
    // As with the tank volume, a change of mixture leaves a DL7 update pending and disables the
    // profile button.
    research::DiveForms().Dl7InitialMixPending = true;
    SpeedButtonProfile.SetEnabled(false);
}

void DivePage::ComboBoxEdit92Change(vcl::TObject*) {
    ChoiceBoxChange(ComboBoxEdit92);
    // Choosing the rebreather shows its button and opens the window straight away. The early
    // return keeps the clearing below for the other choices.
    if (ComboBoxEdit92.Text() == "Rebreather") {
        SpeedButtonReb.Show();
        SpeedButtonRebClick(nullptr);
        return;
    }
    SpeedButtonReb.Hide();
    if (RebForm)
        ClearRebForm(*RebForm);
    // An empty entry is a change: the next store empties the dive form's rebreather description.
    research::State().Rebreather.RebreatherValues.fill(std::string());
}

void DivePage::ProblemBoxClick(int box) {
    // Boxes 1 to 11 are the personal group and 12 to 22 the equipment group. In each, the first
    // box means no problem and the last one has a free text. For box 22, first is 12 and the
    // offset is 10.
    const bool personal = box <= 11;
    const int first = personal ? 1 : 12;
    auto boxAt = [this, first](int offset) -> vcl::TCheckBox& {
        // The same step over field 47 as in Wire: box 11 is field 46 and box 12 is field 48.
        const int n = first + offset;
        return static_cast<vcl::TCheckBox&>(FieldControl(n <= 11 ? 35 + n : 36 + n));
    };
    vcl::TCheckBox& none = boxAt(0);
    vcl::TCheckBox& self = boxAt(box - first);
    auto checkNone = [this, personal] {
        if (personal)
            CheckNoProblemBox();
        else
            CheckNoEquipmentProblemBox();
    };
    if (box == first) {
        // Unticking a box runs this handler for it in turn. That ends at once, as the first box is
        // still ticked and checkNone finds it.
        if (IsChecked(self))
            for (int i = 1; i <= 10; ++i)
                boxAt(i).SetChecked(false);
    } else {
        // A real problem and "none" cannot stand together, so ticking one removes the other.
        if (IsChecked(none) && IsChecked(self))
            none.SetChecked(false);
        if (box == first + 10) {
            // When the last box was unticked, the group may now be empty, and the first box is
            // then ticked in its place.
            checkNone();
            vcl::TEdit& other = personal ? Edit107 : Edit119;
            if (IsChecked(self)) {
                other.Show();
                return;
            }
            other.Hide();
            // The text is emptied as well as hidden, because Read collects hidden edits too and
            // would store a text without its tick.
            other.SetText("");
            MarkDiveFormModified();
            return;
        }
    }
    // Unticking the first box while no other is ticked sets it again, so a group cannot be left
    // without an answer.
    checkNone();
    MarkDiveFormModified();
}

void DivePage::CheckNoProblemBox() {
    // One ticked box anywhere in the group is enough to leave it alone. The range ends at 46,
    // since field 47 is an edit and could not be cast.
    for (int field = 36; field <= 46; ++field)
        if (static_cast<vcl::TCheckBox&>(FieldControl(field)).Checked())
            return;
    CheckBox1.SetChecked(true);
    for (int field = 36; field <= 46; ++field)
        FieldControl(field).SetColor(vcl::clWhite);
}

void DivePage::CheckNoEquipmentProblemBox() {
    for (int field = 48; field <= 58; ++field)
        if (static_cast<vcl::TCheckBox&>(FieldControl(field)).Checked())
            return;
    // The counterpart for the equipment group, fields 48 to 58: its first box is CheckBox12.
    CheckBox12.SetChecked(true);
    for (int field = 48; field <= 58; ++field)
        FieldControl(field).SetColor(vcl::clWhite);
}

void DivePage::SpeedButtonCoefIniClick(vcl::TObject*) {
    SpeedButtonCoefIni.SetCaption(research::NextCoefficientLetter(SpeedButtonCoefIni.Caption()));
    // The hidden edit has to follow the button, because Read takes field 3 from the edit. Without
    // this line the new letter would show on the page and not be stored. The other coefficient
    // works the same way with Edit68.
    Edit63.SetText(SpeedButtonCoefIni.Caption());
    MarkDiveFormModified();
}

void DivePage::SpeedButtonCoefFinClick(vcl::TObject*) {
    SpeedButtonCoefFin.SetCaption(research::NextCoefficientLetter(SpeedButtonCoefFin.Caption()));
    Edit68.SetText(SpeedButtonCoefFin.Caption());
    MarkDiveFormModified();
}

void DivePage::SpeedButtonPPO2Click(vcl::TObject*) {
    SpeedButtonPPO2.SetCaption(research::NextPpo2Value(SpeedButtonPPO2.Caption()));
    // Field 18 is read from this edit, so the button's new value is copied into it.
    Edit78.SetText(SpeedButtonPPO2.Caption());
    MarkDiveFormModified();
}

void DivePage::ShowWindForceHint() {
    ComboBoxVento.SetHint(Slots(research::WindForceHint(ComboBoxVento.Text())));
}

void DivePage::ShowWaveHeightHint() {
    ComboBoxMare.SetHint(Slots(research::WaveHeightHint(ComboBoxMare.Text())));
}

void DivePage::ComboBoxEditDblClick(int index, vcl::TComboBox& box) {
    // Saves the box's present text as the default for its number, so an empty box stores an empty
    // default.
    research::SetFieldDefault(index, box.Text());
}

// ---------------------------------------------------------------------------------------------------------
// Companion buttons.

void DivePage::SpeedButtonDopClick(vcl::TObject*) {
    // SelectCurrentDiveForm uses the list's index without checking it, so the test has to come
    // first.
    if (!ItemSelected())
        return;
    ShowDopplerWindowHook()(SelectCurrentDiveForm());
}

void DivePage::SpeedButtonRebClick(vcl::TObject*) {
    if (!RebForm) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the rebreather."));
        return;
    }
    // The window asks for the selected dive, and stores its choices, through the rebreather hooks
    // installed by InstallHooks.
    RebForm->ShowModal();
}

// ---------------------------------------------------------------------------------------------------------
// Site fields.

void DivePage::Edit80Change(vcl::TObject*) {
    const std::string caption =
        Pick({"Località d'immersione|Introdurre la località d'immersione", "Dive location|Enter the dive location",
              "Localité de plongée|Insérez la localité de plongée"});
    // The hint has a short and a long part, divided by a bar. The place goes in before the bar,
    // giving "Dive location: X|Enter the dive location". Every translation must contain the bar:
    // without it, substr would be called with npos and throw.
    const std::size_t bar = caption.find('|');
    Edit80.SetHint(caption.substr(0, bar) + ": " + Edit80.Text() + caption.substr(bar));
}

void DivePage::Edit80Click(vcl::TObject*) {
    research::DiveSiteDialogHooks& dialogs = research::DiveSiteDialogs();
    const std::vector<std::string> nations =
        dialogs.LocationNations ? dialogs.LocationNations() : std::vector<std::string>();
    if (research::LocationOpensChooser(Edit80.Text(), nations)) {
        if (dialogs.ChooseLocation)
            Edit80.SetText(dialogs.ChooseLocation(Edit80.Text()));
        else
            Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the location chooser."));
    }
    MarkDiveFormModified();
    // Goes on to the dive-site dialog whether or not the place was changed, so a click on the
    // place leads through both steps.
    Edit86Click(nullptr);
}

void DivePage::Edit86Click(vcl::TObject*) {
    research::DiveSiteDialogHooks& dialogs = research::DiveSiteDialogs();
    // All three hooks are needed to open the dialog, read its outcome and tidy up. Testing them
    // first means the dialog is not hidden for a window that cannot open.
    if (!dialogs.EditStartPoint || !dialogs.TakeSiteRefusal || !dialogs.ResetSiteResult) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the dive site."));
        return;
    }
    // The dialog stands in the dialog's place while it is open.
    const bool shown = Dialog.Visible();
    if (shown)
        Dialog.Hide();
    // A reference to shared planning data, which serves as both input and result of the dialog. It
    // has to be read before ResetSiteResult is called at the end.
    DiveSiteValues& site = Planning().DiveSiteResult;
    site.Place = Edit80.Text();
    // Emptied so that what comes back was entered this time and is not left from an earlier site.
    // The place and the landmarks are handed in from the page.
    for (std::string* text : {&site.Latitude, &site.Longitude, &site.Bearing, &site.AltitudeText, &site.BarometerText})
        text->clear();
    site.Landmarks = Edit86.Text();
    // The form's own values are copied before the dialog runs, since a refused saved site empties
    // the page's fields as well.
    const std::string formPlace = Edit80.Text(), formLatitude = Edit81.Text(), formLongitude = Edit82.Text();
    // A refusal left by another caller's dialog (a planned dive's) would hold this search back and cost the form
    // its position: this dialog offers the saved sites afresh.
    dialogs.TakeSiteRefusal();
    dialogs.EditStartPoint();
    // A refused saved site empties the dialog's place and position, and the page's: what the user then typed is
    // taken, and what he left empty keeps what the form had.
    const bool refused = dialogs.TakeSiteRefusal();
    // Example: after a refusal, an empty latitude gets the form's old one back, while a typed one
    // is taken. Without a refusal an empty result is taken as it is and clears the field.
    const auto taken = [refused](const std::string& typed, const std::string& kept) {
        return refused && typed.empty() ? kept : typed;
    };
    Edit80.SetText(taken(site.Place, formPlace));
    Edit81.SetText(taken(site.Latitude, formLatitude));
    Edit82.SetText(taken(site.Longitude, formLongitude));
    ComboBoxEdit83.SetText(site.Distance);
    ComboBoxEdit84.SetText(vcl::FloatToStr(site.Altitude));
    Edit86.SetText(site.Landmarks);
    // A complete site not listed yet joins the saved sites.
    DiveSummaryTexts& current = Planning().CurrentDiveValues;
    // StoreDiveSite takes no arguments and finds the site in these shared values, so they are
    // filled from the page just before the call.
    current.SiteLocation = Edit80.Text();
    current.SiteLatitude = Edit81.Text();
    current.SiteLongitude = Edit82.Text();
    current.SiteAltitude = ComboBoxEdit84.Text();
    current.SiteLandmarks = Edit86.Text();
    if (research::GroupServices().StoreDiveSite)
        research::GroupServices().StoreDiveSite();
    else
        NoWindowInstalled("StoreDiveSite");
    // Cleared again afterwards, so that this form's site does not stay behind in the planning
    // values.
    for (std::string* text : {&current.SiteLocation, &current.SiteLatitude, &current.SiteLongitude,
                              &current.SiteAltitude, &current.SiteLandmarks})
        text->clear();
    MarkDiveFormModified();
    // The keyboard goes back to the point's name, whose entry opens nothing; should it reach a coordinate
    // edit all the same, that entry reopens no dialog.
    siteDialogReturned_ = true;
    // The focus is set after the flag above, because entering a coordinate edit reads that flag.
    Edit86.SetFocus();
    if (shown)
        Dialog.ShowAgain();
    if (refused) {
        // After a refusal the coordinates may be the user's own typing, so they go through the
        // same cleaning and range check as when their edits are left.
        Edit81Exit(nullptr);
        Edit82Exit(nullptr);
    }
    dialogs.ResetSiteResult();
}

void DivePage::Edit81Click(vcl::TObject*) {
    siteDialogReturned_ = false;
    // One mouse press can bring first the entry and then the click. The entry has already opened
    // the dialog and left this mark, so the click only removes it; a further click opens the
    // dialog again.
    if (siteDialogOnEntry_ == &Edit81) {
        siteDialogOnEntry_ = nullptr;
        return;
    }
    Edit86Click(nullptr);
}

void DivePage::Edit82Click(vcl::TObject*) {
    siteDialogReturned_ = false;
    if (siteDialogOnEntry_ == &Edit82) {
        siteDialogOnEntry_ = nullptr;
        return;
    }
    Edit86Click(nullptr);
}

void DivePage::Edit81Enter(vcl::TObject*) {
    // Reads the flag and lowers it in one step. An entry caused by the dialog giving the focus
    // back passes once without opening it again.
    if (!std::exchange(siteDialogReturned_, false)) {
        Edit86Click(nullptr);
        // Set after the dialog has closed, because Edit86Click may call Edit81Exit, which clears
        // the mark.
        siteDialogOnEntry_ = &Edit81;
    }
    // Taken after the dialog, so a refused entry falls back to the value the dialog left and not
    // to an older one.
    rememberedLatitude_ = Edit81.Text();
}

void DivePage::Edit82Enter(vcl::TObject*) {
    if (!std::exchange(siteDialogReturned_, false)) {
        Edit86Click(nullptr);
        siteDialogOnEntry_ = &Edit82;
    }
    rememberedLongitude_ = Edit82.Text();
}

void DivePage::CoordinateExit(vcl::TEdit& edit, const std::string& remembered, bool latitude) {
    // Works in three steps: clean the text, require a digit, then check the range. The cleaned
    // text is written back first, so the later steps and the user see the same value.
    edit.SetText(CleanCoordinateText(edit.Text()));
    // A text without a digit ("-", ",") is no coordinate: the remembered one comes back.
    if (edit.Text().find_first_of("0123456789") == std::string::npos) {
        edit.SetText(remembered);
    } else {
        const double degrees = TextToDouble(edit.Text());
        // The latitude flag picks the range to check. The message function takes the opposite
        // sense, true for a longitude, hence the negation below.
        if (latitude ? !research::LatitudeAccepted(degrees) : !research::LongitudeAccepted(degrees)) {
            ShowInformation(Slots(CoordinateOutOfRangeText(!latitude)));
            edit.SetText(remembered);
        }
    }
    MarkDiveFormModified();
}

void DivePage::Edit81Exit(vcl::TObject*) {
    // Both marks end when the edit is left, so the next entry or click opens the dialog as usual.
    siteDialogOnEntry_ = nullptr;
    siteDialogReturned_ = false;
    CoordinateExit(Edit81, rememberedLatitude_, true);
}

void DivePage::Edit82Exit(vcl::TObject*) {
    siteDialogOnEntry_ = nullptr;
    siteDialogReturned_ = false;
    CoordinateExit(Edit82, rememberedLongitude_, false);
}

void DivePage::ComboBoxEdit84Change(vcl::TObject*) {
    const std::string text = ComboBoxEdit84.Text();
    const std::size_t blank = text.find(' ');
    // Keeps what stands before the first blank, so a choice such as "300 m" becomes "300".
    if (blank != std::string::npos)
        ComboBoxEdit84.SetText(text.substr(0, blank));
    // Letters wait for the field to be left, where they are refused naming it; the pressure follows digits only.
    if (!research::HoldsKind(research::FieldKind::WholeNumber, ComboBoxEdit84.Text())) {
        // The form is marked even though the text is not a number yet, and the pressure keeps its
        // last value meanwhile.
        MarkDiveFormModified();
        return;
    }
    const int metres = StoredTextToInt(ComboBoxEdit84.Text(), "");
    // The pressure follows the altitude and overwrites what stood in its box, so a pressure typed
    // by hand lasts until the altitude changes.
    ComboBoxEdit85.SetText(vcl::IntToStr(research::AltitudePressureMbar(metres)));
    MarkDiveFormModified();
}

}  // namespace research
