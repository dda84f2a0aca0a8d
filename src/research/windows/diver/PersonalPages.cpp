/*
 * Drives the three personal pages of the diver dialog: builds and wires their controls, moves a
 * diver record's texts into them and reads them back, and checks what is typed as a box is left.
 * Controls are registered by name first, and field numbers, layout, dressing and many handlers
 * then reach them through those names. Fill loads a view into the boxes, handlers clean, mark and
 * refuse values while the user edits, and Read collects the result. Where a combo box covers an
 * edit, the hidden edit holds the value Read returns, so changes in the combo must be copied into
 * it. The hooks installed at the end let the record's side reach the dialog without knowing its
 * window class.
 */
#include "research/windows/diver/PersonalPages.h"

#include <algorithm>
#include <optional>

#include "common/DateCheck.h"
#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "common/XmlSafeText.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverDialogRules.h"
#include "research/diver/DiverFields.h"
#include "research/diver/Subacqueo.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/ShortenedEdit.h"
#include "vcl/StringList.h"
#include "vcl/SystemInfo.h"

using namespace common;

namespace research {

// One shared set of window hooks, built on first use and kept for the whole run. Its callers here
// test a hook before calling it, since it may not be installed.
PersonalPagesWindows& PersonalWindows() {
    static PersonalPagesWindows windows;
    return windows;
}

namespace {

// Shortcut to the shared diver state. The flags changed through it are seen by the other windows
// at once, because it returns a reference and not a copy.
research::DiverState& Diver() {
    return research::State().Diver;
}

// Counts a window opened from a page handler while it is open.
class HandlerWindow {
public:
    // Holds a reference to the caller's counter, so the counter must outlive this object. Nested
    // windows add up: a second one opened inside the first brings the depth from 1 to 2.
    explicit HandlerWindow(int& depth) : depth_(depth) { ++depth_; }
    // Counting down in the destructor keeps the depth right on an early return or an exception as
    // well.
    ~HandlerWindow() { --depth_; }
    // A copy would not count up when made but would count down when destroyed, leaving the depth
    // too low, so copying is ruled out.
    HandlerWindow(const HandlerWindow&) = delete;
    HandlerWindow& operator=(const HandlerWindow&) = delete;

private:
    int& depth_;
};

// Works on its own copy and drops blanks from the end only: "Rossi  " gives "Rossi", a text of
// blanks gives an empty one, and leading or inner blanks stay.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A null control gives false too, because dynamic_cast of a null pointer is null.
bool IsBox(const vcl::TControl* control) {
    return dynamic_cast<const vcl::TCheckBox*>(control) != nullptr;
}

// The text that stands for no date in the two end-date boxes. It is emptied on entering them and
// again on leaving them, so that it is not checked as a real date.
const char* const kUnsetDate = "00-00-0000";

// A value of another kind than its field's in the table (letters in a number, an impossible date or time) is
// refused as the field is left, with a message naming the field; the field is emptied. True when refused.
bool RefuseWrongValue(vcl::TControl& control, int field) {
    const std::optional<FieldKind> kind = KindOf(DiverTypedFields(), field);
    const std::string text = control.Text();
    // A field with no kind in the table is accepted with whatever text it has; a refusal needs
    // both a known kind and a text that does not fit it.
    if (!kind || HoldsKind(*kind, text))
        return false;
    const DiverFieldDefinition& d = DiverField(field);
    // The message quotes the text copied before the control is emptied, so the user still sees
    // what was refused. The caption is given in the three languages and Slots takes the three
    // variants.
    ShowInformation(Slots(RefusedValueText(*kind, {CaptionPart(d.It), CaptionPart(d.En), CaptionPart(d.Fr)}, text)));
    // Emptied here, but the focus is left to the caller. A caller whose control is a combo box
    // must also copy the empty text into the hidden edit behind it.
    control.SetText("");
    return true;
}

}  // namespace

PersonalPages::PersonalPages(TPagesDlgMod& dialog, vcl::TTabSheet& page1, vcl::TTabSheet& page2, vcl::TTabSheet& page3)
    : Dialog(dialog), Sheet1(page1), Sheet2(page2), Sheet3(page3) {
    // The order matters: LayOut and Wire look controls up by name and use many of the results
    // without a null test, so the names must be registered first. Handlers are attached last, so
    // filling the lists in LayOut runs none of them.
    NameControls();
    LayOut();
    Wire();
}

// Registers the controls under the names that the rest of the class composes from numbers, such as
// "Edit" + "29". A control added to the pages needs a line here, otherwise FindControl returns
// null for it, and the loops that use the result directly would dereference that null.
void PersonalPages::NameControls() {
    const std::pair<vcl::TControl*, const char*> controls[] = {
        {&Edit0, "Edit0"},
        {&Edit1, "Edit1"},
        {&Edit2, "Edit2"},
        {&Edit3, "Edit3"},
        {&Edit4, "Edit4"},
        {&Edit5, "Edit5"},
        {&Edit6, "Edit6"},
        {&Edit7, "Edit7"},
        {&Edit8, "Edit8"},
        {&Edit9, "Edit9"},
        {&Edit10, "Edit10"},
        {&Edit11, "Edit11"},
        {&Edit12, "Edit12"},
        {&Edit13, "Edit13"},
        {&Edit14, "Edit14"},
        {&Edit15, "Edit15"},
        {&Edit16, "Edit16"},
        {&Edit17, "Edit17"},
        {&Edit18, "Edit18"},
        {&Edit19, "Edit19"},
        {&Edit20, "Edit20"},
        {&ComboBoxEdit3, "ComboBoxEdit3"},
        {&ComboBoxEdit5, "ComboBoxEdit5"},
        {&ComboBoxEdit11, "ComboBoxEdit11"},
        {&ComboBoxEdit15, "ComboBoxEdit15"},
        {&ComboBoxEdit16, "ComboBoxEdit16"},
        {&ComboBoxEdit17, "ComboBoxEdit17"},
        {&ComboBoxEdit19, "ComboBoxEdit19"},
        {&ComboBoxEdit20, "ComboBoxEdit20"},
        {&LabelPrivacy1, "LabelPrivacy1"},
        {&LabelInformazioniPersonali, "LabelInformazioniPersonali"},
        {&LabelEdit0, "LabelEdit0"},
        {&LabelEdit1, "LabelEdit1"},
        {&LabelEdit2, "LabelEdit2"},
        {&LabelEdit3, "LabelEdit3"},
        {&LabelEdit4a, "LabelEdit4a"},
        {&LabelEdit4b, "LabelEdit4b"},
        {&LabelEdit5a, "LabelEdit5a"},
        {&LabelEdit5b, "LabelEdit5b"},
        {&LabelEdit6a, "LabelEdit6a"},
        {&LabelEdit6b, "LabelEdit6b"},
        {&LabelEdit7a, "LabelEdit7a"},
        {&LabelEdit7b, "LabelEdit7b"},
        {&LabelEdit8a, "LabelEdit8a"},
        {&LabelEdit8b, "LabelEdit8b"},
        {&LabelEdit9a, "LabelEdit9a"},
        {&LabelEdit9b, "LabelEdit9b"},
        {&LabelEdit10a, "LabelEdit10a"},
        {&LabelEdit10b, "LabelEdit10b"},
        {&LabelEdit11a, "LabelEdit11a"},
        {&LabelEdit11b, "LabelEdit11b"},
        {&LabelEdit12a, "LabelEdit12a"},
        {&LabelEdit12b, "LabelEdit12b"},
        {&LabelEdit13a, "LabelEdit13a"},
        {&LabelEdit13b, "LabelEdit13b"},
        {&LabelEdit14a, "LabelEdit14a"},
        {&LabelEdit14b, "LabelEdit14b"},
        {&LabelEdit15a, "LabelEdit15a"},
        {&LabelEdit15b, "LabelEdit15b"},
        {&LabelEdit16a, "LabelEdit16a"},
        {&LabelEdit16b, "LabelEdit16b"},
        {&LabelEdit17a, "LabelEdit17a"},
        {&LabelEdit17b, "LabelEdit17b"},
        {&LabelEdit18a, "LabelEdit18a"},
        {&LabelEdit18b, "LabelEdit18b"},
        {&LabelEsperienze2, "LabelEsperienze2"},
        {&LabelEdit19a, "LabelEdit19a"},
        {&LabelEdit20a, "LabelEdit20a"},
        {&SpeedButtonPassword, "SpeedButtonPassword"},
        {&SpeedButtonDiving, "SpeedButtonDiving"},
        {&SpeedButtonvCard, "SpeedButtonvCard"},
        {&Edit21, "Edit21"},
        {&Edit22, "Edit22"},
        {&Edit23, "Edit23"},
        {&Edit24, "Edit24"},
        {&Edit25, "Edit25"},
        {&Edit26, "Edit26"},
        {&Edit27, "Edit27"},
        {&Edit28, "Edit28"},
        {&CheckBox26b, "CheckBox26b"},
        {&CheckBox27b, "CheckBox27b"},
        {&CheckBox28b, "CheckBox28b"},
        {&LabelPrivacy2, "LabelPrivacy2"},
        {&LabelEsperienze, "LabelEsperienze"},
        {&LabelHaiFattoPelagor, "LabelHaiFattoPelagor"},
        {&LabelQuandoSeiUscito, "LabelQuandoSeiUscito"},
        {&LabelOra1, "LabelOra1"},
        {&LabelSeiAndato, "LabelSeiAndato"},
        {&LabelQuandoFinita, "LabelQuandoFinita"},
        {&LabelOra2, "LabelOra2"},
        {&LabelQuantoSeiRimasto, "LabelQuantoSeiRimasto"},
        {&LabelOre, "LabelOre"},
        {&LabelCheTipo, "LabelCheTipo"},
        {&CheckBox29a, "CheckBox29a"},
        {&CheckBox29b, "CheckBox29b"},
        {&CheckBox30a, "CheckBox30a"},
        {&CheckBox30b, "CheckBox30b"},
        {&CheckBox31a, "CheckBox31a"},
        {&CheckBox31b, "CheckBox31b"},
        {&CheckBox32a, "CheckBox32a"},
        {&CheckBox32b, "CheckBox32b"},
        {&CheckBox33a, "CheckBox33a"},
        {&CheckBox33b, "CheckBox33b"},
        {&CheckBox34a, "CheckBox34a"},
        {&CheckBox34b, "CheckBox34b"},
        {&CheckBox35a, "CheckBox35a"},
        {&CheckBox35b, "CheckBox35b"},
        {&CheckBox36a, "CheckBox36a"},
        {&CheckBox36b, "CheckBox36b"},
        {&CheckBox37a, "CheckBox37a"},
        {&CheckBox37b, "CheckBox37b"},
        {&CheckBox38a, "CheckBox38a"},
        {&CheckBox38b, "CheckBox38b"},
        {&CheckBox39a, "CheckBox39a"},
        {&CheckBox39b, "CheckBox39b"},
        {&CheckBox40a, "CheckBox40a"},
        {&CheckBox40b, "CheckBox40b"},
        {&CheckBox41a, "CheckBox41a"},
        {&CheckBox41b, "CheckBox41b"},
        {&CheckBox42a, "CheckBox42a"},
        {&CheckBox42b, "CheckBox42b"},
        {&CheckBox43a, "CheckBox43a"},
        {&CheckBox43b, "CheckBox43b"},
        {&CheckBox44a, "CheckBox44a"},
        {&CheckBox44b, "CheckBox44b"},
        {&CheckBox45a, "CheckBox45a"},
        {&CheckBox45b, "CheckBox45b"},
        {&CheckBox46a, "CheckBox46a"},
        {&CheckBox46b, "CheckBox46b"},
        {&CheckBox47a, "CheckBox47a"},
        {&CheckBox47b, "CheckBox47b"},
        {&Edit29, "Edit29"},
        {&Edit30, "Edit30"},
        {&Edit31, "Edit31"},
        {&Edit32, "Edit32"},
        {&Edit33, "Edit33"},
        {&Edit34, "Edit34"},
        {&Edit35, "Edit35"},
        {&Edit36, "Edit36"},
        {&Edit37, "Edit37"},
        {&Edit38, "Edit38"},
        {&Edit39, "Edit39"},
        {&Edit40, "Edit40"},
        {&Edit41, "Edit41"},
        {&Edit42, "Edit42"},
        {&Edit43, "Edit43"},
        {&Edit44, "Edit44"},
        {&Edit45, "Edit45"},
        {&Edit46, "Edit46"},
        {&Edit47, "Edit47"},
        {&Edit48, "Edit48"},
        {&Edit49, "Edit49"},
        {&Edit50, "Edit50"},
        {&Edit51, "Edit51"},
        {&Edit52, "Edit52"},
        {&Edit53, "Edit53"},
        {&Edit54, "Edit54"},
        {&Edit55, "Edit55"},
        {&Edit56, "Edit56"},
        {&Edit57, "Edit57"},
        {&Edit58, "Edit58"},
        {&Edit59, "Edit59"},
        {&Edit60, "Edit60"},
        {&Edit61, "Edit61"},
        {&Edit62, "Edit62"},
        {&CheckBox48, "CheckBox48"},
        {&CheckBox49, "CheckBox49"},
        {&CheckBox50, "CheckBox50"},
        {&CheckBox51, "CheckBox51"},
        {&CheckBox52, "CheckBox52"},
        {&CheckBox53, "CheckBox53"},
        {&CheckBox54, "CheckBox54"},
        {&CheckBox55, "CheckBox55"},
        {&CheckBox56, "CheckBox56"},
        {&CheckBox57, "CheckBox57"},
        {&CheckBox58, "CheckBox58"},
        {&CheckBox59, "CheckBox59"},
        {&CheckBox60, "CheckBox60"},
        {&CheckBox61, "CheckBox61"},
        {&CheckBox62, "CheckBox62"},
        {&LabelPrivacy3, "LabelPrivacy3"},
        {&LabelCondizioniMediche, "LabelCondizioniMediche"},
        {&LabelFarmaci, "LabelFarmaci"},
        {&LabelPassato, "LabelPassato"},
        {&LabelPresente, "LabelPresente"},
        {&LabelData2, "LabelData2"},
        {&LabelSegnalaFarmaci, "LabelSegnalaFarmaci"},
        {&LabelNomeFarmaco, "LabelNomeFarmaco"},
        {&LabelEdit29, "LabelEdit29"},
        {&LabelEdit30, "LabelEdit30"},
        {&LabelEdit31, "LabelEdit31"},
        {&LabelEdit32, "LabelEdit32"},
        {&LabelEdit33, "LabelEdit33"},
        {&LabelEdit34, "LabelEdit34"},
        {&LabelEdit35, "LabelEdit35"},
        {&LabelEdit36, "LabelEdit36"},
        {&LabelEdit37, "LabelEdit37"},
        {&LabelEdit38, "LabelEdit38"},
        {&LabelEdit39, "LabelEdit39"},
        {&LabelEdit40, "LabelEdit40"},
        {&LabelEdit41, "LabelEdit41"},
        {&LabelEdit42, "LabelEdit42"},
        {&LabelEdit43, "LabelEdit43"},
        {&LabelEdit44, "LabelEdit44"},
        {&LabelEdit45, "LabelEdit45"},
        {&LabelEdit46, "LabelEdit46"},
        {&LabelEdit47, "LabelEdit47"},
    };
    for (const auto& [control, name] : controls) {
        control->SetName(name);
        // The map holds plain pointers to members of this object, so they are valid only while the
        // object lives at the same address. Should a name occur twice, the later control would
        // replace the earlier one.
        byName_[name] = control;
    }
}

// Gives null for an unknown name. Callers that build names from lists of this page's controls rely
// on a hit, while Dress, which gets its names from outside, tests the result.
vcl::TControl* PersonalPages::FindControl(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Translates a field number of the diver record into the control that holds it. Up to 25 the
// numbers agree. From 26 to 31 box and edit alternate: 26 is CheckBox26b, 27 is Edit26, 28 is
// CheckBox27b, 29 is Edit27, 30 is CheckBox28b and 31 is Edit28. From there on a field number and
// its edit's number differ, so the two must not be exchanged.
vcl::TControl* PersonalPages::FieldControl(int field) const {
    std::string name;
    if (field >= 0 && field <= 25)
        name = "Edit" + std::to_string(field);
    else if (field >= 26 && field <= 31)
        name = field % 2 == 0 ? "CheckBox" + std::to_string(26 + (field - 26) / 2) + "b"
                              : "Edit" + std::to_string(26 + (field - 27) / 2);
    else if (field >= 32 && field <= 88) {
        // Three fields make up a condition row: box a, box b, then the edit. Field 40 gives row 29
        // + 8 / 3 = 31 and part 8 % 3 = 2, so it is Edit31; the last one, 88, is Edit47.
        const int row = 29 + (field - 32) / 3;
        const int part = (field - 32) % 3;
        name = part == 2 ? "Edit" + std::to_string(row) : "CheckBox" + std::to_string(row) + (part == 0 ? "a" : "b");
    } else if (field >= 89 && field <= 118) {
        // Two fields make up a medication row: the box, then its edit. Field 100 gives row 48 + 11
        // / 2 = 53 with remainder 1, so it is Edit53; the last one, 118, is Edit62.
        const int row = 48 + (field - 89) / 2;
        name = ((field - 89) % 2 == 0 ? "CheckBox" : "Edit") + std::to_string(row);
    }
    // Negative numbers and those above 118 match no range and give null. Fields from 119 up have
    // no control on these pages; Fill and Read keep them in divingCentre_.
    return name.empty() ? nullptr : FindControl(name);
}

// Moves the second half of a split caption up against the end of the first. It measures the
// captions as they stand, so it has to run after they are set, and again when another language
// changes them.
void PersonalPages::JoinSplitCaptions() {
    for (int n = 4; n <= 18; ++n) {
        auto* first = dynamic_cast<vcl::TLabel*>(FindControl("LabelEdit" + std::to_string(n) + "a"));
        auto* second = dynamic_cast<vcl::TLabel*>(FindControl("LabelEdit" + std::to_string(n) + "b"));
        if (!first || !second)
            continue;
        const std::string head = first->Caption();
        const std::string tail = second->Caption();
        // With one half empty there is nothing to join, and both labels keep their present
        // positions.
        if (head.empty() || tail.empty())
            continue;
        // One blank between the halves, unless one of them already has it at the joint: the first half is
        // measured with it, then shows its own text again.
        const bool blank = head.back() != ' ' && tail.front() != ' ';
        // With automatic sizing the label's width follows its text, which is what makes the
        // measurement below mean anything; LayOut had given the label a fixed 170.
        first->SetAutoSize(true);
        first->SetCaption(blank ? head + " " : head);
        const int width = first->Width();
        first->SetCaption(head);
        // A first half at 8 that measures 55 with its blank puts the second half at 63.
        second->SetLeft(first->Left() + width);
    }
}

// Places the controls at fixed coordinates, fills the fixed lists and hides what is shown only on
// demand. It expects NameControls to have run.
void PersonalPages::LayOut() {
    // Page 1: two columns of caption and field.
    const int rowHeight = 22;
    for (int n = 0; n <= 20; ++n) {
        // Fields 0 to 10 fill the left column and 11 to 20 the right one. Number 13 gets column 1
        // and row 2, so x is 398 and y is 84, and its edit stands at 574.
        const int column = n <= 10 ? 0 : 1;
        const int row = n <= 10 ? n : n - 11;
        const int x = 8 + column * 390;
        const int y = 40 + row * rowHeight;
        vcl::TControl* label = n <= 3 ? FindControl("LabelEdit" + std::to_string(n))
                                      : (n <= 18 ? FindControl("LabelEdit" + std::to_string(n) + "a")
                                                 : FindControl("LabelEdit" + std::to_string(n) + "a"));
        if (label)
            label->SetBounds(x, y + 3, 170, 13);
        // Captions 4 to 18 come in two halves. The second starts 100 to the right of the first and
        // inside its width of 170, a provisional place until JoinSplitCaptions measures the texts.
        if (n >= 4 && n <= 18)
            if (vcl::TControl* second = FindControl("LabelEdit" + std::to_string(n) + "b"))
                second->SetBounds(x + 100, y + 3, 70, 13);
        vcl::TControl* edit = FindControl("Edit" + std::to_string(n));
        edit->SetBounds(x + 176, y, 200, 21);
        // A combo box takes exactly the place of its edit, and the edit is hidden but not dropped:
        // it remains the control that FieldControl returns, so Read takes the value from it.
        if (vcl::TControl* box = FindControl("ComboBoxEdit" + std::to_string(n))) {
            box->SetBounds(x + 176, y, 200, 21);
            edit->Hide();
        }
    }
    // A long surname or first name shows shortened in its middle, and whole while it is typed.
    vcl::ShortenLongText(Edit6);
    vcl::ShortenLongText(Edit7);
    // The card number's two captions are designed ones, the same in every language.
    LabelEdit4a.SetCaption("KEL ID");
    LabelEdit4b.SetCaption("CARD N°");
    // The certification caption is the longest: on the last row of its column, it wraps downwards beside its box.
    LabelEdit20a.SetWordWrap(true);
    LabelInformazioniPersonali.SetBounds(8, 12, 300, 16);
    LabelEsperienze2.SetBounds(398, 12, 300, 16);
    LabelPrivacy1.SetBounds(8, 300, 400, 16);
    // This notice appears when HidePersonalDataForPrivacy restricts the pages of a diver already
    // on record; the same goes for the notices of pages 2 and 3.
    LabelPrivacy1.Hide();
    SpeedButtonPassword.SetBounds(8, 330, 140, 25);
    SpeedButtonDiving.SetBounds(156, 330, 140, 25);
    SpeedButtonvCard.SetBounds(304, 330, 140, 25);
    // Hidden at first; the SetPasswordButtonVisible hook can show this button later.
    SpeedButtonPassword.Hide();
    SpeedButtonvCard.Hide();
    ComboBoxEdit15.Items().Add("M");
    ComboBoxEdit15.Items().Add("F");
    for (int h = 100; h <= 210; ++h)
        ComboBoxEdit16.Items().Add(std::to_string(h));
    // The empty first entry lets the user take a choice back. Picking it leaves Edit17 empty and
    // the box yellow. The list for field 19 has one too, the list for field 16 does not.
    ComboBoxEdit17.Items().Add("");
    for (int kg = 20; kg <= 180; ++kg)
        ComboBoxEdit17.Items().Add(std::to_string(kg));
    ComboBoxEdit19.Items().Add("");
    for (int year = 1960; year <= 2020; ++year)
        ComboBoxEdit19.Items().Add(std::to_string(year));
    for (const char* model : research::DiveComputerModels())
        ComboBoxEdit3.Items().Add(model);

    // Page 2.
    LabelPrivacy2.SetBounds(8, 300, 400, 16);
    LabelPrivacy2.Hide();
    vcl::TLabel* labels2[] = {&LabelEsperienze, &LabelHaiFattoPelagor,  &LabelQuandoSeiUscito,
                              &LabelOra1,       &LabelSeiAndato,        &LabelQuandoFinita,
                              &LabelOra2,       &LabelQuantoSeiRimasto, &LabelOre,
                              &LabelCheTipo};
    // The captions stand 22 apart in the order of the array, so a caption's index is also its row.
    // editRows below depends on that order.
    for (int i = 0; i < 10; ++i)
        labels2[i]->SetBounds(8, 12 + i * 22, 380, 13);
    // The two questions span the page; each edit stands on the row of its own caption.
    LabelHaiFattoPelagor.SetWidth(560);
    LabelSeiAndato.SetWidth(560);
    vcl::TEdit* edits2[] = {&Edit21, &Edit22, &Edit23, &Edit24, &Edit25};
    // Rows of the captions the five edits belong to, as indexes into labels2. Edit21 goes with
    // LabelQuandoSeiUscito at index 2: the caption's y is 56 and the edit's is 54. If a caption is
    // moved within labels2, these numbers must follow.
    const int editRows[] = {2, 3, 5, 6, 7};
    for (int i = 0; i < 5; ++i)
        edits2[i]->SetBounds(400, 10 + editRows[i] * 22, 120, 21);
    // The unit of the time at altitude stands beside its edit, not on a row of its own.
    LabelOre.SetBounds(Edit25.Left() + Edit25.Width() + 6, 12 + editRows[4] * 22, 120, 13);
    vcl::TCheckBox* boxes2[] = {&CheckBox26b, &CheckBox27b, &CheckBox28b};
    vcl::TEdit* altitudes[] = {&Edit26, &Edit27, &Edit28};
    for (int i = 0; i < 3; ++i) {
        boxes2[i]->SetBounds(8, 250 + i * 24, 380, 17);
        altitudes[i]->SetBounds(400, 248 + i * 24, 80, 21);
        // An altitude edit appears only with its ticked box; CheckBoxWithFieldClick and
        // SetCompanionsVisible switch it.
        altitudes[i]->Hide();
    }

    // Page 3: nineteen conditions (past, present, onset) beside fifteen medications (box, name).
    LabelCondizioniMediche.SetBounds(8, 4, 200, 13);
    // The column heads sit over their boxes with room for the longest of the three languages' words ("Presente").
    LabelPassato.SetBounds(186, 4, 42, 13);
    LabelPresente.SetBounds(228, 4, 48, 13);
    LabelData2.SetBounds(278, 4, 100, 13);
    LabelFarmaci.SetBounds(400, 4, 200, 13);
    LabelSegnalaFarmaci.SetBounds(400, 18, 200, 13);
    LabelNomeFarmaco.SetBounds(600, 4, 150, 13);
    LabelPrivacy3.SetBounds(8, 460, 400, 16);
    LabelPrivacy3.Hide();
    // The widths fit together across a row: the caption ends at 186, the two boxes start at 196
    // and 236, and the edit runs from 270 to 380, leaving 20 before the medications at 400. Row 47
    // comes at y 418, above the privacy notice at 460.
    for (int row = 29; row <= 47; ++row) {
        const int y = 22 + (row - 29) * 22;
        const std::string n = std::to_string(row);
        FindControl("LabelEdit" + n)->SetBounds(8, y + 3, 178, 13);
        FindControl("CheckBox" + n + "a")->SetBounds(196, y + 2, 17, 17);
        FindControl("CheckBox" + n + "b")->SetBounds(236, y + 2, 17, 17);
        FindControl("Edit" + n)->SetBounds(270, y, 110, 21);
        FindControl("Edit" + n)->Hide();
    }
    // The rows are 24 apart here, not 22, and start lower to leave room for the second heading
    // line; row 62 comes at y 376.
    for (int row = 48; row <= 62; ++row) {
        const int y = 40 + (row - 48) * 24;
        const std::string n = std::to_string(row);
        FindControl("CheckBox" + n)->SetBounds(400, y + 2, 190, 17);
        FindControl("Edit" + n)->SetBounds(600, y, 180, 21);
        FindControl("Edit" + n)->Hide();
    }
}

// Attaches the handlers to the events. The lambdas keep a bare pointer to this object, so it must
// live as long as the controls can raise events, which holds because the controls are its own
// members.
void PersonalPages::Wire() {
    using vcl::TObject;
    Edit6.OnEnter = [this](TObject* s) { Edit6Enter(s); };
    Edit6.OnExit = [this](TObject* s) { Edit6Exit(s); };
    Edit7.OnExit = [this](TObject* s) { Edit7Exit(s); };
    Edit4.OnChange = [this](TObject* s) { Edit4Change(s); };
    Edit12.OnChange = [this](TObject* s) { Edit12Change(s); };
    Edit13.OnChange = [this](TObject* s) { Edit13Change(s); };
    Edit18.OnChange = [this](TObject* s) { Edit18Change(s); };
    // Six contact fields share one exit handler that merely notes a change for the contact card.
    // Edit6, Edit7 and ComboBoxEdit11 note it too, in exit handlers that have other work as well.
    for (vcl::TEdit* e : {&Edit8, &Edit9, &Edit10, &Edit12, &Edit13, &Edit18})
        e->OnExit = [this](TObject* s) { ContactFieldExit(s); };
    // These three share a handler that finds its edit through the sender and also colours it,
    // unlike Edit12, Edit13 and Edit18, whose own handlers clean the text without colouring.
    for (vcl::TEdit* e : {&Edit8, &Edit9, &Edit10})
        e->OnChange = [this](TObject* s) { AddressFieldChange(s); };
    SpeedButtonPassword.OnClick = [this](TObject* s) { SpeedButtonPasswordClick(s); };
    SpeedButtonDiving.OnClick = [this](TObject* s) { SpeedButtonDivingClick(s); };
    SpeedButtonvCard.OnClick = [this](TObject* s) { SpeedButtonvCardClick(s); };
    ComboBoxEdit3.OnChange = [this](TObject* s) { ComboBoxEdit3Change(s); };
    ComboBoxEdit3.OnExit = [this](TObject* s) { ComboBoxEdit3Exit(s); };
    ComboBoxEdit5.OnChange = [this](TObject* s) { ComboBoxEdit5Change(s); };
    ComboBoxEdit5.OnExit = [this](TObject* s) { ComboBoxEdit5Exit(s); };
    ComboBoxEdit11.OnChange = [this](TObject* s) { ComboBoxEdit11Change(s); };
    ComboBoxEdit11.OnExit = [this](TObject* s) { ComboBoxEdit11Exit(s); };
    ComboBoxEdit15.OnChange = [this](TObject* s) { ComboBoxEdit15Change(s); };
    ComboBoxEdit15.OnExit = [this](TObject* s) { ComboBoxEdit15Exit(s); };
    ComboBoxEdit16.OnChange = [this](TObject* s) { ComboBoxEdit16Change(s); };
    ComboBoxEdit16.OnExit = [this](TObject* s) { ComboBoxEdit16Exit(s); };
    ComboBoxEdit17.OnChange = [this](TObject* s) { ComboBoxEdit17Change(s); };
    ComboBoxEdit17.OnExit = [this](TObject* s) { ComboBoxEdit17Exit(s); };
    ComboBoxEdit19.OnChange = [this](TObject* s) { ComboBoxEdit19Change(s); };
    ComboBoxEdit19.OnExit = [this](TObject* s) { ComboBoxEdit19Exit(s); };
    ComboBoxEdit20.OnChange = [this](TObject* s) { ComboBoxEdit20Change(s); };
    ComboBoxEdit20.OnExit = [this](TObject* s) { ComboBoxEdit20Exit(s); };
    Edit14.OnEnter = [this](TObject* s) { Edit14Enter(s); };
    Edit14.OnClick = [this](TObject* s) { Edit14Click(s); };
    Edit14.OnExit = [this](TObject* s) { Edit14Exit(s); };

    for (vcl::TCheckBox* b : {&CheckBox26b, &CheckBox27b, &CheckBox28b})
        b->OnClick = [this](TObject* s) { CheckBoxWithFieldClick(s); };
    // Only the a box of a condition row opens the row's edit. The b boxes go to other handlers
    // below, which keep CheckBox29b and the b boxes of rows 30 to 47 from being ticked together.
    for (int row = 29; row <= 47; ++row)
        FindControl("CheckBox" + std::to_string(row) + "a")->OnClick = [this](TObject* s) {
            CheckBoxWithFieldClick(s);
        };
    for (int row = 48; row <= 62; ++row)
        FindControl("CheckBox" + std::to_string(row))->OnClick = [this](TObject* s) { CheckBoxWithFieldClick(s); };
    CheckBox29b.OnClick = [this](TObject* s) { CheckBox29bClick(s); };
    for (int row = 30; row <= 47; ++row)
        FindControl("CheckBox" + std::to_string(row) + "b")->OnClick = [this](TObject* s) { PresentConditionClick(s); };
    Edit21.OnEnter = [this](TObject* s) { Edit21Enter(s); };
    Edit23.OnEnter = [this](TObject* s) { Edit23Enter(s); };
    Edit21.OnClick = [this](TObject* s) { Edit21Click(s); };
    Edit22.OnClick = [this](TObject* s) { Edit22Click(s); };
    Edit23.OnClick = [this](TObject* s) { Edit23Click(s); };
    Edit24.OnClick = [this](TObject* s) { Edit24Click(s); };
    Edit21.OnExit = [this](TObject* s) { Edit21Exit(s); };
    Edit23.OnExit = [this](TObject* s) { Edit23Exit(s); };
    // For Edit22 and Edit24 the edit's number is also its field number, which lets the handler
    // pass it straight to the check.
    Edit22.OnExit = [this](TObject* s) { TimeExit(Edit22, 22); };
    Edit24.OnExit = [this](TObject* s) { TimeExit(Edit24, 24); };
    Edit25.OnExit = [this](TObject* s) { Edit25Exit(s); };
    Edit27.OnExit = [this](TObject* s) { AltitudeExit(s); };
    Edit28.OnExit = [this](TObject* s) { AltitudeExit(s); };
}

// Puts the user back into a box whose value was refused, or on to the next one. Focus is asked
// only for a box that can take input in a visible dialog; in the VCL, focusing a disabled or
// invisible window is an error.
void PersonalPages::Refocus(vcl::TEdit& edit) {
    if (edit.Enabled() && edit.Visible() && !edit.ReadOnly() && Dialog.Visible())
        edit.SetFocus();
}

// ---- Privacy-restricted view, identity lock, personal password ----

void PersonalPages::HidePersonalDataForPrivacy() {
    // A diver with a personal password keeps the full view: nothing below is hidden, and the
    // identity boxes are not touched either.
    if (Diver().CurrentDiverHasPassword)
        return;
    // Two cases follow. While a new diver is registered, the surname, first name and birth date
    // stay visible with their captions so that they can be typed. For a diver on record these go
    // too, and the three privacy notices take their place.
    const bool registering = research::SessionWindow().NewDiverEntry;
    if (!registering) {
        LabelPrivacy1.Show();
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{&LabelInformazioniPersonali, &LabelEdit0,
                                                                      &LabelEdit1, &LabelEdit2, &Edit6, &Edit7, &Edit14,
                                                                      &LabelEsperienze2, &LabelEdit19a, &LabelEdit20a})
            c->Hide();
        for (int n = 4; n <= 18; ++n) {
            FindControl("LabelEdit" + std::to_string(n) + "a")->Hide();
            FindControl("LabelEdit" + std::to_string(n) + "b")->Hide();
        }
        for (vcl::TLabel* l :
             {&LabelEsperienze, &LabelHaiFattoPelagor, &LabelQuandoSeiUscito, &LabelOra1, &LabelSeiAndato,
              &LabelQuandoFinita, &LabelOra2, &LabelQuantoSeiRimasto, &LabelOre, &LabelCheTipo, &LabelCondizioniMediche,
              &LabelFarmaci, &LabelPassato, &LabelPresente, &LabelData2, &LabelSegnalaFarmaci, &LabelNomeFarmaco})
            l->Hide();
        for (int n = 29; n <= 47; ++n)
            FindControl("LabelEdit" + std::to_string(n))->Hide();
        // The dive computer's caption stays visible for a diver on record, together with its combo
        // box, which is shown further down. While registering, both are hidden.
        LabelEdit3.Show();
        LabelPrivacy2.Show();
        LabelPrivacy3.Show();
    } else {
        LabelEdit3.Hide();
    }
    // Common to both cases. Controls are hidden and not emptied, so Read still returns their
    // values. Both the edit and the combo box of a pair are listed; ComboBoxEdit3 is left out
    // because its visibility depends on the case.
    for (const char* name :
         {"Edit0",  "Edit1",          "Edit2",  "Edit3",          "Edit4",          "Edit5",          "ComboBoxEdit5",
          "Edit8",  "Edit9",          "Edit10", "Edit11",         "ComboBoxEdit11", "Edit12",         "Edit13",
          "Edit15", "ComboBoxEdit15", "Edit16", "ComboBoxEdit16", "Edit17",         "ComboBoxEdit17", "Edit18",
          "Edit19", "ComboBoxEdit19", "Edit20", "ComboBoxEdit20"})
        FindControl(name)->Hide();
    for (int n = 21; n <= 28; ++n)
        FindControl("Edit" + std::to_string(n))->Hide();
    for (vcl::TCheckBox* b : {&CheckBox26b, &CheckBox27b, &CheckBox28b})
        b->Hide();
    // Boxes and edits are hidden by separate loops because rows 29 to 47 have an a and a b box,
    // while rows 48 to 62 have one box without a letter.
    for (int n = 29; n <= 47; ++n) {
        FindControl("CheckBox" + std::to_string(n) + "a")->Hide();
        FindControl("CheckBox" + std::to_string(n) + "b")->Hide();
    }
    for (int n = 29; n <= 62; ++n)
        FindControl("Edit" + std::to_string(n))->Hide();
    for (int n = 48; n <= 62; ++n)
        FindControl("CheckBox" + std::to_string(n))->Hide();
    ComboBoxEdit3.SetVisible(!registering);
    // Comes last so that the identity boxes are enabled or disabled according to the current
    // state, whichever case ran.
    UnlockIdentityEdits();
}

void PersonalPages::UnlockIdentityEdits() {
    // Both conditions are needed to lock: a read-only record that is not yet validated stays
    // enabled. Edit6 can speak for the three boxes because Fill gives them the same read-only
    // flag.
    const bool locked = Edit6.ReadOnly() && Diver().CurrentDiverValidated;
    for (vcl::TEdit* e : {&Edit6, &Edit7, &Edit14})
        e->SetEnabled(!locked);
}

// Asks twice before going on, the second time with the warning about a forgotten password. One
// refusal ends it with nothing changed. The password window opens only if the diver meets the
// condition below; otherwise a message explains what is needed first.
void PersonalPages::SpeedButtonPasswordClick(vcl::TObject*) {
    if (!AskQuestion(Pick(
            {"Sei sicuro di voler impostare una password personale?\n\nDovrai digitare la password ogni volta che "
             "vorrai visualizzare o modificare i tuoi dati.\n\nLe tue condizioni mediche riservate rimarranno "
             "memorizzate nel computer locale.",
             "Are you sure that you want to set up a personal password?\n\nYou'll digit the password in order to "
             "open and modify your session.\n\nYour medical data reserved will be memorized in the Pc.",
             "Etes-vous certain de vouloir élaborer un mot de passe?\n\nVous devrez ensuite insérer le mot de passe à "
             "chaque fois que vous voudrez visualiser ou modifier vos données.\n\nVos conditions médicales réservées "
             "resteront mémorisées dans l’ordinateur."})))
        return;
    if (!AskQuestion(Pick(
            {"Se si dimentica la password occorrerà reinserire tutti i dati, si consiglia di trascriverla e "
             "conservarla in luogo sicuro.\n\nVuoi comunque impostare la password?",
             "If the password is forgotten will be necessary to insert all the data, conserve it and don't "
             "foget.\n\nDo you want set up the password?",
             "Si vous oubliez le mot de passe il faudra réinsérer toutes les données. Il est conseillé de la copier "
             "et de la conserver en lieu sur.\n\nVoulez-vous tout de meme créer un mot de passe?"})))
        return;
    research::Subacqueo diver;
    // An empty value and "0" both count as no validated day form; any other text counts as
    // validated. A dive already made is required as well, so one condition alone leads to the
    // explanation below.
    const bool validatedDayForms = !diver.DataBlock[7].empty() && diver.DataBlock[7] != "0";
    if (diver.HasDoneDives && validatedDayForms) {
        // The password window reads this flag to decide between choosing and entering, so it is
        // set before the window opens. It is cleared only after StorePassword, and must be
        // cleared, or the next use of the window would still be in choose mode.
        Diver().ChoosePasswordMode = true;
        {
            // The inner block ends the count as soon as the window is closed, before the password
            // is stored and the page reloaded.
            HandlerWindow open(HandlerWindowDepth);
            if (research::DiverPages().ShowPasswordDialog)
                research::DiverPages().ShowPasswordDialog();
            else
                NoWindowInstalled("TPasswordDlgPersonal.ShowModal");
        }
        diver.StorePassword();
        Diver().ChoosePasswordMode = false;
        // The dialog became the active window again when the password window closed, and its activation moved
        // to the dive page while the choice still held the pages empty: the page is loaded now.
        if (Dialog.ActivePageNumber() >= 4)
            Dialog.PageControl1Change(&Dialog);
        return;
    }
    ShowInformation(Slots(
        "Per poter inserire la password personale occorre aver prima inserito completamente i dati di "
        "un'immersione già effettuata ed aver convalidato i dati della relativa scheda giornaliera.\n\nSolo dopo "
        "aver effettuato queste operazioni ed aver verificato la completezza dei dati potrai inserire la "
        "password.\n\nRiprova dopo aver registrato correttamente almeno un'immersione già effettuata e dopo aver "
        "verificato la completezza dei dati con l'apposita funzione...",
        "Insert the dive data and validate them before to set up the password.\n\nYou can insert the password only "
        "then have checked and validate the data \n\nTry again after you have recorded and verified one dive with "
        "the suitable function...",
        "Afin de pouvoir insérer le mot de passe il faut avoir auparavant inséré toutes les données d’une plongée "
        "déjà effectuée et avoir validé les données relatives à la fiche journalière.\n\nAprès avoir effectué ces "
        "opérations et avoir vérifié l’exactitude des données, vous pourrez insérer le mot de passe.\n\nRéessayez "
        "après avoir enregistré correctement au moins une plongée déjà effectuée et après avoir vérifié "
        "l’exactitude des données avec la fonction appropriée..."));
}

// Takes back the yellow marks on page 1. The list names the visible control of each pair, so the
// combo boxes and not the edits behind them, and has to stay in step with the combos LayOut finds.
void PersonalPages::ResetPersonalDataColours() {
    for (const char* name :
         {"Edit0",  "Edit1",          "Edit2",         "ComboBoxEdit3",  "Edit4",          "ComboBoxEdit5",
          "Edit6",  "Edit7",          "Edit8",         "Edit9",          "Edit10",         "ComboBoxEdit11",
          "Edit12", "Edit13",         "Edit14",        "ComboBoxEdit15", "ComboBoxEdit16", "ComboBoxEdit17",
          "Edit18", "ComboBoxEdit19", "ComboBoxEdit20"})
        FindControl(name)->SetColor(vcl::clWindow);
    // The diving centre's fields are shown in another window, which resets its own colours if its
    // hook is installed.
    if (PersonalWindows().ResetDivingCentreColours)
        PersonalWindows().ResetDivingCentreColours();
}

// ---- Identity and contacts ----

void PersonalPages::Edit6Enter(vcl::TObject*) {
    research::SessionWindowState& window = research::SessionWindow();
    // For a diver already on record, entering the surname box does nothing.
    if (!window.NewDiverEntry)
        return;
    HidePersonalDataForPrivacy();
    // The names are offered once per registration, however often the box is entered; the
    // restricted view above is applied on each entry.
    if (!window.StoredNamesOffered) {
        // Marked before the chooser opens: its closing reactivates the dialog, which must not offer them again.
        window.StoredNamesOffered = true;
        SuggestStoredDiverNames();
    }
}

void PersonalPages::SuggestStoredDiverNames() {
    const std::string& file = shared::State().ProgramPaths.NameListFile;
    // No configured file, a missing file and, below, a file without lines all end silently,
    // leaving the boxes as they are and the user free to type the name.
    if (file.empty() || !vcl::FileExists(file))
        return;
    vcl::TStringList lines;
    common::LoadStationLines(file, lines);
    if (lines.Count() == 0)
        return;
    std::vector<std::string> names;
    // One line of the file is one stored diver, passed on as it stands and split only once it has
    // been chosen.
    for (int i = 0; i < lines.Count(); ++i)
        names.push_back(lines[i]);
    const std::string count = std::to_string(names.size());
    // With one name the sentence is in the singular and without a number; with 12 names the number
    // is put into the text in all three languages.
    const std::string caption =
        names.size() > 1 ? Pick({"Puoi selezionare uno dei " + count + " sub precedentemente memorizzati",
                                 "You can select one of the " + count + " divers previously saved",
                                 "Vous pouves sélectionner un des " + count + " plongeurs précédemment mémorisés"})
                         : Pick({"Puoi usare questo nome di sub precedentemente memorizzato",
                                 "You can use this diver name previously saved",
                                 "Vous pouvez utiliser ce nom de plongeur précédemment mémorisé"});
    // Decides the wording of the hint only: the double-click for the dive list is mentioned when
    // contact cards are written and Outlook is the default mail program. The program's name must
    // match exactly.
    const bool cards = research::SessionWindow().WriteVCards && vcl::DefaultMailClient() == "Microsoft Outlook";
    // In a VCL hint the part before the bar is the short text and the part after it the long one,
    // so the bar must be kept in each translation.
    const std::string hint =
        cards ? Pick({"Cognome e nome del subacqueo (fare doppio click per vedere l'elenco delle immersioni)|Premi il "
                      "pulsante \"Nuovo\" e introduci il cognome e nome del subacqueo o seleziona un nominativo "
                      "precedentemente memorizzato",
                      "Last name and name of the diver (double click to dives list)|Press the \"New\" button and enter "
                      "the last name and the name of the diver or select a name previously saved",
                      "Nome et prénom du plongeur (double-cliquez pour visualiser la liste des plongées)|Cliquez sur "
                      "\"Nouveau\" et insérez le nom et prénom du plongeur ou sélectionnez un nominatif précédemment "
                      "mémorisé"})
              : Pick({"Cognome e nome del subacqueo|Premi il pulsante \"Nuovo\" e introduci il cognome e nome del "
                      "subacqueo o seleziona un nominativo precedentemente memorizzato",
                      "Last name and name of the diver|Press the \"New\" button and enter the last name and the name "
                      "of the diver or select a name previously saved",
                      "Nom et prénom du plongeur|Cliquez sur le bouton \"Nouveau\" et insérez le nom et prénom du "
                      "plongeur ou sélectionnez un nominatif précédemment mémorisé"});
    // Stays empty both when the user chooses nothing and when no chooser is installed, so the two
    // cases are handled alike below.
    std::string chosen;
    {
        HandlerWindow open(HandlerWindowDepth);
        if (PersonalWindows().ChooseStoredDiver)
            chosen = PersonalWindows().ChooseStoredDiver(names, caption, hint);
        else
            NoWindowInstalled("TChoiseForm stored divers");
    }
    // Without a choice the two name boxes are emptied for typing; the birth date box is left as it
    // is.
    if (chosen.empty()) {
        Edit6.SetText("");
        Edit7.SetText("");
        return;
    }
    // The function passed in puts a proposed surname to the user, and its answer tells the
    // splitter whether that surname is complete. A question can therefore appear while the stored
    // line is being split.
    const research::SplitName split = research::SplitStoredDiverName(chosen, [](const std::string& surname) {
        return AskQuestion(Pick({"Il cognome completo di questo sub è " + surname + "?",
                                 "The complete last name of this diver is " + surname + "?",
                                 "Le nom de ce plongeur est " + surname + "?"}));
    });
    Edit6.SetText(split.Surname);
    Edit7.SetText(split.FirstName);
    // The stored birth date is put in the box but not confirmed: the question in Edit14Click still
    // has to be answered.
    Edit14.SetText(split.BirthDate);
}

void PersonalPages::Edit6Exit(vcl::TObject*) {
    // Blanks at the end are removed on leaving and not while typing, since a surname of several
    // words needs a blank typed before its next word.
    Edit6.SetText(WithoutTrailingBlanks(Edit6.Text()));
    // Set on leaving even if the text is the same as before: it marks a possible change and not a
    // proven one.
    Diver().VCardDataChanged = true;
}

void PersonalPages::Edit7Exit(vcl::TObject*) {
    Edit7.SetText(WithoutTrailingBlanks(Edit7.Text()));
    // Whichever way the first name is left, the focus goes on to the birth date, unless that box
    // is read-only, disabled or hidden.
    Refocus(Edit14);
    Diver().VCardDataChanged = true;
}

// Cleans the text while it is typed. It is written back only when cleaning altered it: SetText can
// raise OnChange again, and a text that is already clean ends the round. The handlers of Edit12,
// Edit13 and Edit18 follow the same rule.
void PersonalPages::Edit4Change(vcl::TObject*) {
    const std::string clean = MakeXmlSafeText(Edit4.Text());
    if (clean != Edit4.Text())
        Edit4.SetText(clean);
}

void PersonalPages::Edit12Change(vcl::TObject*) {
    const std::string clean = MakeXmlSafeText(Edit12.Text());
    if (clean != Edit12.Text())
        Edit12.SetText(clean);
}

void PersonalPages::Edit13Change(vcl::TObject*) {
    const std::string clean = MakeXmlSafeText(Edit13.Text());
    if (clean != Edit13.Text())
        Edit13.SetText(clean);
}

void PersonalPages::Edit18Change(vcl::TObject*) {
    // This field has a cleaning function of its own, MakeXmlSafeCodePair, so it must not be merged
    // with the three handlers above.
    const std::string clean = MakeXmlSafeCodePair(Edit18.Text());
    if (clean != Edit18.Text())
        Edit18.SetText(clean);
}

void PersonalPages::ContactFieldExit(vcl::TObject*) {
    Diver().VCardDataChanged = true;
}

void PersonalPages::SpeedButtonDivingClick(vcl::TObject*) {
    // Counts the window as open until the handler returns, including the notice shown when no
    // window is installed.
    HandlerWindow open(HandlerWindowDepth);
    if (PersonalWindows().ShowDivingCentre)
        PersonalWindows().ShowDivingCentre();
    else
        NoWindowInstalled("TDivingForm.ShowModal");
}

void PersonalPages::SpeedButtonvCardClick(vcl::TObject*) {
    if (!research::SessionWindow().WriteVCards)
        return;
    // The card's name is built from the diver's key: a key K1 gives "Sub K1.vcf" in the diver
    // files folder.
    const std::string card =
        shared::State().ProgramPaths.DiverFilesFolder + "/Sub " + shared::State().CurrentDiverSlots.DiverKey + ".vcf";
    // The launcher is asked only if the file exists. A missing file and a failed start give the
    // same message.
    if (!vcl::FileExists(card) || !vcl::GetLauncher().OpenDocument(card))
        ShowInformation(
            Slots("La scheda del contatto relativa a questo sub non è momentaneamente disponibile; riprova.",
                  "The diver contact form is not available now; try again.",
                  "La fiche du contact relative à ce plongeur est momentanément indisponible; réessayez."));
}

// ---- Personal data ----

void PersonalPages::CleanMarkCopy(vcl::TComboBox& box, vcl::TEdit& value, bool clean) {
    // Shared step behind the combo boxes, in a fixed order: clean the text, colour the box by the
    // cleaned text, then copy it to the hidden edit. Without the copy, Read would return the old
    // value, because it looks at the edit and not at the combo box.
    if (clean) {
        const std::string cleaned = MakeXmlSafeText(box.Text());
        if (cleaned != box.Text())
            box.SetText(cleaned);
    }
    // Yellow marks a value still missing, and the normal window colour returns as soon as there is
    // a text.
    box.SetColor(box.Text().empty() ? vcl::clYellow : vcl::clWindow);
    value.SetText(box.Text());
}

void PersonalPages::ComboBoxEdit3Change(vcl::TObject*) {
    // Model names keep every character.
    CleanMarkCopy(ComboBoxEdit3, Edit3, false);
}
void PersonalPages::ComboBoxEdit3Exit(vcl::TObject* Sender) {
    // Leaving repeats the copy, so a text that reached the box without a change event still gets
    // into the hidden edit. The other combo boxes do the same on exit.
    ComboBoxEdit3Change(Sender);
}
void PersonalPages::ComboBoxEdit5Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit5, Edit5, true);
    // The membership card number goes with a positive (or still missing) answer.
    if (Edit5.Text() == "NO" || Edit5.Text() == "NON") {
        Edit4.Hide();
        // The number is emptied as well as hidden, because Read also returns the texts of hidden
        // boxes.
        Edit4.SetText("");
    } else {
        Edit4.Show();
    }
}
void PersonalPages::ComboBoxEdit5Exit(vcl::TObject* Sender) {
    ComboBoxEdit5Change(Sender);
}
void PersonalPages::ComboBoxEdit11Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit11, Edit11, true);
}
void PersonalPages::ComboBoxEdit11Exit(vcl::TObject* Sender) {
    ComboBoxEdit11Change(Sender);
    // Of the combo boxes, this is the one whose exit also marks the contact card data as changed.
    Diver().VCardDataChanged = true;
}
void PersonalPages::ComboBoxEdit15Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit15, Edit15, true);
}
void PersonalPages::ComboBoxEdit15Exit(vcl::TObject* Sender) {
    ComboBoxEdit15Change(Sender);
}
void PersonalPages::ComboBoxEdit16Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit16, Edit16, true);
}
void PersonalPages::ComboBoxEdit16Exit(vcl::TObject* Sender) {
    // The check comes before the copy. A refused text is emptied first, and the change handler
    // then copies the empty text to Edit16 and turns the box yellow; the other way round the
    // refused value would remain in Edit16. Fields 17 and 19 follow the same order.
    RefuseWrongValue(ComboBoxEdit16, 16);
    ComboBoxEdit16Change(Sender);
}
void PersonalPages::ComboBoxEdit17Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit17, Edit17, true);
}
void PersonalPages::ComboBoxEdit17Exit(vcl::TObject* Sender) {
    RefuseWrongValue(ComboBoxEdit17, 17);
    ComboBoxEdit17Change(Sender);
}
void PersonalPages::ComboBoxEdit19Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit19, Edit19, true);
}
void PersonalPages::ComboBoxEdit19Exit(vcl::TObject* Sender) {
    RefuseWrongValue(ComboBoxEdit19, 19);
    ComboBoxEdit19Change(Sender);
}
void PersonalPages::ComboBoxEdit20Change(vcl::TObject*) {
    CleanMarkCopy(ComboBoxEdit20, Edit20, true);
}
void PersonalPages::ComboBoxEdit20Exit(vcl::TObject* Sender) {
    ComboBoxEdit20Change(Sender);
}

// The counterpart of CleanMarkCopy for a plain edit, which holds its own value and needs no copy.
void PersonalPages::CleanAndMark(vcl::TEdit& edit) {
    const std::string cleaned = MakeXmlSafeText(edit.Text());
    if (cleaned != edit.Text())
        edit.SetText(cleaned);
    edit.SetColor(edit.Text().empty() ? vcl::clYellow : vcl::clWindow);
}

void PersonalPages::AddressFieldChange(vcl::TObject* Sender) {
    // While Fill loads a diver this handler stands aside, so a stored text is shown as it is and
    // gets its yellow mark from the view alone.
    if (cleaning_)
        return;
    if (auto* edit = dynamic_cast<vcl::TEdit*>(Sender))
        CleanAndMark(*edit);
}

void PersonalPages::Edit14Enter(vcl::TObject*) {
    // A read-only birth date cannot be typed, so the title keeps its present text.
    if (Edit14.ReadOnly())
        return;
    // The birth date's hint takes the place of the caption's tail: hints stacked after one another would run the
    // title past the screen.
    Dialog.SetCaption(Diver().DiverCaptionHead +
                      Pick({" (inserisci la data di nascita e convalida subito i dati premendo il pulsante \"OK\")",
                            " (enter the birth date and press the button \"OK\" in order to confirm the data)",
                            " (insérez la date de naissance et validez immédiatement les données cliquant sur le "
                            "\"OK\")"}));
}

// Used for a date of the wrong length and for one the user did not confirm. The box is emptied
// before it gets the focus back, so typing starts afresh.
void PersonalPages::RefuseBirthDate() {
    ShowInformation(Slots("Digita la corretta data di nascita nel formato gg-mm-aaaa (es. 01-01-2003).",
                          "Insert the birthdate in the correct format dd-mm-yyyy (es. 01-01-2003).",
                          "Insérez la date de naissance correcte au format jj-mm-aaaa (es. 01-01-2003)."));
    Edit14.SetText("");
    Refocus(Edit14);
}

// Returns true when the date was refused, and the caller must then stop, since the message has
// been shown and the box emptied. A read-only date is passed over, so a stored record is not
// changed here.
bool PersonalPages::RefuseImpossibleBirthDate() {
    const std::string text = Edit14.Text();
    if (Edit14.ReadOnly() || !research::IsImpossibleDate(text))
        return false;
    // Brought into range, 31-02-1980 would become another birth date unseen: it is refused as typed.
    ShowInformation(research::ImpossibleBirthDateMessage(text).In(CurrentLanguage()));
    Edit14.SetText("");
    Refocus(Edit14);
    return true;
}

void PersonalPages::Edit14Exit(vcl::TObject*) {
    const std::string text = Edit14.Text();
    // A full date such as 01-01-2003 has 10 characters; 01-01-03 has 8 and is refused here instead
    // of having its century guessed. An empty box passes this test, so the user can leave it.
    if (!text.empty() && text.size() != 10 && !Edit14.ReadOnly()) {
        RefuseBirthDate();
        return;
    }
    if (RefuseImpossibleBirthDate())
        return;
    // Written back before the confirmation, because Edit14Click reads the box again and not this
    // local text.
    Edit14.SetText(NormaliseShortDate(text));
    // Until the date has been confirmed, leaving the box runs the same check and question as a
    // click on it. Once it is confirmed, leaving does not ask again.
    if (!research::DiverEntry().BirthDateConfirmed)
        Edit14Click(&Edit14);
}

void PersonalPages::Edit14Click(vcl::TObject*) {
    if (Edit14.ReadOnly())
        return;
    // The question below names the diver, so the surname and first name must come first; without
    // both, the date is emptied with no message.
    if (Edit6.Text().empty() || Edit7.Text().empty()) {
        Edit14.SetText("");
        return;
    }
    if (RefuseImpossibleBirthDate())
        return;
    std::string date;
    {
        // The check can show a window of its own, so it is counted, but the block closes before
        // the confirmation question.
        HandlerWindow open(HandlerWindowDepth);
        date = NormaliseBirthDate(Edit14.Text());
    }
    Edit14.SetText(date);
    // A date the check refused is simply dropped: its own message has been shown.
    if (date.empty())
        return;
    const std::string last = Edit6.Text(), first = Edit7.Text();
    // A yes sets the flag that stops further questions on leaving. A no empties the box and
    // returns to it with the flag untouched, so the next date is asked about again.
    if (AskQuestion(Pick({"Confermi che il sub " + last + " " + first + " è nato esattamente il " + date + "?",
                          "Confirm the date of birth " + last + " " + first + "  " + date + "?",
                          "Confirmez-vous que le plongeur " + last + " " + first + " est né le " + date + "?"})))
        research::DiverEntry().BirthDateConfirmed = true;
    else
        RefuseBirthDate();
}

// ---- The last 48 hours and the medical data ----

void PersonalPages::CheckBoxWithFieldClick(vcl::TObject* Sender) {
    // Fill sets both the boxes and their edits itself. Acting here during a load could clear a
    // stored text or put the default altitude in its place.
    if (cleaning_)
        return;
    auto* box = dynamic_cast<vcl::TCheckBox*>(Sender);
    if (!box)
        return;
    // Eight is the length of "CheckBox", so this handler may be wired only to boxes named that
    // way. "CheckBox26b" becomes "26" and leads to Edit26; "CheckBox48" has no letter to drop and
    // leads to Edit48.
    std::string name = box->Name().substr(8);  // "CheckBox29a" -> "29a"
    if (!name.empty() && (name.back() == 'a' || name.back() == 'b'))
        name.pop_back();
    auto* edit = dynamic_cast<vcl::TEdit*>(FindControl("Edit" + name));
    if (!edit)
        return;
    if (box->Checked()) {
        edit->Show();
        if (box == &CheckBox26b)
            edit->SetText("2440");  // the cabin altitude of a commercial aircraft
    } else {
        edit->Hide();
        // Emptied as well as hidden, since Read returns the texts of hidden edits and a value
        // would otherwise be stored without its tick. Ticking the box again does not bring the old
        // text back.
        edit->SetText("");
    }
}

void PersonalPages::CheckBox29bClick(vcl::TObject*) {
    // Acts on ticking only. PresentConditionClick unticks this box in code, and if that raises a
    // click the test ends it, so the two handlers cannot set each other off in a loop.
    if (cleaning_ || !CheckBox29b.Checked())
        return;
    // Ticking CheckBox29b clears the b boxes of rows 30 to 47. The cast is unchecked and relies on
    // NameControls having registered check boxes under these names.
    for (int row = 30; row <= 47; ++row)
        static_cast<vcl::TCheckBox*>(FindControl("CheckBox" + std::to_string(row) + "b"))->SetChecked(false);
}

void PersonalPages::PresentConditionClick(vcl::TObject* Sender) {
    if (cleaning_)
        return;
    auto* box = dynamic_cast<vcl::TCheckBox*>(Sender);
    // The other half of the exclusion: ticking a b box of rows 30 to 47 takes the tick from
    // CheckBox29b. Unticking one changes nothing else, so it is possible that none of them is
    // ticked.
    if (box && box->Checked() && CheckBox29b.Checked())
        CheckBox29b.SetChecked(false);
}

void PersonalPages::Edit21Enter(vcl::TObject*) {
    // The placeholder is removed on entry so that the user does not have to delete it before
    // typing.
    if (Edit21.Text() == kUnsetDate)
        Edit21.SetText("");
}

void PersonalPages::Edit23Enter(vcl::TObject*) {
    if (Edit23.Text() == kUnsetDate)
        Edit23.SetText("");
}

// Checks a date and its time as a pair and writes both back. The key is handed on to the check
// unchanged; the two callers use different ones for the end of the dive and the end of the
// exposure.
void PersonalPages::PickDateAndTime(vcl::TEdit& date, vcl::TEdit& time, const char* key) {
    CheckedDateTime checked;
    {
        HandlerWindow open(HandlerWindowDepth);
        checked = NormaliseDateText(key, date.Text(), time.Text());
    }
    // A refused date or time has had its message: both fields are emptied.
    date.SetText(checked.Date.empty() ? std::string() : checked.Date);
    // The time depends on the date: without an accepted date it is emptied, even if the time
    // itself was good.
    time.SetText(checked.Date.empty() ? std::string() : checked.Time);
}

void PersonalPages::Edit21Click(vcl::TObject*) {
    PickDateAndTime(Edit21, Edit22, "DataDiFineImmersione");
}
void PersonalPages::Edit22Click(vcl::TObject* Sender) {
    // A click on the time does the same as a click on its date, because the two are checked
    // together.
    Edit21Click(Sender);
}
void PersonalPages::Edit23Click(vcl::TObject*) {
    PickDateAndTime(Edit23, Edit24, "DataDiFineEsposizione");
}
void PersonalPages::Edit24Click(vcl::TObject* Sender) {
    Edit23Click(Sender);
}

void PersonalPages::LeaveDate(vcl::TEdit& date, int field) {
    const std::string typed = date.Text();
    // dd-mm-yy takes the century 2000; the result, as any other text, must name a day of the calendar dd-mm-yyyy,
    // or it is refused naming the field (31-02-2026 is not brought into range).
    const std::string text = typed.size() == 8 ? NormaliseShortDate(typed, true) : typed;
    // The placeholder means no date, so it is emptied quietly before the check and brings no
    // refusal message.
    if (text == kUnsetDate) {
        date.SetText("");
        return;
    }
    // Must come before the check, because RefuseWrongValue reads the control and not this local
    // text.
    date.SetText(text);
    if (RefuseWrongValue(date, field))
        Refocus(date);
}

void PersonalPages::TimeExit(vcl::TEdit& time, int field) {
    // The focus returns only after a refusal; a good time lets the user move on.
    if (RefuseWrongValue(time, field))
        Refocus(time);
}

void PersonalPages::Edit21Exit(vcl::TObject*) {
    LeaveDate(Edit21, 21);
}
void PersonalPages::Edit23Exit(vcl::TObject*) {
    LeaveDate(Edit23, 23);
}

void PersonalPages::Edit25Exit(vcl::TObject*) {
    // The hours are sorted into cases first: a text that is not digits and a number above the
    // limit get different messages, and other results are left as typed. For example, 50 is
    // refused with the second message, the box is emptied and the focus returns to it.
    const research::HoursCheck check = research::CheckHoursAtAltitude(Edit25.Text());
    if (check == research::HoursCheck::NotDigits) {
        // The field is named, as every field of the table is.
        RefuseWrongValue(Edit25, 25);
        Refocus(Edit25);
    } else if (check == research::HoursCheck::Above48) {
        ShowInformation(
            Slots("E' stato digitato un tempo superiore alle 48 ore.\n\nDigita un tempo inferiore oppure "
                  "non digitare nulla.",
                  "Has been inserted a time upper 48 hours.",
                  "Une durée supérieure à 48h a été insérée.\n\nInsérez une durée inférieure."));
        Edit25.SetText("");
        Refocus(Edit25);
    }
}

void PersonalPages::AltitudeExit(vcl::TObject* Sender) {
    // The sender tells the two altitude edits apart. Wire attaches this handler to Edit27 and
    // Edit28 only, so an edit that is not Edit27 is Edit28.
    auto* edit = dynamic_cast<vcl::TEdit*>(Sender);
    if (!edit)
        return;
    // Edit27 holds field 29, Edit28 field 31: digits only, refused naming the field.
    if (RefuseWrongValue(*edit, edit == &Edit27 ? 29 : 31))
        Refocus(*edit);
}

// ---- The diver record's side ----

void PersonalPages::Fill(const research::DiverPagesView& view) {
    // Loading sets the boxes one by one: their exclusions must not act on a half-loaded diver.
    cleaning_ = true;
    // Goes through the fields that have a control here. A box is ticked for any non-empty text,
    // and Read later gives "X" for it, whatever the stored mark was. For the other controls
    // SetCaption sets the text, which in the VCL is the same window text.
    for (int n = 0; n <= 118; ++n) {
        vcl::TControl* control = FieldControl(n);
        const std::string& text = view.Texts[static_cast<std::size_t>(n)];
        if (auto* box = dynamic_cast<vcl::TCheckBox*>(control))
            box->SetChecked(!text.empty());
        else if (control)
            control->SetCaption(text);
        // The edit and the combo box over it get the same text, so that the value seen and the
        // value Read returns agree from the start. The name can be built from the field number
        // because fields up to 25 keep their number.
        if (auto* combo = dynamic_cast<vcl::TComboBox*>(FindControl("ComboBoxEdit" + std::to_string(n))))
            combo->SetText(text);
    }
    cleaning_ = false;
    // The diving centre's fields are kept here, so Read can give them back unchanged even when no
    // window for them is installed.
    for (int n = 119; n < research::kDiverFieldCount; ++n)
        divingCentre_[static_cast<std::size_t>(n)] = view.Texts[static_cast<std::size_t>(n)];
    if (PersonalWindows().FillDivingCentre)
        PersonalWindows().FillDivingCentre(view.Texts);
    // Marks come after the texts, since change handlers run by the loading may recolour a box. The
    // combo box is coloured where there is one, as its edit is hidden. A field above 118 has no
    // control here and is skipped.
    for (int n : view.Yellow) {
        vcl::TControl* shown = FindControl("ComboBoxEdit" + std::to_string(n));
        if (!shown && n <= 118)
            shown = FieldControl(n);
        if (shown)
            shown->SetColor(vcl::clYellow);
    }
    // Visibility is settled after loading because the box handlers, which normally show and hide
    // these edits, were held back meanwhile.
    SetCompanionsVisible(view.CompanionVisible);
    Edit4.SetVisible(view.Edit4Visible);
    // The read-only flag set here is what Refocus, UnlockIdentityEdits and the birth date handlers
    // look at later, so the three boxes must get the same value.
    for (vcl::TEdit* e : {&Edit6, &Edit7, &Edit14})
        e->SetReadOnly(view.KeyBoxesReadOnly);
}

// Shows or hides the edits that belong to a tick box, by field number; the other entries of the
// array are not read.
void PersonalPages::SetCompanionsVisible(const std::array<bool, research::kDiverFieldCount>& visible) {
    const auto show = [&](int field) {
        if (vcl::TControl* c = FieldControl(field))
            c->SetVisible(visible[static_cast<std::size_t>(field)]);
    };
    for (int field : {27, 29, 31})
        show(field);
    // The third field of each condition row: row 0 is field 34, Edit29, and row 18 is field 88,
    // Edit47.
    for (int row = 0; row <= 18; ++row)
        show(34 + 3 * row);
    // The second field of each medication row: m = 0 is field 90, Edit48, and m = 14 is field 118,
    // Edit62.
    for (int m = 0; m <= 14; ++m)
        show(90 + 2 * m);
}

// Applies the hints, tab order, visibility and letter case worked out elsewhere. The bindings come
// last, so where a control is named both there and in one of the two lists before, the binding's
// visibility holds.
void PersonalPages::Dress(const research::DiverDialogDressing& dressing) {
    for (const std::string& name : dressing.HiddenLabels)
        if (vcl::TControl* c = FindControl(name))
            c->Hide();
    for (const std::string& name : dressing.ShownControls)
        if (vcl::TControl* c = FindControl(name))
            c->Show();
    for (const research::ControlBinding& b : dressing.Controls) {
        vcl::TControl* c = FindControl(b.Control);
        // A name that is not on these pages is passed over without a message.
        if (!c)
            continue;
        c->SetHint(b.Hint);
        c->SetShowHint(true);
        c->SetTabOrder(b.TabOrder);
        c->SetVisible(b.Visible);
        // False leaves the present colour, so a yellow mark set earlier survives. Disabled works
        // the same way: it can switch a control off, but false does not switch it on again.
        if (b.WindowColour)
            c->SetColor(vcl::clWindow);
        if (b.Disabled)
            c->SetEnabled(false);
        if (auto* edit = dynamic_cast<vcl::TEdit*>(c))
            edit->SetCharCase(b.UpperCase ? vcl::ecUpperCase : vcl::ecNormal);
        else if (auto* combo = dynamic_cast<vcl::TComboBox*>(c))
            combo->SetCharCase(b.UpperCase ? vcl::ecUpperCase : vcl::ecNormal);
    }
}

// The reverse of Fill, with the texts in the same field order. It takes the controls' contents
// whether they are visible or not, so whatever must not be stored has to be emptied when it is
// hidden.
research::DiverPageTexts PersonalPages::Read() const {
    research::DiverPageTexts texts{};
    for (int n = 0; n <= 118; ++n) {
        const vcl::TControl* control = FieldControl(n);
        if (!control)
            continue;
        // Boxes need a case of their own, since their state and not their text is the value: "X"
        // when ticked, otherwise empty.
        if (IsBox(control))
            texts[static_cast<std::size_t>(n)] = static_cast<const vcl::TCheckBox*>(control)->Checked() ? "X" : "";
        else
            texts[static_cast<std::size_t>(n)] = control->Text();
    }
    for (int n = 119; n < research::kDiverFieldCount; ++n)
        texts[static_cast<std::size_t>(n)] = divingCentre_[static_cast<std::size_t>(n)];
    // The values kept by Fill go in first and the diving centre window writes after them, so its
    // edits win. With the order reversed, the old values would overwrite what was typed there.
    if (PersonalWindows().ReadDivingCentre)
        PersonalWindows().ReadDivingCentre(texts);
    return texts;
}

// Connects the record's side to this dialog. The functions capture nothing and look the dialog up
// when called, so they may be installed before it exists; without a dialog they do nothing or
// return an empty or false result.
void InstallDiverDialogHooks() {
    research::DiverDialogHooks& dialog = research::DiverDialog();
    dialog.Dress = [](const research::DiverDialogDressing& d) {
        if (PagesDlgMod)
            PagesDlgMod->Personal.Dress(d);
    };
    dialog.SetCaption = [](const std::string& caption) {
        if (PagesDlgMod)
            PagesDlgMod->SetCaption(caption);
    };
    dialog.ShowTabsExceptPage1 = [](bool visible) {
        if (!PagesDlgMod)
            return;
        if (visible)
            PagesDlgMod->ShowTabsExceptPage1();
        else
            PagesDlgMod->HideTabsExceptPage1();
    };
    dialog.HidePersonalDataForPrivacy = [] {
        if (PagesDlgMod)
            PagesDlgMod->Personal.HidePersonalDataForPrivacy();
    };
    dialog.SetPasswordButtonVisible = [](bool visible) {
        if (PagesDlgMod)
            PagesDlgMod->Personal.SpeedButtonPassword.SetVisible(visible);
    };
    research::DiverPagesHooks& pages = research::DiverPages();
    pages.Fill = [](const research::DiverPagesView& view) {
        if (PagesDlgMod)
            PagesDlgMod->Personal.Fill(view);
    };
    pages.SetCompanionsVisible = [](const std::array<bool, research::kDiverFieldCount>& visible) {
        if (PagesDlgMod)
            PagesDlgMod->Personal.SetCompanionsVisible(visible);
    };
    // Without a dialog the result is a full set of empty texts, which a caller cannot tell from a
    // diver whose fields are empty.
    pages.Read = [] { return PagesDlgMod ? PagesDlgMod->Personal.Read() : research::DiverPageTexts{}; };
    pages.ShowModal = [] {
        if (!PagesDlgMod)
            return false;
        PagesDlgMod->ShowModal();
        // The dialog is tested again because it may have been released while it was shown. Gone or
        // closed without acceptance, it counts as not accepted.
        return PagesDlgMod && PagesDlgMod->Accepted;
    };
    // The record's value 1, its "Codice RD", is the diver's key: the pages store it back from this box.
    pages.SetEdit1 = [](const std::string& key) {
        if (PagesDlgMod)
            PagesDlgMod->Personal.Edit1.SetText(key);
    };
    pages.SetUpDownSubVisible = [](bool visible) {
        if (PagesDlgMod)
            PagesDlgMod->UpDownSub.SetVisible(visible);
    };
    pages.SetDivingButtonVisible = [](bool visible) {
        if (PagesDlgMod)
            PagesDlgMod->Personal.SpeedButtonDiving.SetVisible(visible);
    };
    pages.SetAltitudeBoxes = [](bool pressurised, bool land, bool unpressurised) {
        if (!PagesDlgMod)
            return;
        // cleaning_ is not set here, so if setting a box raises its click, CheckBoxWithFieldClick
        // acts too: the altitude edit is shown or hidden, and a newly ticked CheckBox26b puts 2440
        // in Edit26.
        PagesDlgMod->Personal.CheckBox26b.SetChecked(pressurised);
        PagesDlgMod->Personal.CheckBox27b.SetChecked(land);
        PagesDlgMod->Personal.CheckBox28b.SetChecked(unpressurised);
    };
}

}  // namespace research
