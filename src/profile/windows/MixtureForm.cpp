/*
 * Edits the gas fractions of one row of the mixture table, and writes every move straight into
 * that row. Activation copies the row to MixtureBackup and sets bars and fields from it. A bar's
 * change event then stores the new fraction, shows it and lets CheckMixtureTotal bring the sum
 * back into range, first with nitrogen and then with oxygen. Closing judges the composition again:
 * an accepted one is described for the main window, a refused one is undone from the backup. The
 * kind of mixture is partly read from the window's caption, so caption texts matter to the logic.
 */
#include "profile/windows/MixtureForm.h"

#include <string>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "profile/computation/GasFunctions.h"
#include "profile/computation/ProfileState.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/PreferencesForm.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

vcl::LazyForm<TMixtureForm> MixtureForm;

namespace {
// On screen the bars stand O2, N2, He, Ar, Ne, Var, CO2, H2O: the place of each gas.
constexpr std::array<int, GasComponentCount> ScreenPlace{0, 1, 6, 2, 3, 4, 5, 7};
// Indexed by gas, like ScreenPlace, so a colour goes with its gas and not with its column on
// screen.
constexpr std::array<vcl::TColor, GasComponentCount> FieldColours{
    vcl::RGB(0xB0, 0xE0, 0xFF), vcl::RGB(0xFF, 0xFF, 0xC0), vcl::RGB(0xD0, 0xD0, 0xD0), vcl::RGB(0xFF, 0xD0, 0xE0),
    vcl::RGB(0xD0, 0xFF, 0xD0), vcl::RGB(0xFF, 0xE0, 0xB0), vcl::RGB(0xE0, 0xD0, 0xFF), vcl::RGB(0xC0, 0xFF, 0xFF)};
constexpr int ColumnWidth = 56;

ProfileMainMembers& Main() {
    return profile::State().Main;
}
}  // namespace

TMixtureForm::TMixtureForm() {
    SetName("MixtureForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    // With eight gases this is 8 + 448 + 16 + 88 = 560. The group box takes 8 to 468, and after a
    // gap of 12 the side column of 72 runs from 480 to 552, which leaves 8 at the right.
    SetClientWidth(8 + GasComponentCount * ColumnWidth + 16 + 88);
    SetClientHeight(270);

    GroupBox1.SetName("GroupBox1");
    GroupBox1.SetBounds(8, 4, GasComponentCount * ColumnWidth + 12, 232);
    GroupBox1.SetCaption("Percentuali in volume dei singoli gas");
    for (int g = 0; g < GasComponentCount; ++g) {
        const auto i = static_cast<std::size_t>(g);
        // The column comes from the screen place, not from the gas index: gas 2 has place 6 and
        // stands at 8 + 6 * 56 = 344, while gas 3 has place 2 and stands at 120.
        const int left = 8 + ScreenPlace[i] * ColumnWidth;
        trackBars_[i] = std::make_unique<vcl::TTrackBar>(&GroupBox1);
        vcl::TTrackBar& bar = *trackBars_[i];
        bar.SetName("TrackBar" + vcl::IntToStr(g));
        bar.SetOrientation(vcl::trVertical);
        bar.SetFrequency(10);
        bar.SetBounds(left + 10, 20, 28, 150);
        // The gas index is captured by value, since the loop variable is gone by the time the bar
        // moves.
        bar.OnChange = [this, g](vcl::TObject*) { TrackBarChange(g); };
        edits_[i] = std::make_unique<vcl::TEdit>(&GroupBox1);
        vcl::TEdit& edit = *edits_[i];
        edit.SetName("Edit" + vcl::IntToStr(g));
        edit.SetReadOnly(true);
        edit.SetColor(FieldColours[i]);
        edit.SetBounds(left, 176, 48, 21);
        labels_[i] = std::make_unique<vcl::TLabel>(&GroupBox1);
        vcl::TLabel& label = *labels_[i];
        label.SetName("Label" + vcl::IntToStr(g));
        label.SetBounds(left + 8, 204, 40, 13);
        label.SetCaption("%" + GasMixtureTable.GasComponentSymbols[i]);
    }
    // The design-time caption, with the letter O; the activation writes the symbol of the table.
    Label(GasWaterVapour).SetCaption("%H2O");

    const int side = GroupBox1.Left() + GroupBox1.Width() + 12;
    ImageBombole.SetName("ImageBombole");
    ImageBombole.SetBounds(side, 12, 72, 88);
    Label8.SetName("Label8");
    Label8.SetBounds(side, 108, 72, 13);
    Label8.SetCaption("Volume lt");
    ComboBoxBomb.SetName("ComboBoxBomb");
    ComboBoxBomb.SetBounds(side, 124, 72, 21);
    for (const char* volume : TankVolumeTexts())
        ComboBoxBomb.Items().Add(volume);
    Label9.SetName("Label9");
    Label9.SetBounds(side, 156, 72, 13);
    Label9.SetCaption("  M.O.D.");
    Edit8.SetName("Edit8");
    Edit8.SetReadOnly(true);
    Edit8.SetBounds(side, 172, 72, 21);

    SpeedButton1.SetName("SpeedButton1");
    SpeedButton1.SetBounds(8, 242, ClientWidth() - 16, 24);
    SpeedButton1.SetCaption("OK");
    SpeedButton1.OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };

    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnCloseQuery = [this](vcl::TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& action) { FormClose(s, action); };
}

// Falls back to air for a number outside the table, so the result can be used as a row index
// without another test.
int TMixtureForm::Edited() const {
    const int x = Main().EditedMixtureNumber;
    return x >= 0 && x < MixtureCount ? x : MixtureAir;
}

// A reference into the shared table, not a copy: what is assigned through it is in force at once
// for whoever reads the row. That is why the row is backed up on activation and restored on
// closing.
MixtureFractions& TMixtureForm::Fractions() {
    return GasMixtureTable.MixtureFraction[static_cast<std::size_t>(Edited())];
}

// Empty while the parameters dialog does not exist; FormActivate then uses 15.0 litres.
std::string TMixtureForm::PreferencesTankVolume() const {
    return PreferencesForm ? PreferencesForm->ComboBoxBomb.Text() : std::string();
}

void TMixtureForm::SetField(int gas, float fraction) {
    Edit(gas).SetText(GasPercentFieldText(fraction));
    // The text is longer than the field: its start is what counts.
    Edit(gas).SetSelStart(0);
}

void TMixtureForm::ShowGas(int gas) {
    const float f = Fractions()[static_cast<std::size_t>(gas)];
    SetField(gas, f);
    Edit(gas).SetVisible(f > 0);
}

void TMixtureForm::ShowOperatingDepth(float oxygenFraction) {
    // A mixture the balancing has left without oxygen has no depth limit to show (and would divide by zero);
    // the checks at closing refuse it.
    if (!(oxygenFraction > 0)) {
        Edit8.SetText("");
        return;
    }
    // The depth does not come back as a result: the call leaves its texts in OperatingDepthTexts,
    // and the next statement takes the one meant for this window.
    ShowMaximumOperatingDepth(oxygenFraction, profile::DiveState().DiveParameters.AtmPressure,
                              profile::DiveState().DiveParameters.WaterDensity);
    Edit8.SetText(profile::State().OperatingDepthTexts.MixtureWindowDepth);
}

// For a nitrox the number a is both the oxygen percentage and the row of the table. A number that
// is no nitrox leaves the caption alone.
void TMixtureForm::SetMixtureCaption(int a) {
    if (IsNitroxMixture(a))
        SetCaption(Slots(NitroxWindowCaption(a)));
}

void TMixtureForm::FormActivate(vcl::TObject*) {
    // Setting the bars below raises their change events while some of them still hold old
    // positions. The flag stops CheckMixtureTotal from balancing such a half-filled set.
    MixtureActivating = true;
    ProfileMainMembers& main = Main();
    if (main.SelectedMixtureNumber < 0 || main.SelectedMixtureNumber >= MixtureCount)
        main.SelectedMixtureNumber = MixtureAir;
    // The edited row is fixed here. SelectedMixtureNumber may name another row by the time the
    // window closes, and the backup must go back to the row it came from.
    main.EditedMixtureNumber = main.SelectedMixtureNumber;
    const int x = Edited();
    // Taken before the bars are touched, because their change events write into the row.
    MixtureBackup = Fractions();

    SetCaption(Slots(MixtureWindowCaption(x)));
    GroupBox1.SetCaption(Slots("Presenza percentuale in volume dei singoli gas che compongono la miscela",
                               "Percentage of the single gas in the mix",
                               "Présence pourcentage en volume de chacun des gaz composant le mélange"));
    SpeedButton1.SetCaption("OK");
    ComboBoxBomb.SetText(PreferencesTankVolume());
    ComboBoxBomb.SetHint(
        Slots("Volume delle bombole espresso in litri|Introdurre il volume totale di tutte le bombole fra loro "
              "direttamente collegate",
              "Tanks volume (liters)|Enter the tanks volume (liters)",
              "Volume des bouteilles en litres|Insérer le volume total de toutes les bouteilles reliées entre elles"));
    const int language = CurrentLanguage();
    for (int g = 0; g < GasComponentCount; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const std::string hint = Slots("percentuale di ", "percentage of ", "pourcentage de ") +
                                 GasMixtureTable.GasComponentNames[static_cast<std::size_t>(language)][i] + " (" +
                                 GasMixtureTable.GasComponentSymbols[i] + ")";
        TrackBar(g).SetHint(hint);
        Edit(g).SetHint(hint);
        Label(g).SetCaption("%" + GasMixtureTable.GasComponentSymbols[i]);
    }
    Edit8.SetHint(Slots("Massima profondità operativa consentita dalla miscela", "Max operative depth ",
                        "Profondeur maximale accessible autorisée par le mélange"));
    for (int g = 0; g < GasComponentCount; ++g)
        Edit(g).SetVisible(Fractions()[static_cast<std::size_t>(g)] > 0);
    for (int g = 0; g < GasComponentCount; ++g) {
        CurrentGasIndex = g;
        vcl::TTrackBar& bar = TrackBar(g);
        // Positions are negated percentages, because a vertical bar has its minimum at the top:
        // -100 puts 100 % at the top and 0 puts nothing at the bottom. A fraction of 0.32 stands
        // at -32.
        bar.SetMin(-100);
        bar.SetMax(0);
        bar.SetPosition(MixtureBarPosition(Fractions()[static_cast<std::size_t>(g)]));
        SetField(g, Fractions()[static_cast<std::size_t>(g)]);
    }
    // Heliox moves the gases that define it (oxygen and helium), as every other kind does.
    for (int g = 0; g < GasComponentCount; ++g)
        TrackBar(g).SetEnabled(MixtureBarEnabled(x, g));
    if (x == MixtureAir)
        for (int g = 0; g < GasComponentCount; ++g)
            SetField(g, MixtureBackup[static_cast<std::size_t>(g)]);
    if (x == MixtureOxygen)
        Edit(GasNitrogen).Hide();
    ShowOperatingDepth(Fractions()[GasOxygen]);
    std::string volume = PreferencesTankVolume();
    if (volume.empty())
        volume = "15.0";
    ComboBoxBomb.SetText(volume);
    main.ChosenTankVolume = TextToFloat(volume);
    MixtureActivating = false;
}

// Handles all the bars. Oxygen has its own path, because it also drives the caption and the
// operating depth of the mixture; the other gases store their fraction, show it and have the sum
// balanced.
void TMixtureForm::TrackBarChange(int gas) {
    CurrentGasIndex = gas;
    const int x = Edited();
    vcl::TTrackBar& bar = TrackBar(gas);
    if (gas == GasOxygen || gas == GasNitrogen || gas == GasHelium) {
        // The sum is that of the fractions before this move is stored. When it is already out of
        // range the move is dropped and the window closes.
        MixtureTotal = MixtureSum(Fractions());
        if (!MixtureSumInRange(MixtureTotal)) {
            if (gas == GasOxygen)
                bar.SetPosition(LastOxygenPosition);
            MixtureAccepted = false;
            Close();
            return;
        }
    }
    const bool fixed = x == MixtureAir || x == MixtureOxygen;
    if (gas == GasOxygen) {
        if (IsNitroxMixture(x)) {
            // A nitrox keeps between 1 % and 99 % of oxygen; the bar's own change event goes on from there.
            if (bar.Position() > -1) {
                bar.SetPosition(-1);
                return;
            }
            if (bar.Position() < -99) {
                bar.SetPosition(-99);
                return;
            }
        }
        if (!fixed) {
            // Position -32 gives 0.32. Position 0 would give no oxygen at all, so anything below
            // 0.009 becomes 0.01, and the depth calculation further down gets a fraction above
            // zero from this bar.
            float f = static_cast<float>(-bar.Position() / 100.0);
            if (f < 0.009f)
                f = 0.01f;
            Fractions()[GasOxygen] = f;
            ShowGas(GasOxygen);
            CheckMixtureTotal();
        }
        if (IsNitroxMixture(x)) {
            // The percentage is read after the balancing, which may have moved the bar, and it
            // picks the table row: at -36 the caption and the depth are those of row 36, whichever
            // nitrox row is being edited.
            const int percentage = -bar.Position();
            SetMixtureCaption(percentage);
            ShowOperatingDepth(GasMixtureTable.MixtureFraction[static_cast<std::size_t>(percentage)][GasOxygen]);
        } else {
            ShowOperatingDepth(Fractions()[GasOxygen]);
        }
        // Remembered as the position to return to when a later move finds the sum out of range.
        LastOxygenPosition = bar.Position();
        return;
    }
    if (fixed)
        return;
    Fractions()[static_cast<std::size_t>(gas)] = static_cast<float>(-bar.Position() / 100.0);
    ShowGas(gas);
    CheckMixtureTotal();
}

void TMixtureForm::CheckMixtureTotal() {
    const int x = Edited();
    if (MixtureActivating || x == MixtureAir || x == MixtureOxygen)
        return;
    MixtureTotal = MixtureSum(Fractions());
    if (MixtureSumInRange(MixtureTotal))
        return;
    // Nitrogen takes up the difference first. When that leaves it at exactly zero, oxygen gives or
    // takes the rest. Moving a bar raises its change event, so the fraction is stored again from
    // the whole percentage of the bar and the sum is tested once more.
    Fractions()[GasNitrogen] = BalancingNitrogen(Fractions());
    TrackBar(GasNitrogen).SetPosition(MixtureBarPosition(Fractions()[GasNitrogen]));
    if (Fractions()[GasNitrogen] == 0) {
        Fractions()[GasOxygen] = BalancingOxygen(Fractions());
        TrackBar(GasOxygen).SetPosition(MixtureBarPosition(Fractions()[GasOxygen]));
    }
}

void TMixtureForm::CheckComposition() {
    // Whether the trimix rule applies is read from the caption, so the word "Trimix" has to stay
    // in that caption in all three languages.
    MixtureAccepted = MixtureAcceptable(Fractions(), Caption().find("Trimix") != std::string::npos);
}

void TMixtureForm::SpeedButton1Click(vcl::TObject*) {
    CheckComposition();
    Close();
}

void TMixtureForm::FormCloseQuery(vcl::TObject*, bool& CanClose) {
    // Every way of closing decides by the same checks.
    CheckComposition();
    // Closing is not blocked for a refused mixture: FormClose undoes the changes and tells the
    // user.
    CanClose = true;
}

void TMixtureForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    ProfileMainMembers& main = Main();
    const int x = Edited();
    const std::string caption = Caption();
    // Air passes without the check because its bars never write into the table.
    if (MixtureAccepted || x == MixtureAir) {
        const int oxygen = -TrackBar(GasOxygen).Position();
        // Example: the window opened on row 32 and the bar was left at -40. The choice becomes row
        // 40, and row 32 gets its own fractions back, so no nitrox row keeps edited values.
        if ((caption.find("EAN") != std::string::npos || caption.find("NN") != std::string::npos) && oxygen > 0) {
            // The nitrox rows stay as they are: the choice is the row of the oxygen percentage.
            main.SelectedMixtureNumber = oxygen;
            Fractions() = MixtureBackup;
        }
        if (caption.find("Trimix") != std::string::npos) {
            main.TrimixOxygenFraction = GasMixtureTable.MixtureFraction[MixtureTrimix][GasOxygen];
            main.TrimixHeliumFraction = GasMixtureTable.MixtureFraction[MixtureTrimix][GasHelium];
        }
        // Describes the selected row, which for a nitrox may no longer be the edited one.
        DescribeMixture(main.SelectedMixtureNumber);
        main.ChosenTankVolume = TextToFloat(ComboBoxBomb.Text());
        return;
    }
    // After a refusal the main window finds an empty description and a tank volume of 0, and the
    // row has the fractions it had on opening.
    main.MixtureDescriptionText.clear();
    main.ChosenTankVolume = 0;
    Fractions() = MixtureBackup;
    ShowInformation(Slots("Composizione della miscela non corretta.", "The gas mix is not correct.",
                          "Composition du mélange non correcte."));
}

}  // namespace profile
