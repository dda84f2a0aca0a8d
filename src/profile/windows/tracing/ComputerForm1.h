#pragma once
// The simulated dive-computer panel: 21 value panels of the sample shown, and the controls that steer the
// real-time tracing of a new profile (speed, temperature and ventilation steppers, pause, one step, automatic
// ascent, tank change). Its handlers trace nothing: they set the requests the tracing step reads at its next tick.
#include <cstdint>
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace profile {

struct SimulationConstants;

class TComputerForm1 : public vcl::TForm {
public:
    TComputerForm1();

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    // Stands at its place, or right of the decompression-tables window `tables` when that one is shown, so that
    // neither covers the other's title-bar buttons.
    void KeepClearOfTables(const vcl::TForm* tables);
    void PiuMenoVelClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void PiuMenoTemClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void PiuMenoResClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void SpeedButtonPausaClick(vcl::TObject* Sender);
    void SpeedButtonRisalitaClick(vcl::TObject* Sender);
    void SpeedButtonAllargaClick(vcl::TObject* Sender);
    void SpeedButtonStepClick(vcl::TObject* Sender);
    void Annulla1Click(vcl::TObject* Sender);
    // The tank change, only while the tracing is paused; the two other panels' double clicks run it too.
    void Panel10DblClick(vcl::TObject* Sender);
    void Panel14DblClick(vcl::TObject* Sender);
    void Panel18DblClick(vcl::TObject* Sender);
    // A right-button press on panel n (1 to 21) opens its help topics.
    void PanelMouseDown(int n, vcl::TMouseButton Button);

    // Starts the automatic ascent when it may be requested.
    void RequestAutomaticAscent();
    // Value panel n and the caption label under it, n 1 to 21.
    vcl::TPanel& PanelNo(int n);
    vcl::TLabel& LabelNo(int n);

    // Upper group: three rows of three panels and the three steppers.
    vcl::TGroupBox GroupBox1{this};
    vcl::TPanel Panel1{&GroupBox1}, Panel2{&GroupBox1}, Panel3{&GroupBox1}, Panel4{&GroupBox1}, Panel5{&GroupBox1},
        Panel6{&GroupBox1}, Panel7{&GroupBox1}, Panel8{&GroupBox1}, Panel9{&GroupBox1};
    vcl::TLabel Label1{&GroupBox1}, Label2{&GroupBox1}, Label3{&GroupBox1}, Label4{&GroupBox1}, Label5{&GroupBox1},
        Label6{&GroupBox1}, Label7{&GroupBox1}, Label8{&GroupBox1}, Label9{&GroupBox1};
    vcl::TUpDown PiuMenoTem{&GroupBox1}, PiuMenoVel{&GroupBox1}, PiuMenoRes{&GroupBox1};

    // The row of buttons.
    vcl::TImage ImagePausa{this};
    vcl::TSpeedButton SpeedButtonPausa{this}, SpeedButtonRisalita{this}, SpeedButtonAllarga{this},
        SpeedButtonStep{this};
    vcl::TPopupMenu PopupMenuFreccia{this};
    vcl::TMenuItem Annulla1;

    // Lower group, shown when the window is enlarged: autonomy and mixture.
    vcl::TGroupBox GroupBox2{this};
    vcl::TPanel Panel10{&GroupBox2}, Panel11{&GroupBox2}, Panel12{&GroupBox2}, Panel13{&GroupBox2}, Panel14{&GroupBox2},
        Panel15{&GroupBox2}, Panel16{&GroupBox2}, Panel17{&GroupBox2}, Panel18{&GroupBox2}, Panel19{&GroupBox2},
        Panel20{&GroupBox2}, Panel21{&GroupBox2};
    vcl::TLabel Label10{&GroupBox2}, Label11{&GroupBox2}, Label12{&GroupBox2}, Label13{&GroupBox2}, Label14{&GroupBox2},
        Label15{&GroupBox2}, Label16{&GroupBox2}, Label17{&GroupBox2}, Label18{&GroupBox2}, Label19{&GroupBox2},
        Label20{&GroupBox2}, Label21{&GroupBox2};
    vcl::TLabel Label_deco_comp{this};

    // The live readings of vertical speed, breathing and temperature, as the main timer writes them.
    void ShowReadings(const std::string& speed, const std::string& breathing, const std::string& temperature);
};
extern vcl::LazyForm<TComputerForm1> ComputerForm1;

// What the panel's steppers set and the requests its buttons make live in the profile windows' shared state
// (profile::WindowState()).

// Makes `c` the simulation in force: the constants, the zero pressure of the speed reading, the chart's
// tolerances, the first raw sample of each channel of the next new profile and the panel's live outputs.
void ApplySimulationConstants(const SimulationConstants& c);

}  // namespace profile
