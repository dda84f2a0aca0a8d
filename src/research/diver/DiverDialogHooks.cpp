/*
 * Turns a record's caption texts into plain lists telling the diver dialog and the diving centres'
 * window how to set up their controls, and holds the hooks that carry such lists to the windows.
 * Both lists are built through Bind, which joins a caption to the tab position and visibility in
 * the field's definition. No window is touched here: the lists are returned and the caller
 * delivers them. Captions are indexed by field number, so the arithmetic in the loops must stay in
 * step with the field table.
 */
#include "research/diver/DiverDialogHooks.h"

#include "common/UnsetHooks.h"
#include "research/diver/DiverFields.h"
#include "vcl/GlobalState.h"

namespace research {

// One set of hooks serves the whole program; it is handed out by reference, so what one caller
// installs the next one sees.
DiverDialogHooks& DiverDialog() {
    static DiverDialogHooks hooks;
    // A static's initialiser runs once, so the reset is registered a single time however often
    // this is called. After a reset the windows must install their hooks again.
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = DiverDialogHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

namespace {

bool HasCombo(int field) {
    return field == 3 || field == 5 || field == 11 || field == 15 || field == 16 || field == 17 || field == 19 ||
           field == 20;
}

// A caption list too short for the field makes at() throw std::out_of_range.
ControlBinding Bind(const std::vector<std::string>& captions, int field, const std::string& control, bool upper) {
    const DiverFieldDefinition& definition = DiverField(field);
    ControlBinding b;
    b.Control = control;
    b.Field = field;
    b.Hint = captions.at(static_cast<std::size_t>(field));
    b.TabOrder = definition.TabPosition;
    b.Visible = definition.Shown;
    b.UpperCase = upper;
    return b;
}

}  // namespace

DiverDialogDressing DiverDialogBinding(const std::vector<std::string>& captions) {
    DiverDialogDressing d;
    d.HiddenLabels = {"LabelPrivacy1", "LabelPrivacy2", "LabelPrivacy3", "LabelPrivacy4", "LabelPrivacy5b"};
    d.ShownControls = {"LabelInformazioniPersonali",
                       "Edit6",
                       "Edit7",
                       "Edit14",
                       "LabelEdit0",
                       "LabelEdit1",
                       "LabelEdit2",
                       "LabelEdit3"};
    for (int i = 4; i <= 18; ++i) {
        d.ShownControls.push_back("LabelEdit" + std::to_string(i) + "a");
        d.ShownControls.push_back("LabelEdit" + std::to_string(i) + "b");
    }
    for (const char* label :
         {"LabelEsperienze2",      "LabelEdit19a",  "LabelEdit20a",   "LabelEsperienze",        "LabelHaiFattoPelagor",
          "LabelQuandoSeiUscito",  "LabelOra1",     "LabelSeiAndato", "LabelQuandoFinita",      "LabelOra2",
          "LabelQuantoSeiRimasto", "LabelOre",      "LabelCheTipo",   "LabelCondizioniMediche", "LabelFarmaci",
          "LabelPassato",          "LabelPresente", "LabelData2",     "LabelSegnalaFarmaci",    "LabelNomeFarmaco"})
        d.ShownControls.push_back(label);
    // These are the row numbers of the conditions on page 3 below, so both ranges must change
    // together.
    for (int i = 29; i <= 47; ++i)
        d.ShownControls.push_back("LabelEdit" + std::to_string(i));

    // Page 1: an edit per field, and a combo box after the edit where the field offers choices; the combo
    // boxes and the three address edits lose the warning colour an earlier diver may have left.
    for (int n = 0; n <= 20; ++n) {
        ControlBinding edit = Bind(captions, n, "Edit" + std::to_string(n), true);
        edit.WindowColour = n == 8 || n == 9 || n == 10;
        d.Controls.push_back(edit);
        if (HasCombo(n)) {
            ControlBinding combo = Bind(captions, n, "ComboBoxEdit" + std::to_string(n), true);
            combo.WindowColour = true;
            d.Controls.push_back(combo);
        }
    }
    // Page 2: the dates and times, then each exposure's box and the edit of its altitude.
    for (int n = 21; n <= 25; ++n)
        d.Controls.push_back(Bind(captions, n, "Edit" + std::to_string(n), true));
    // Control and field numbers part here: k = 1 binds CheckBox27b to field 28 and Edit27 to field
    // 29.
    for (int k = 0; k < 3; ++k) {
        d.Controls.push_back(Bind(captions, 26 + 2 * k, "CheckBox" + std::to_string(26 + k) + "b", false));
        ControlBinding altitude = Bind(captions, 27 + 2 * k, "Edit" + std::to_string(26 + k), true);
        // The commercial aircraft's altitude is the fixed 2440 m of its caption.
        altitude.Disabled = k == 0;
        d.Controls.push_back(altitude);
    }
    // Page 3: per condition its past box, today box and date of onset; per medication its box and name.
    for (int r = 0; r <= 18; ++r) {
        // Three fields per row: r = 0 takes 32 to 34 on row 29, r = 18 takes 86 to 88 on row 47.
        const std::string row = std::to_string(29 + r);
        d.Controls.push_back(Bind(captions, 32 + 3 * r, "CheckBox" + row + "a", false));
        d.Controls.push_back(Bind(captions, 33 + 3 * r, "CheckBox" + row + "b", false));
        d.Controls.push_back(Bind(captions, 34 + 3 * r, "Edit" + row, true));
    }
    for (int m = 0; m <= 14; ++m) {
        // Two fields per pair: m = 14 takes 117 and 118 on pair 62, just before the centres' 119.
        const std::string pair = std::to_string(48 + m);
        d.Controls.push_back(Bind(captions, 89 + 2 * m, "CheckBox" + pair, false));
        d.Controls.push_back(Bind(captions, 90 + 2 * m, "Edit" + pair, true));
    }
    return d;
}

// The position in kControls decides the field: ComboBox4, at index 3, gets field 122.
std::vector<ControlBinding> DivingCentreBinding(const std::vector<std::string>& captions) {
    static const char* const kControls[] = {"Edit1",     "Edit2", "Edit3",     "ComboBox4",
                                            "ComboBox5", "Edit6", "ComboBox7", "Edit8"};
    std::vector<ControlBinding> bindings;
    for (int i = 0; i < 8; ++i)
        bindings.push_back(Bind(captions, 119 + i, kControls[i], true));
    return bindings;
}

}  // namespace research
