/*
 * Shows what a decompression table prescribes for one sample of a profile, in fifteen captioned
 * boxes set in three groups, with the lookup's text lines below. The constructor sizes the boxes
 * from the arrays at the top, all read by box number less one. BuildTablesViewText then refills
 * the window: it settles which sample to read, goes through the boxes in order, since later hints
 * quote boxes already filled, and blanks some of them at the end. Last come the translated lookup
 * lines with their notices, and FitLookupLines, which widens the window and has the computer panel
 * keep clear of it.
 */
#include "profile/windows/TabelForm1.h"

#include <algorithm>
#include <charconv>

#include "common/Language.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MethodLimits.h"
#include "profile/report/HeliumNotice.h"
#include "profile/report/LabelledValues.h"
#include "profile/report/ProfileLabels.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "vcl/Colors.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

vcl::LazyForm<TTabelForm1> TabelForm1;

namespace {

// The fields of the table lookup's texts (Immersione::TableResultTexts) the boxes show, box by box.
constexpr int kPanelField[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int kPanelWidth[15] = {26, 52, 26, 26, 32, 32, 36, 26, 26, 26, 26, 26, 52, 26, 32};
constexpr int kHelpTopic[15] = {441, 421, 441, 443, 444, 420, 445, 490, 490, 490, 490, 490, 446, 441, 447};
constexpr int kGap = 2, kInset = 4, kPanelTop = 14, kPanelHeight = 16, kLabelHeight = 13;
// The height adds up to 14 + 16 + 13 + 4 = 47: the space above the value, the value, its caption
// and a margin below.
constexpr int kBoxHeight = kPanelTop + kPanelHeight + kLabelHeight + 4;

// The widest text a box shows and the widest caption under it, in all languages: the fonts standing in for the
// classic one are wider, so a column takes its design width or what its texts need, whichever is more.
// A surface interval and the whole decompression of a deep dive run over an hour ("01:23:00").
const char* const kWidestValue[15] = {"1.45", "00:00:00", "1.45", "999'", " 42 mt",   "999'", "00:00", "999'",
                                      "999'", "999'",     "999'", "999'", "00:00:00", "1.45", "999'"};
// The captions under each box in the three languages (a stop's depth shows at most "00.0m").
const char* const kCaptions[15][3] = {{" Grup.", " Group", " Groupe"},
                                      {"Intervallo", "Interval", "Intervalle"},
                                      {" Grup.", " Group", " Groupe"},
                                      {"Tempo", "Time", "Temps"},
                                      {"Profon.", "Depth", "Profon."},
                                      {"Tempo", "Time", "Temps"},
                                      {"Tem.Ris.", "Res.Tim.", "Tps.Rem."},
                                      {"00.0m", "00.0m", "00.0m"},
                                      {"00.0m", "00.0m", "00.0m"},
                                      {"00.0m", "00.0m", "00.0m"},
                                      {"00.0m", "00.0m", "00.0m"},
                                      {"00.0m", "00.0m", "00.0m"},
                                      {"Tem.Tot.Dc.", "Tot.Dc.Tim.", "Tps.Tot.Dc."},
                                      {" Grup.", " Group", " Groupe"},
                                      {"Dur.Eq.", "Eq.Dur.", "Dur.Eq"}};

// Gives the width of the column at index p, counted from 0. The canvas has to use the same font
// name and height as the form, or the measured widths would not fit what is drawn. If the design
// width is 36, the value measures 30 and the widest caption 44, the candidates are 36, 36 and 46,
// and the column gets 46.
int ColumnWidth(int p) {
    vcl::TCanvas canvas;
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetHeight(11);
    const int value = canvas.TextWidth(kWidestValue[p]) + 6;
    // The constructor sets the captions of boxes 8 to 12 in bold, so they are measured in bold.
    // The value has been measured before this point because it stays in plain type.
    if (p >= 7 && p <= 11)
        canvas.Font().SetStyle(vcl::fsBold);
    int caption = 0;
    for (const char* text : kCaptions[p])
        caption = std::max(caption, canvas.TextWidth(text) + 2);
    return std::max({kPanelWidth[p], value, caption});
}

// The leading number of a formatted value ("  18.25" or "18,25 mt"); 0 when there is none.
float LeadingNumber(std::string text) {
    // std::from_chars reads a decimal point whatever the locale and does not skip blanks, so the
    // comma is replaced and the blanks are passed over first. "  18,25 mt" gives 18.25, the
    // reading stopping at the blank before "mt". Where no number starts, value keeps its 0.
    std::replace(text.begin(), text.end(), ',', '.');
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    float value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

// The sample's depth as the panel shows it, read back: what is shown as 0.00 counts as the surface.
bool BelowSurface(const Immersione& doc, int s) {
    // The limit lies between 0.00 and 0.01, the smallest step two decimals can show, so the float
    // comparison does not depend on an exact zero. Going by the shown text keeps this test in step
    // with what the reader sees.
    return LeadingNumber(FormatDepthValue(doc, s, 5, 2, ModeValue)) > 0.001f;
}

}  // namespace

TTabelForm1::TTabelForm1() {
    SetName("TabelForm1");
    SetBorderStyle(vcl::bsSizeToolWin);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(11);
    SetLeft(14);
    SetTop(237);

    const std::array<vcl::TPanel*, 15> panels = Panels();
    const std::array<vcl::TLabel*, 15> labels = Labels();
    vcl::TGroupBox* boxes[3] = {&GroupBox1, &GroupBox2, &GroupBox3};
    // Group b holds the indices from firstOfBox[b] up to, but not including, firstOfBox[b + 1]: 0
    // to 3, 4 to 13, and 14 alone. These ranges have to match the parents the header gives the
    // panels and labels, since the bounds set below are relative to the group.
    const int firstOfBox[4] = {0, 4, 14, 15};
    int boxLeft = 0;
    for (int b = 0; b < 3; ++b) {
        int x = kInset;
        for (int p = firstOfBox[b]; p < firstOfBox[b + 1]; ++p) {
            const int width = ColumnWidth(p);
            panels[p]->SetBounds(x, kPanelTop, width, kPanelHeight);
            panels[p]->SetBevelOuter(vcl::bvLowered);
            panels[p]->SetShowHint(true);
            labels[p]->SetBounds(x, kPanelTop + kPanelHeight + 1, width, kLabelHeight);
            labels[p]->SetAutoSize(false);
            labels[p]->SetAlignment(vcl::taCenter);
            // p is captured by value because the handler outlives the loop. It is passed on as p +
            // 1, the box number counted from 1.
            panels[p]->OnMouseDown = [this, p](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int, int) {
                PanelMouseDown(p + 1, button);
            };
            x += width + kGap;
        }
        // After the last column x already includes one gap too many, which is taken off here.
        // Widths of 26, 52, 26 and 26 bring x from 4 to 142: the group is 144 wide and the next
        // one starts 146 further on, 2 pixels clear of it.
        boxes[b]->SetBounds(boxLeft, 0, x + kInset - kGap, kBoxHeight);
        boxLeft += x + kInset;
    }
    for (int p = 7; p <= 11; ++p) {
        panels[p]->Font().SetColor(vcl::clRed);
        labels[p]->Font().SetStyle(vcl::fsBold);
    }
    // Room for the lookup's opening line and one line per table: the lines' own area, shown before the first
    // lookup too.
    const int lookupHeight = (AirTableMethods + 2) * kLabelHeight;
    // The gap after the third group is not needed, so it is dropped; 526 is the least width. The
    // width has to be set before Label_deco is placed, as its bounds are worked out from
    // ClientWidth().
    SetClientWidth(std::max(526, boxLeft - kGap));
    SetClientHeight(kBoxHeight + 4 + lookupHeight);
    Label_deco.SetAutoSize(false);
    Label_deco.SetBounds(kInset, kBoxHeight + 2, ClientWidth() - 2 * kInset, lookupHeight);
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
}

// The order is what ties index p to box p + 1: the width, caption, field and help arrays are read
// with the same index, so a panel moved here would show another box's value.
std::array<vcl::TPanel*, 15> TTabelForm1::Panels() {
    return {&Panel1, &Panel2,  &Panel3,  &Panel4,  &Panel5,  &Panel6,  &Panel7, &Panel8,
            &Panel9, &Panel10, &Panel11, &Panel12, &Panel13, &Panel14, &Panel15};
}

std::array<vcl::TLabel*, 15> TTabelForm1::Labels() {
    return {&Label1, &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7, &Label8,
            &Label9, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15};
}

void TTabelForm1::FormCreate(vcl::TObject*) {
    SetCaption(Slots("Tabelle di decompressione", "Decompression tables", "Tables de décompression"));
    // The bar divides the hint in the VCL's way: the short part before it is for the pop-up, the
    // long part after it for the status line.
    SetHint(
        Slots("Mostra le tabelle di decompressione|Mostra le tabelle di decompressione selezionate (scorrere col "
              "cursore del mouse sulle caselle per conoscerne il contenuto)",
              "Show the decompression tables|Show the selected tabels in menu (scroll the box in order to know "
              "the content)",
              "Montrez les tables de décompression|Montrez les tables de décompression sélectionnées "
              "(déplacez-vous avec le curseur sur les cases pour en connaitre le contenu)"));
}

void TTabelForm1::FormShow(vcl::TObject*) {
    // Each showing puts the window back at its starting place, whatever its position before. This
    // comes before the computer panel is asked to keep clear, so that the panel works from the
    // final position.
    SetLeft(14);
    SetTop(237);
    SetCaption(Slots("Tabelle di decompressione ", "Decompression tables ", "Tables de décompression ") +
               ComparisonTableName);
    // IfBuilt can give null, and a hidden panel covers nothing, so both cases are passed over.
    if (TComputerForm1* panel = ComputerForm1.IfBuilt(); panel && panel->Visible())
        panel->KeepClearOfTables(this);
}

int TablesPanelHelpTopic(int panel) {
    // Boxes count from 1 and the array from 0: box 2 gives 421. A number outside 1 to 15 gives 0.
    return panel >= 1 && panel <= 15 ? kHelpTopic[panel - 1] : 0;
}

void TTabelForm1::PanelMouseDown(int panel, vcl::TMouseButton Button) {
    if (Button == vcl::TMouseButton::mbRight)
        OpenHelpTopic(TablesPanelHelpTopic(panel));
}

void BuildTablesViewText(const Immersione& doc, int s) {
    TTabelForm1* f = TabelForm1;
    if (!f)
        return;
    // From here on i is the sample the table values are read from, and it may move back below; s
    // stays the sample asked for.
    int i = std::clamp(s, 0, ProfileSamples - 1);
    // Once the ascent of a dive has started, the table values stay those decided at its start.
    if (BelowSurface(doc, i)) {
        // An ascent sample of 0 means that none is known, and a dive number out of range is
        // treated the same way. With the ascent starting at 300, sample 420 shows the values of
        // 300, while sample 250 shows its own. At the surface i does not move.
        const int dive = doc.SampleDiveNumber[i];
        const int a = dive >= 0 && dive < ProfileDives ? doc.DiveAscentSample[dive] : 0;
        if (a > 0 && i > a && a < ProfileSamples)
            i = a;
    }
    // v picks the table in each array indexed by method below, so it is held within their range
    // once, here.
    const int v = std::clamp(static_cast<int>(doc.SelectedTableMethod), 0, AirTableMethods - 1);
    f->SetCaption(Pick({"Tabelle di Decompressione ", "Decompression tables ", "Tables de décompression "}) +
                  doc.AscentMethodNames[v] + " " + doc.AscentMethodNote[v]);

    const auto panels = f->Panels();
    const auto labels = f->Labels();
    // These helpers take box numbers from 1, as the hints and captions do. value copies the
    // document's text for table v at sample i into the box.
    auto value = [&](int p) { panels[p - 1]->SetCaption(doc.TableResultTexts[kPanelField[p - 1]][v][i]); };
    // Reads the box, not the document, so a value blanked earlier in this function counts as
    // empty. It is valid only for boxes already filled in this call; before that they still show
    // the previous sample.
    auto text = [&](int p) { return panels[p - 1]->Caption(); };
    auto label = [&](int p, const Text3& t) { labels[p - 1]->SetCaption(Pick(t)); };
    auto hint = [&](int p, const std::string& h) { panels[p - 1]->SetHint(h); };
    // An exact zero is a narrower test than BelowSurface: a depth that is shown as 0.00 without
    // being zero fails this one, yet has boxes blanked at the end.
    const bool zeroDepth = doc.SampleDepth[i] == 0;

    value(1);
    label(1, {" Grup.", " Group", " Groupe"});
    hint(1, Pick({"gruppo ripetitivo alla fine dell'immersione precedente",
                  "repetitive group at the end of the previous dive",
                  "groupe de plongée successive à la fin de la plongée précédente"}) +
                (text(1).empty() ? Pick({" (nullo in quanto l' immersione corrente non è ripetitiva)",
                                         " (the current dive is  not a  repetitive dive)",
                                         " (la plongée actuelle n'est pas une plongée successive)"})
                                 : std::string()));
    // An empty group from the previous dive is what marks the dive as not repetitive. The flag is
    // kept for the hints of boxes 2 to 4, which explain their missing values by it.
    const bool notRepetitive = text(1).empty();

    value(2);
    // The interval is blanked when the profile starts without one and the value has not changed
    // since the sample before: with 0, 0, 0 sample 2 is blank, with 0, 0, 5 it shows its interval.
    // The test on i comes first so that i - 1 is not read at sample 0.
    if (i >= 1 && doc.SampleSurfaceInterval[0] == 0 && doc.SampleSurfaceInterval[i] == doc.SampleSurfaceInterval[i - 1])
        panels[1]->SetCaption("");
    else
        label(2, {"Intervallo", "Interval", "Intervalle"});
    {
        std::string h =
            Pick({"intervallo trascorso in superficie fra le due immersioni ",
                  "surface interval between the two dives ", "intervalle passé à la surface entre les deux plongées "});
        // A dive that is not repetitive is the first reason given; the missing interval is
        // mentioned only for a repetitive one.
        if (notRepetitive)
            h += Pick({" (nullo in quanto l' immersione corrente non è ripetitiva)",
                       " (the current dive is  not a  repetitive dive)",
                       " (nul car la plongée actuelle n'est pas une plongée successive)"});
        else if (text(2).empty())
            h += Pick({" (nullo in quanto non c'è stato alcun intervallo)", " (N/A because no interval)",
                       " (Nul car il n'y a eu aucun intervalle)"});
        hint(2, h);
    }

    value(3);
    label(3, {" Grup.", " Group", " Groupe"});
    hint(3, Pick({"gruppo ripetitivo alla fine dell' intervallo in superficie",
                  "repetitive group at the end of previous surface interval",
                  "groupe de plongée successive à la fin de l'intervalle de surface"}) +
                (notRepetitive ? Pick({" (nullo in quanto l' immersione corrente non è ripetitiva)",
                                       " (null the current dive is  not a  repetitive dive)",
                                       " (nul, car la plongée actuelle n'est pas une plongée successive)"})
                               : std::string()));

    value(4);
    label(4, {"Tempo", "Time", "Temps"});
    // At zero depth the text just copied is removed again, and the hint names the depth as the
    // reason in place of the repetitive-dive one.
    if (zeroDepth) {
        panels[3]->SetCaption("");
        hint(4, Pick({"tempo di azoto residuo (nullo in quanto la profondità è nulla)",
                      "residual nitrogen time (null because the dept is zero)",
                      "temps d'azote résiduel (nul car la profondeur est nulle)"}));
    } else {
        hint(4, Pick({"tempo di azoto residuo da sommare al tempo sul fondo",
                      "residual nitrogen time that should be added to bottom time",
                      "temps d'azote résiduel à ajouter au temps de fond"}) +
                    (notRepetitive ? Pick({" (nullo in quanto l' immersione corrente non è ripetitiva)",
                                           " (null the current dive is  not a  repetitive dive)",
                                           " (nul car la plongée actuelle n'est pas une plongée successive)"})
                                   : std::string()));
    }

    value(5);
    label(5, {"Profon.", "Depth", "Profon."});
    hint(5, Pick({"profondità presente in tabella da utilizzare per determinare la decompressione",
                  "depth insert into the table for elaborate the decompression",
                  "profondeur présente sur la table à utiliser afin de déterminer la décompression"}));
    // The phrase brings its own leading blank, so the hints join it without one: "42 mt" makes
    // "ascent time from 42 mt to surface", and an empty depth leaves "ascent time to surface". It
    // is built here, while box 5 still holds its text; the surface rule further down may blank the
    // box.
    f->TableDepthFromText = text(5).empty() ? std::string() : Pick({" dai ", " from ", " de "}) + text(5);
    const std::string& from = f->TableDepthFromText;

    value(6);
    label(6, {"Tempo", "Time", "Temps"});
    if (zeroDepth) {
        panels[5]->SetCaption("");
        hint(6, Pick({"tempo sul fondo presente in tabella da utilizzare per determinare la decompressione (nullo in "
                      "quanto la profondità è nulla)",
                      "bottom time for elaborate the decompression (null because depth is zero)",
                      "temps de fond présent sur la table à utiliser afin de déterminer la décompression (nul car "
                      "profondeur nulle)"}));
    } else {
        hint(6, Pick({"tempo sul fondo presente in tabella da utilizzare per determinare la decompressione",
                      "bottom time for elaborate the decompression",
                      "temps de fond présent sur la table à utiliser afin de déterminer la décompression"}));
    }

    value(7);
    label(7, {"Tem.Ris.", "Res.Tim.", "Tps.Rem."});
    // Index 11 is box 12, the shallowest stop. That box is refilled only in the loop below and
    // still shows the previous sample, so the document is read directly. When this stop is empty
    // the ascent is described as going straight to the surface.
    if (doc.TableResultTexts[kPanelField[11]][v][i].empty())
        hint(7, Pick({"tempo di risalita" + from + " fino alla superficie", "ascent time" + from + " to surface",
                      "temps de remontèe" + from + " jusq'à la surface"}));
    else
        hint(7, Pick({"tempo di risalita" + from + " fino alla prima sosta di decompressione",
                      "ascent time" + from + " fo first decompression stop",
                      "temps de remontèe" + from + " jusq'au premier palier de décompression"}));

    // The stops, deepest first: 5, 4, 3, 2 and 1 times the table's stop distance.
    for (int k = 1; k <= 5; ++k) {
        // k runs over boxes 8 to 12 while the factor falls from 5 to 1. A step of 3 metres gives
        // captions from "15.0m" down to " 3.0m".
        const int p = 7 + k;
        value(p);
        // English shows feet from the table's own step in feet, not from a conversion of the
        // metres, so the stops keep the figures held for that unit. The other languages show
        // metres.
        const std::string stop = CurrentLanguage() == 1
                                     ? vcl::Sprintf("%4.1ff", (6 - k) * doc.AscentMethodStopStepFeet[v])
                                     : vcl::Sprintf("%4.1fm", (6 - k) * doc.AscentMethodStopStepMetres[v]);
        labels[p - 1]->SetCaption(stop);
        if (text(p).empty())
            hint(p, Pick({"sosta di decompressione a " + stop + " (non necessaria)",
                          "decompression stop to " + stop + " (not necessary)",
                          "palier de décompression à " + stop + " (non nécessaire)"}));
        else
            hint(p, Pick({"sosta di decompressione a " + stop + " " + text(p),
                          "decompression stop to " + stop + " " + text(p),
                          "palier de décompression à " + stop + " " + text(p)}));
    }

    value(13);
    label(13, {"Tem.Tot.Dc.", "Tot.Dc.Tim.", "Tps.Tot.Dc."});
    if (text(5).empty())
        hint(13, Pick({"tempo totale di risalita fino alla superficie comprese le eventuali soste di decompressione",
                       "total ascent time to the surface included the eventual deco stops",
                       "temps total de remontée à la surface y compris les éventuels paliers de décompression"}));
    else
        hint(13, Pick({"tempo totale di risalita" + from +
                           " fino alla superficie comprese le eventuali soste di decompressione",
                       "total ascent time" + from + " to surface included the eventual deco stops",
                       "temps total de remontée" + from +
                           " jusqu'à la surface y compris les éventuels paliers de décompression"}));

    value(14);
    label(14, {" Grup.", " Group", " Groupe"});
    hint(14, Pick({"gruppo ripetitivo alla fine della risalita una volta effettuate le eventuali soste di "
                   "decompressione indicate dalle tabelle",
                   "repetitive group at the end of ascent and after eventuals decompression stops indicated from the "
                   "tables",
                   "Groupe de plongée successive à la fin de la remontée une fois éffectués les éventuels paliers de "
                   "décompression indiqués par les tables"}));

    value(15);
    label(15, {"Dur.Eq.", "Eq.Dur.", "Dur.Eq"});
    hint(15, Pick({"durata equivalente della decompressione", "decompression equivalent time",
                   "durée équivalente de la décompression"}));

    // Blanking comes after all hints are made, because the one for box 13 looks at box 5 and would
    // otherwise lose its depth. The hints themselves stay as they were built.
    if (!BelowSurface(doc, i))
        for (int p : {5, 7, 13, 14, 15})
            panels[p - 1]->SetCaption("");
    // The tables' stops, as the methods', count no helium: the notice is the line the lookup's area keeps after
    // the lookup's own (each of which ends its line).
    std::string lookup = LookupTextIn(doc.SampleTableText[i], CurrentLanguage());
    // The question is put for s, the sample asked for, and not for i, which may have gone back to
    // the start of the ascent.
    if (HeliumBreathed(doc, s)) {
        // The line break is added only between two texts: an empty lookup gets no blank first
        // line, and one that already ends its line gets no second break.
        if (!lookup.empty() && !lookup.ends_with('\n'))
            lookup += '\n';
        lookup += Pick(HeliumNotCountedText());
    }
    // The method shown beside the tables: a schedule it could not work out whole is said under them too.
    if (const int m = doc.SelectedMethod; ScheduleIncomplete(doc, m, i)) {
        // The same check is needed again, since the text may now end with the helium notice
        // instead of a lookup line.
        if (!lookup.empty() && !lookup.ends_with('\n'))
            lookup += '\n';
        lookup += Pick(ScheduleIncompleteText(doc, m, i));
    }
    f->Label_deco.SetCaption(lookup);
    // Has to follow SetCaption, because the caption is what it measures.
    f->FitLookupLines();
}

void TTabelForm1::FitLookupLines() {
    vcl::TCanvas canvas;
    // The measuring canvas takes the label's own font, so a change of that font is followed here.
    canvas.Font().Assign(Label_deco.Font());
    int widest = 0;
    const std::string& text = Label_deco.Caption();
    // Goes line by line, a last line without a break ending at the text's end. "ab\ncd" is
    // measured as "ab" and "cd"; a break at the very end adds no empty line, as start then equals
    // the size.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        widest = std::max(widest, canvas.TextWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    // Wider only: the window does not jump as the pointer goes along the profile.
    const int needed = Label_deco.Left() + widest + kInset;
    // With the label at 4 and a widest line of 600, 608 is needed: a window 526 wide grows to 608
    // and the label to 600, while one already 700 wide keeps both its widths.
    if (needed <= ClientWidth())
        return;
    SetClientWidth(needed);
    Label_deco.SetWidth(widest);
    // While this window is hidden the panel is left where it is; FormShow asks it to move when the
    // window appears.
    if (TComputerForm1* panel = ComputerForm1.IfBuilt(); panel && panel->Visible() && Visible())
        panel->KeepClearOfTables(this);
}

std::string LookupTextIn(std::string text, int language) {
    // The lookup writes its lines in Italian, the words between the figures; the window shows them in the
    // reader's language (the longer piece first where one begins another).
    static const Text3 pieces[] = {
        {"immersione oltre i limiti della tabella ", "dive beyond the limits of table ",
         "plongée hors des limites de la table "},
        {"immersione a ", "dive at ", "plongée à "},
        {"mt per ", "mt for ", "mt pendant "},
        {"' effettuata a ", "' made at ", "' effectuée à "},
        {"livello del mare,", "sea level,", "niveau de la mer,"},
        {"mt s.l.m.,", "mt above sea level,", "mt d'altitude,"},
        {"'ris, sosta", "'asc, stop", "'rem, palier"},
        {" nessuna,", " none,", " aucun,"},
    };
    // Italian is the language the text is already in, and an unknown number is treated like it:
    // the text comes back unchanged.
    if (language <= 0 || language > 2)
        return text;
    for (const Text3& piece : pieces) {
        const std::string& from = piece.In(0);
        const std::string& to = piece.In(language);
        // Each piece is replaced wherever it occurs, the search going on behind the new words so
        // that they are not searched again for the same piece. In English "immersione a 30mt per
        // 20" becomes "dive at 30mt per 20" with the second piece and "dive at 30mt for 20" with
        // the third.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace profile
