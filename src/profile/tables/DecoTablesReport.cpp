/*
 * Builds the text of one air-table method as tab-separated lines: dive rows with computed ascent
 * times and gas volumes, then the surface-interval and residual-nitrogen blocks.
 * DecoTablesReportLines reads the table set chosen by t and passes finished lines in display order
 * to a ReportLines store, whose Take yields the result. The data set decides the metre rounding,
 * group labels and hidden columns; the language decides the wording and whether depths show in
 * feet or metres. Times and gas are computed from metres in either case.
 */
#include "profile/tables/DecoTablesReport.h"

#include <array>
#include <cmath>

#include "common/NumberTexts.h"
#include "common/Units.h"
#include "profile/tables/AirTables.h"
#include "profile/tables/DecoTableLookup.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

constexpr double kWaterDensity = 1.02564265408;
constexpr double kSurfacePressure = units::SeaLevelKgCm2;
// The report's breathing rate (l/min) for the gas columns.
constexpr double kBreathingRate = 20;
// On the revision-6 table a stop at 50, 40 or 30 ft counts one third of a minute less: its travel is included.
constexpr double kRev6StopTravel = 0.33333334f;
constexpr int kRev6Method = 6;

std::string Whole(long long v) {
    return std::to_string(v);
}

// The line store of one report: full at the last line, which further lines overwrite.
class ReportLines {
public:
    explicit ReportLines(int language) : language_(language) {}
    void Add(const std::string& text) {
        lines_[index_] = text;
        // index_ is the next line to write and stops at the last slot, so it stays a valid
        // subscript however many lines are added.
        if (index_ < kDecoTablesReportLineCapacity - 1)
            ++index_;
    }
    void Add(const Text3& text) { Add(text.In(language_)); }
    // Lines 0 up to the current index, the (empty) line at the index included.
    std::vector<std::string> Take() const {
        // After three lines the index is 3 and four lines are returned, the fourth empty. Once the
        // store is full, the final line returned is the last one written.
        return std::vector<std::string>(lines_.begin(), lines_.begin() + index_ + 1);
    }

private:
    int language_;
    int index_ = 0;
    std::array<std::string, kDecoTablesReportLineCapacity> lines_{};
};

// The order must match the cells appended in DecoTablesReportLines: depth, time, five stops,
// group, then ascent time, equivalent minutes, ascent gas, total time and total gas.
const Text3 kColumns[13] = {
    {"prof.", "depth", "prof."},
    {"tempo", "time", "temps"},
    {"15mt", "50ft", "15mt"},
    {"12mt", "40ft", "12mt"},
    {"9mt", "30ft", "9mt"},
    {"6mt", "20ft", "6mt"},
    {"3mt", "10ft", "3mt"},
    {"gr.", "gr.", "gr."},
    {"risalita", "ascent", "remontée"},
    {"d.e.ris.", "t.e.a.", "d.e.ris."},
    {"cons.ris.", "cons.res.", "cons.rem."},
    {"dura.tot.", "time.tot.", "durée.tot."},
    {"cons.tot.", "cons.tot.", "cons.tot."},
};

std::string HeaderLine(int language) {
    std::string line;
    for (int i = 0; i < 13; ++i)
        line += (i ? "\t" : "") + kColumns[i].In(language);
    return line;
}

std::string SeparatorLine() {
    std::string line;
    for (int i = 0; i < 13; ++i)
        line += std::string(13, '-') + "\t";
    return line;
}

// The metres of a row depth: data set B rounds by its own factor.
int RowMetres(bool setB, int depthFt) {
    // The casts truncate. The added 0.1 keeps a product that lands just under a whole number from
    // losing a metre: 40 ft gives 12.1 and so 12.
    return setB ? static_cast<int>(units::MetresPerFoot * depthFt) : static_cast<int>(0.3 * depthFt + 0.1);
}

std::string MinutesCell(std::int32_t minutes) {
    return Whole(minutes) + "'\t";
}

// The label of a group in the surface-interval block: the letter, or its coefficient on data set B.
std::string GroupLabel(bool setB, std::int32_t code) {
    // A group code is the character value of its letter, so the cast yields the letter to print.
    return setB ? "  " + GroupCoefficientShortText(code) + "\t"
                : "    " + std::string(1, static_cast<char>(code)) + "\t";
}

}  // namespace

Text3 DecoTablesQuestion() {
    return {"Vuoi controllare le tabelle di decompressione impiegate in questo programma?",
            "Do you want to verify the decompression tables used in this program?",
            "Voulez-vous controler les tables de décompression utilisées dans ce programme?"};
}

Text3 DecoTablesCaption(const std::string& N, const std::string& R) {
    return {"Tabelle " + N + " con velocità di risalita " + R, "Tables " + N + " with ascent rate " + R,
            "Tables " + N + " avec vitesse de remontée " + R};
}

Text3 DecoTablesSaveName(const std::string& S) {
    return {"Tabelle " + S, "Tables " + S, "Tables " + S};
}

std::vector<std::string> DecoTablesReportLines(int t, int language, const std::string& N, const std::string& R) {
    const AirTableSet& set = AirTable(t);
    const bool setB = AirTableDataOf(t) == AirTableData::Marlesco;
    const bool english = language == 1;
    const std::string separator = SeparatorLine();
    const Text3 notAvailable{"non disponibile", "not available", "non disponible"};

    ReportLines out(language);
    out.Add(Text3{"Tabella 1 - " + N + " con risalita dal fondo effettuata con velocità costante " + R,
                  "Table 1 -  " + N + " with constant ascent rate from the bottom " + R,
                  "Table 1 -  " + N + " avec remontée effectuée à vitesse constante " + R});

    int lastDepth = 0;
    for (int i = 0; i < kAirTableRecordCount; ++i) {
        const AirTableRecord& r = set.records[i];
        const bool available = AirTableRecordAvailable(t, i);
        // A row with the same bottom time as its successor is dropped, so a run of equal times
        // leaves its last record: of 60, 60, 70 the first goes.
        const std::int32_t nextTime =
            i + 1 < kAirTableRecordCount ? set.records[i + 1].bottomMin : set.surfaceIntervals[0][0];
        // A row of which only the depth is known is always listed, so that no unknown row hides another.
        if (available && (r.bottomMin == nextTime || (setB && r.group == 'A')))
            continue;
        const int f = r.depthFt;
        const int M = RowMetres(setB, f);
        std::string line;
        // Opens a depth block. lastDepth changes only when a row is listed, so if a block's first
        // record was skipped, the next listed one still brings the heading. Records must come in
        // ascending depth: a shallower one would fall under the previous heading with a blank
        // depth cell.
        if (f > lastDepth) {
            out.Add(separator);
            out.Add(HeaderLine(language));
            out.Add(separator);
            lastDepth = f;
            line = english ? Whole(f) + " ft\t" : Whole(M) + " mt\t";
        } else {
            line = "\t";
        }
        if (!available) {
            // The extra tab leaves the time cell empty. Leaving the loop body here keeps the
            // record's unknown figures out of the sums.
            out.Add(line + "\t" + notAvailable.In(language) + "\t");
            continue;
        }
        line += MinutesCell(r.bottomMin);
        const std::int32_t stops[5] = {r.stop50, r.stop40, r.stop30, r.stop20, r.stop10};
        for (int k = 0; k < 5; ++k) {
            // A zero 10 ft stop prints as 0' when the next record has one, marking the last row
            // before stops begin. Stops of 0, 0, 3 read blank, 0', 3'.
            const bool markLast =
                k == 4 && stops[k] == 0 && i + 1 < kAirTableRecordCount && set.records[i + 1].stop10 >= 1;
            line += stops[k] >= 1 || markLast ? MinutesCell(stops[k]) : "\t";
        }
        line += setB ? GroupCoefficientShortText(r.group) + "\t" : std::string(1, static_cast<char>(r.group)) + "\t";

        const double v = set.ascentRate;
        const double p = set.pressureStep;
        const double T = r.bottomMin;
        double stopSum = 0, weighted = 0;
        for (int k = 0; k < 5; ++k) {
            // The reduction affects the sums and not the printed cell: 5 minutes at 30 ft count as
            // about 4.67. A zero stop is exempt, since it would turn negative.
            double s = stops[k];
            if (t == kRev6Method && k < 3 && stops[k] != 0)
                s -= kRev6StopTravel;
            stopSum += s;
            // k runs from the 50 ft stop to the 10 ft one, so 5 - k is the number of pressure
            // steps added to the surface pressure: 5 at 50 ft, 1 at 10 ft.
            weighted += s * ((5 - k) * p + kSurfacePressure);
        }
        // Minutes from leaving the bottom to surfacing: travel at v metres per minute plus the
        // stops. The rate must not be zero.
        const double Q = M / v + stopSum;
        // Stop and travel minutes weighted by pressure, which the breathing rate turns into
        // litres. Travel counts at the mean of bottom and surface pressure, hence 0.05 per metre,
        // half of 0.1.
        const double E = weighted + (M * kWaterDensity * 0.05 + kSurfacePressure) * M / v;
        // Minutes become whole seconds; the 0.1 stops a product such as 279.9999 from being cut to
        // 279 instead of 280.
        line += FormatDuration(static_cast<float>(vcl::SaturatedTrunc<long long>(Q * 60 + 0.1))) + "\t";
        line += FormatFixed(static_cast<float>(E), 1, 5, 2) + "'\t";
        line += FormatFixed(static_cast<float>(E * kBreathingRate), 1, 5, 1) + " lt\t";
        line += FormatDuration(static_cast<float>(vcl::SaturatedTrunc<long long>((T + Q) * 60 + 0.1))) + "\t";
        // The pressure step spans 3 m, so a third of it applies per metre of bottom depth. With a
        // bottom pressure of 4, T = 10 and E = 6, the total is (40 + 6) * 20 = 920 litres.
        line += FormatFixed(static_cast<float>(((M * p / 3 + kSurfacePressure) * T + E) * kBreathingRate), 1, 6, 1) +
                " lt\t";
        out.Add(line);
    }

    out.Add(separator);
    out.Add(setB ? Text3{"Tabelle 2 e 3 - Tempi di maggiorazione per immersioni successive dopo riduzione del "
                         "coefficiente per l'intervallo in superficie",
                         "Tables 2 and 3 - Times of increase for repetitives dives after reduction of the "
                         "coefficient for the interval in surface",
                         "Tables 2 et 3 - Temps de majoration pour plongées successives après réduction du "
                         "coefficient pour l'intervalle de surface"}
                 : Text3{"Tabelle 2 e 3 - Tempi di azoto residuo per immersioni ripetitive dopo riduzione del gruppo "
                         "ripetitivo per l'intervallo in superficie",
                         "Tables 2 and 3 - Times of residual nitrogen for repetitives dives after reduction of the "
                         "repetitive group for the interval in surface",
                         "Tables 2 et 3 - Temps d'azote résiduel pour plongées successives après réduction du "
                         "groupe successif pour l'intervalle de surface"});
    out.Add(separator);

    // Data set B has no groups A, D, G, J, M, O and Z: their rows and columns are left out.
    std::array<bool, kAirTableGroupCount> rowShown, columnShown;
    rowShown.fill(true);
    columnShown.fill(true);
    if (setB) {
        for (char g : {'A', 'D', 'G', 'J', 'M', 'O', 'Z'})
            rowShown[AirTableGroupIndex(g)] = false;
        // Columns run from Z back to A, so these are the letters above mirrored: M has index 12
        // and lands in column 15 - 12 = 3. Both lists must change together.
        for (int c : {0, 1, 3, 6, 9, 12, 15})
            columnShown[c] = false;
    }
    const auto columnCode = [](int c) { return AirTableGroupCode(kAirTableGroupCount - 1 - c); };

    for (int r = 0; r < kAirTableGroupCount; ++r) {
        std::string line = GroupLabel(setB, AirTableGroupCode(r));
        for (int c = 0; c < kAirTableGroupCount; ++c) {
            if (!columnShown[c])
                continue;
            // surfaceIntervals holds its columns in display order, Z first, so c indexes it
            // directly. A zero cell is left blank.
            const std::int32_t cell = set.surfaceIntervals[r][c];
            line += cell != 0 ? FormatDuration(static_cast<float>(cell)) + "'\t" : "\t";
        }
        if (rowShown[r])
            out.Add(line);
    }

    out.Add(std::string());
    // One row of labels serves both blocks, closing the intervals above and heading the nitrogen
    // times below. The leading tab skips the row-label column.
    std::string groups = "\t";
    for (int c = 0; c < kAirTableGroupCount; ++c)
        if (columnShown[c])
            groups += GroupLabel(setB, columnCode(c));
    out.Add(groups);
    out.Add(std::string());

    for (int j = 0; j < kAirTableGroupCount; ++j) {
        std::string line =
            english ? Whole(AirTableColumnDepthFeet(t, j)) + " ft\t" : Whole(AirTableColumnDepthMetres(t, j)) + " mt\t";
        // residualNitrogen is indexed by group from A upwards, so g counts down to match the label
        // row, and the visibility test converts g back to its column. Zeros are printed here,
        // unlike in the interval block.
        for (int g = kAirTableGroupCount - 1; g >= 0; --g) {
            if (columnShown[kAirTableGroupCount - 1 - g])
                line += FormatDuration(static_cast<float>(set.residualNitrogen[g][j])) + "'\t";
        }
        out.Add(line);
    }
    // Take adds the empty line at the index after this one, so the text ends with two empty lines
    // unless the store is full.
    out.Add(std::string());
    return out.Take();
}

}  // namespace profile
