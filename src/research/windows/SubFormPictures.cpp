// The pictures beside the session window's menu items: small glyphs drawn here, 16 x 16 on a transparent ground,
// one kind per family of commands (divers, groups, dives, checks, forms, help, upkeep, sessions, sending, exit).
#include <utility>
#include <vector>

#include "research/windows/SubForm.h"
#include "vcl/Colors.h"
#include "vcl/ComCtrls.h"
#include "vcl/Graphics.h"

namespace research {

namespace {

// Draw has one case for each value and no default, so a value added here without a case there
// would give an empty picture.
enum class Glyph {
    AddDiver,
    DeleteDiver,
    DiverCard,
    Group,
    MoveGroup,
    Dive,
    Check,
    Form,
    Help,
    Upkeep,
    List,
    Sessions,
    Rescue,
    Bin,
    Send,
    Exit
};

// One dark outline colour is shared by most figures, so they look alike whatever their filling.
const vcl::TColor kInk = vcl::RGB(40, 40, 40);

// The figure takes 9 by 11 pixels from its top left corner: a head 5 wide, centred over a body 9
// wide. It leaves the ink pen and its own brush colour set on the canvas, and callers may rely on
// that or must set their own.
void Person(vcl::TCanvas& c, int x, int y, vcl::TColor colour) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(colour);
    c.Ellipse(x + 2, y, x + 7, y + 5);
    c.Rectangle(x, y + 5, x + 9, y + 11);
}

// The text lines stand 3 pixels apart and stop short of the lower edge. For the Form glyph, with y
// 0 and h 15, they fall on rows 3, 6, 9 and 12.
void Sheet(vcl::TCanvas& c, int x, int y, int w, int h) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::clWhite);
    c.Rectangle(x, y, x + w, y + h);
    for (int line = y + 3; line < y + h - 2; line += 3) {
        c.MoveTo(x + 2, line);
        c.LineTo(x + w - 2, line);
    }
}

// The sign fills the lower right corner, where it stays clear of most of a Person drawn at 1, 1.
// Without the upright stroke the plus becomes a minus.
void Sign(vcl::TCanvas& c, bool plus, vcl::TColor colour) {
    c.Pen().SetColor(colour);
    c.Pen().SetWidth(2);
    c.MoveTo(10, 12);
    c.LineTo(16, 12);
    if (plus) {
        c.MoveTo(13, 9);
        c.LineTo(13, 16);
    }
    // The pen keeps its width from one drawing step to the next, so each thick stroke in these
    // functions is followed by a return to 1.
    c.Pen().SetWidth(1);
}

// Later shapes cover earlier ones, so the order of the calls within a case is part of the picture.
// All coordinates are fixed for a 16 by 16 ground.
void Draw(vcl::TCanvas& c, Glyph glyph) {
    const vcl::TColor blue = vcl::RGB(60, 110, 190);
    switch (glyph) {
        case Glyph::AddDiver:
            Person(c, 1, 1, blue);
            Sign(c, true, vcl::RGB(0, 140, 0));
            break;
        case Glyph::DeleteDiver:
            Person(c, 1, 1, blue);
            Sign(c, false, vcl::RGB(200, 0, 0));
            break;
        case Glyph::DiverCard:
            c.Pen().SetColor(kInk);
            c.Brush().SetColor(vcl::RGB(250, 240, 200));
            c.Rectangle(0, 3, 16, 14);
            // The figure goes over the card already filled, and the ink pen it leaves behind draws
            // the two lines of writing at its right.
            Person(c, 2, 4, blue);
            c.MoveTo(10, 7);
            c.LineTo(14, 7);
            c.MoveTo(10, 10);
            c.LineTo(14, 10);
            break;
        case Glyph::Group:
            Person(c, 0, 4, vcl::RGB(120, 160, 220));
            Person(c, 7, 4, vcl::RGB(120, 160, 220));
            // The front figure comes last so that it covers the two paler ones behind it; the
            // right one spans columns 7 to 15, just within the picture.
            Person(c, 3, 1, blue);
            break;
        case Glyph::MoveGroup:
            Person(c, 0, 1, blue);
            c.Pen().SetColor(vcl::RGB(0, 120, 0));
            c.Brush().SetColor(vcl::RGB(0, 160, 0));
            c.Polygon({{9, 9}, {13, 9}, {13, 6}, {16, 11}, {13, 15}, {13, 12}, {9, 12}});
            break;
        case Glyph::Dive:
            c.Pen().SetColor(blue);
            c.Pen().SetWidth(2);
            // The thick line goes down from row 2 to row 12, stays level, then rises in two
            // slopes; the thin line added afterwards is the water surface.
            c.Polyline({{0, 2}, {4, 12}, {10, 12}, {12, 7}, {15, 2}});
            c.Pen().SetWidth(1);
            c.Pen().SetColor(vcl::RGB(0, 150, 200));
            c.MoveTo(0, 1);
            c.LineTo(16, 1);
            break;
        case Glyph::Check:
            c.Pen().SetColor(vcl::RGB(0, 140, 0));
            c.Pen().SetWidth(3);
            c.Polyline({{2, 8}, {6, 12}, {14, 3}});
            c.Pen().SetWidth(1);
            break;
        case Glyph::Form:
            Sheet(c, 2, 0, 11, 15);
            break;
        case Glyph::Help:
            c.Pen().SetColor(kInk);
            c.Brush().SetColor(vcl::RGB(60, 110, 190));
            c.Ellipse(1, 1, 15, 15);
            c.Pen().SetColor(vcl::clWhite);
            c.Pen().SetWidth(2);
            c.Polyline({{6, 5}, {8, 4}, {10, 5}, {10, 7}, {8, 9}});
            // A stroke one pixel long, drawn with the thick pen, makes the dot of the question
            // mark.
            c.MoveTo(8, 11);
            c.LineTo(8, 12);
            c.Pen().SetWidth(1);
            break;
        case Glyph::Upkeep:
            c.Pen().SetColor(kInk);
            c.Brush().SetColor(vcl::RGB(150, 150, 160));
            c.Polygon({{1, 13}, {9, 5}, {11, 7}, {3, 15}});
            // The head covers the upper end of the handle, and the smaller white circle then makes
            // its hole, so these three shapes must keep their order.
            c.Ellipse(8, 1, 15, 8);
            c.Brush().SetColor(vcl::clWhite);
            c.Ellipse(10, 3, 13, 6);
            break;
        case Glyph::List:
            Sheet(c, 1, 0, 14, 16);
            c.Pen().SetColor(blue);
            // These rows are the ones Sheet has just ruled, 3, 6, 9 and 12, and the blue strokes
            // recolour the start of each line as a list mark.
            for (int y = 3; y < 14; y += 3) {
                c.MoveTo(3, y);
                c.LineTo(5, y);
            }
            break;
        case Glyph::Sessions:
            Sheet(c, 0, 0, 10, 12);
            // The second sheet overlaps the lower right part of the first, which gives the look of
            // a pile.
            Sheet(c, 5, 4, 10, 12);
            break;
        case Glyph::Rescue:
            c.Pen().SetColor(vcl::RGB(200, 0, 0));
            c.Brush().SetColor(vcl::RGB(230, 60, 40));
            c.Ellipse(0, 0, 16, 16);
            // A white disc 8 wide inside a red one 16 wide leaves a ring 4 pixels thick.
            c.Brush().SetColor(vcl::clWhite);
            c.Ellipse(4, 4, 12, 12);
            break;
        case Glyph::Bin:
            c.Pen().SetColor(kInk);
            c.Brush().SetColor(vcl::RGB(170, 170, 180));
            c.Rectangle(3, 4, 13, 16);
            c.Rectangle(1, 2, 15, 4);
            c.Rectangle(6, 0, 10, 2);
            break;
        case Glyph::Send:
            c.Pen().SetColor(kInk);
            c.Brush().SetColor(vcl::RGB(250, 240, 200));
            c.Rectangle(0, 3, 16, 13);
            c.Polyline({{0, 3}, {8, 9}, {15, 3}});
            break;
        case Glyph::Exit:
            c.Pen().SetColor(kInk);
            c.Brush().SetColor(vcl::RGB(150, 100, 50));
            c.Rectangle(1, 0, 9, 16);
            c.Pen().SetColor(vcl::RGB(200, 0, 0));
            c.Pen().SetWidth(2);
            // The arrow starts at column 7, inside the door, which ends at column 8, so that it
            // seems to come out of it.
            c.MoveTo(7, 8);
            c.LineTo(15, 8);
            c.Polyline({{12, 5}, {15, 8}, {12, 11}});
            c.Pen().SetWidth(1);
            break;
    }
}

}  // namespace

void TSubForm::DressMenuPictures() {
    vcl::TImageList pictures(16, 16);
    // Each pair gives a menu item its kind of picture. Items of one family repeat the same glyph,
    // and each pair still gets a drawing of its own.
    const std::pair<vcl::TMenuItem*, Glyph> items[] = {
        {&Inserisciunnuovosub1, Glyph::AddDiver},
        {&Cancellailsubselezionato1, Glyph::DeleteDiver},
        {&Mostraidatidelsubselezionato1, Glyph::DiverCard},
        {&Creaungruppoconisubselezionati1, Glyph::Group},
        {&Cambiailgruppoalsubselezionato1, Glyph::MoveGroup},
        {&Programmaunanuovaimmersione1, Glyph::Dive},
        {&Verificalacompletezzadeidati1, Glyph::Check},
        {&Stampaimoduli1, Glyph::Form},
        {&KELBenthica1, Glyph::Form},
        {&Modulipericentridimmersione1, Glyph::Form},
        {&NORVEMModulidEsame1, Glyph::Form},
        {&NORVEMlibrettodellepelagor1, Glyph::Form},
        {&Istruzioni1, Glyph::Help},
        {&CompilareModuli, Glyph::Help},
        {&ProgrammareImmersione, Glyph::Help},
        {&IntrodurreFiles, Glyph::Help},
        {&IstruzioniKEL, Glyph::Help},
        {&Manutenzione1, Glyph::Upkeep},
        {&Elencodeiprofilidimmersione1, Glyph::List},
        {&Elencodeipuntidimmersione1, Glyph::List},
        {&Elencodifloraefauna1, Glyph::List},
        {&Installazionedelconvertitore1, Glyph::Upkeep},
        {&InvioAutomatico, Glyph::Send},
        {&Annullamentodiunasessionediprova1, Glyph::Bin},
        {&Modificadellabaseodelloperatore1, Glyph::Upkeep},
        {&Modificadelloperatore1, Glyph::Upkeep},
        {&Modificadelleventodiricerca1, Glyph::Upkeep},
        {&Modificadeltitolaredeidati1, Glyph::Upkeep},
        {&Gestionecontemporaneadipisessioni1, Glyph::Sessions},
        {&Passaggioadunasessionegiesistente1, Glyph::Sessions},
        {&Passaggioadunanuovasessione1, Glyph::Sessions},
        {&Recuperodatitramiteassistenza1, Glyph::Rescue},
        {&Eliminazionedellasessioneincorso1, Glyph::Bin},
        {&Inviaidatialcentrodiraccolta1, Glyph::Send},
        {&Esci2, Glyph::Exit},
    };
    for (const auto& [item, glyph] : items) {
        // The glyph is copied into the closure under its own name because a structured binding
        // cannot be captured directly before C++20.
        const int index = pictures.AddDrawn([glyph = glyph](vcl::TCanvas& c) { Draw(c, glyph); });
        item->SetPicture(&pictures, index);
    }
    // All the items in p5s share this one drawing, so it is added once, before the loop.
    const int group = pictures.AddDrawn([](vcl::TCanvas& c) { Draw(c, Glyph::Group); });
    for (vcl::TMenuItem& item : p5s)
        item.SetPicture(&pictures, group);
}

}  // namespace research
