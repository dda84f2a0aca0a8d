#pragma once
// The decompression-tables window: for the sample shown on the dive-computer panel, what the comparison table
// of the profile prescribes (groups, surface interval, residual time, table depth and time, ascent, the five
// stops, total ascent, final group, equivalent duration), each value in a box with its caption and its hint.
#include <array>
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace profile {

class Immersione;

class TTabelForm1 : public vcl::TForm {
public:
    TTabelForm1();

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    // A right click on a box opens its help topic.
    void PanelMouseDown(int panel, vcl::TMouseButton Button);
    // Widens the window to the longest line of the table lookup.
    void FitLookupLines();

    vcl::TGroupBox GroupBox1{this}, GroupBox2{this}, GroupBox3{this};
    vcl::TPanel Panel1{&GroupBox1}, Panel2{&GroupBox1}, Panel3{&GroupBox1}, Panel4{&GroupBox1};
    vcl::TPanel Panel5{&GroupBox2}, Panel6{&GroupBox2}, Panel7{&GroupBox2}, Panel8{&GroupBox2}, Panel9{&GroupBox2},
        Panel10{&GroupBox2}, Panel11{&GroupBox2}, Panel12{&GroupBox2}, Panel13{&GroupBox2}, Panel14{&GroupBox2};
    vcl::TPanel Panel15{&GroupBox3};
    vcl::TLabel Label1{&GroupBox1}, Label2{&GroupBox1}, Label3{&GroupBox1}, Label4{&GroupBox1};
    vcl::TLabel Label5{&GroupBox2}, Label6{&GroupBox2}, Label7{&GroupBox2}, Label8{&GroupBox2}, Label9{&GroupBox2},
        Label10{&GroupBox2}, Label11{&GroupBox2}, Label12{&GroupBox2}, Label13{&GroupBox2}, Label14{&GroupBox2};
    vcl::TLabel Label15{&GroupBox3};
    vcl::TLabel Label_deco{this};

    // Panel1 .. Panel15 and Label1 .. Label15 by their number less one.
    std::array<vcl::TPanel*, 15> Panels();
    std::array<vcl::TLabel*, 15> Labels();

    // The long name of the comparison table, set by the profile window when it changes the table.
    std::string ComparisonTableName;
    // " from " and the table depth of the last sample shown (empty when it had none): the ascent hints quote it.
    std::string TableDepthFromText;
};
extern vcl::LazyForm<TTabelForm1> TabelForm1;

// Fills the tables window (when it exists) for sample s of the document: the values of the document's
// comparison table; once the ascent of a dive has started, those of the sample at which it started.
void BuildTablesViewText(const Immersione& doc, int s);

// The table lookup's lines (written in Italian) with their words in `language` (0 Italian, 1 English, 2 French).
std::string LookupTextIn(std::string text, int language);

// The help topic of box 1 .. 15.
int TablesPanelHelpTopic(int panel);

}  // namespace profile
