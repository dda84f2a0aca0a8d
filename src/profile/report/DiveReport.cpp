/*
 * Builds the written report of a computed dive profile in Italian, English and French, writing the
 * current language's text into the document's report lines. BuildDiveReport runs one DiveReport,
 * which states the method and any corrections and then walks the samples once. On that walk a
 * change of elapsed time from zero opens a later dive, a levelling off after an ascent opens a
 * stop, and a return of elapsed time to zero writes the dive's summary. All text passes through
 * ReportWriter, whose pieces sit in the document's HeaderText and stay there until replaced, so
 * the order of Set, Append and Emit matters. Stop rows gather in a second list that the summary
 * copies into the report. The first dive's figures are also stored as texts in the main members'
 * CurrentDiveValues.
 */
#include "profile/report/DiveReport.h"

#include <algorithm>
#include <cmath>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MethodLimits.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/HeliumNotice.h"
#include "profile/report/ProfileLabels.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// The fields of the air-table lookup's texts that the report reads.
enum TableField {
    // The values index the first dimension of TableResultTexts, so they must match the order in
    // which the lookup stores its texts. AirTableStops reaches fields 8 to 10 by arithmetic from
    // ShallowStopField, so the five stop fields have to stay consecutive, deepest first.
    IntervalField = 1,
    FirstStopField = 7,  // 15 m; 8 to 11 are 12, 9, 6 and 3 m
    ShallowStopField = 11,
    DecoTimeField = 12,
    GroupAfterField = 13,
    EquivalentDurationField = 14,
    TotalTimeField = 15,
    SiteAscentRateField = 16,
};

// Accented letters are single-byte escapes. A literal is split after an escape when the next
// letter is a hexadecimal digit, because \xE9 followed directly by e would be read as one longer
// escape.
const Text3 IncompleteDive0{"Immersione non descritta perch\xE8 non completata.", "Dive not described incompleted.",
                            "Plong\xE8"
                            "e non complet\xE9"
                            "e."};
const Text3 IncompleteLaterDive{"Immersione non descritta perch\xE8 non completata.", "Dive not described incompleted.",
                                "Plong\xE9"
                                "e non complet\xE9"
                                "e."};
// Joined between a table's name and its speed text, hence the blank at both ends.
const Text3 TableSpeedPiece{" con velocit\xE0 di risalita (in mare) ", " with ascent rate (in sea) ",
                            " avec vitesse de remont\xE9"
                            "e (en mer) "};

// The leading number of a text (blanks before it skipped), 0 when it has none: "  15:00" gives 15.
double LeadingNumber(const std::string& text) {
    // Only blanks are skipped. An empty or all-blank text returns 0, the same as a text that
    // starts with a letter, so callers can use a result above 0 as the test for a usable value.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    double value = 0;
    bool negative = false;
    if (text[i] == '-') {
        negative = true;
        ++i;
    }
    // Stops at the first character that is not a digit, so a decimal point or a colon ends the
    // number: "12.50" and "12:30" both give 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Returns the whole text when it is shorter than count, so callers need not test the length first.
std::string Head(const std::string& text, std::size_t count) {
    return text.substr(0, std::min(count, text.size()));
}

// A depth of two decimals ("6.00", "123.45") as the five characters the main window keeps: one decimal, blanks in
// front.
std::string FiveCharacterDepth(const std::string& depth) {
    // The second decimal is cut, not rounded: "6.00" becomes "  6.0", "12.38" becomes " 12.3" and
    // "123.45" becomes "123.4". A text of another length goes through unchanged.
    return depth.size() == 4   ? "  " + Head(depth, 3)
           : depth.size() == 5 ? " " + Head(depth, 4)
           : depth.size() == 6 ? Head(depth, 5)
                               : depth;
}

// What a dive form takes is in the form's own units whatever the station's language shows: metres, °C, litres,
// bar and litres a minute, from the computed numbers.
constexpr double kFormUnit = 1.0;

// Builds the report lines: pieces are set in the three languages, and the current language's piece is appended
// to the open line or emitted with it. Lines stop at 395; further text keeps being appended there.
class ReportWriter {
public:
    // Writing starts one line after ComputedReportLines and leaves the lines before it alone. The
    // index is held between 1 and the last line of the array, and the starting line is emptied
    // because appending would otherwise extend text left from an earlier report.
    ReportWriter(Immersione& doc) : doc_(doc), language_(CurrentLanguage()), line_(doc.ComputedReportLines + 1) {
        if (line_ < 1)
            line_ = 1;
        if (line_ > ReportLineCapacity - 1)
            line_ = ReportLineCapacity - 1;
        doc_.ReportLines[line_].clear();
    }

    // The pieces are kept in the document and not in the writer, and they outlive the call. Append
    // adds them again if nothing new was set, and Stops looks at the Italian piece to learn
    // whether the last thing written was blank.
    void Set(const Text3& pieces) {
        doc_.HeaderText[0] = pieces.It;
        doc_.HeaderText[1] = pieces.En;
        doc_.HeaderText[2] = pieces.Fr;
    }
    void Set(const std::string& same) { Set(Text3{same, same, same}); }
    // Leaves the line open, so a later Append or Emit continues the same sentence. Stops uses this
    // to begin a stop's line at one sample and finish it many samples later.
    void Append() { doc_.ReportLines[line_] += doc_.HeaderText[language_]; }
    void Emit() {
        Append();
        // On the last line the index stays put and the line is not cleared, so no text is lost and
        // no write goes past the array.
        if (line_ + 1 < ReportLineCapacity) {
            ++line_;
            doc_.ReportLines[line_].clear();
        }
    }
    void EmitLine(const Text3& pieces) {
        Set(pieces);
        Emit();
    }
    // Gives an empty line only when the current line has nothing in it; on an open line it just
    // ends that line. In both cases the pieces are left empty afterwards.
    void Blank() {
        Set(std::string());
        Emit();
    }
    bool LineEmpty() const { return doc_.ReportLines[line_].empty(); }
    // A line left open (a stop whose end the profile does not reach) ends before the next sentence, with a full
    // stop in place of its last comma.
    void CloseOpenLine() {
        if (LineEmpty())
            return;
        std::string& line = doc_.ReportLines[line_];
        if (line.back() == ',')
            line.back() = '.';
        // The empty pieces are needed because Emit appends whatever is set, and the text already
        // on the line would otherwise be repeated.
        Set(std::string());
        Emit();
    }
    int Line() const { return line_; }
    int Language() const { return language_; }

private:
    Immersione& doc_;
    int language_;
    int line_;
};

// Holds the state of one pass over the samples: the current dive, its stop count and the open
// stop. The samples have to be visited in ascending order, since stops, dives and tank changes are
// recognised by comparison with what came before. An object serves for a single Build.
class DiveReport {
public:
    // A selected table outside the air tables falls back to table 0, so t_ can index the table
    // texts and names without further tests. Creating out_ already clears the first report line.
    DiveReport(Immersione& doc, int m, int limit)
        : doc_(doc),
          main_(doc.Main),
          m_(m),
          limit_(limit),
          out_(doc),
          t_(doc.SelectedTableMethod >= 0 && doc.SelectedTableMethod < AirTableMethods ? doc.SelectedTableMethod : 0) {}

    // Returns the writer's line index after the last Emit. Below the capacity limit this is the
    // emptied line that follows the last closed one, not the last line with text.
    int Build() {
        main_.ReportDivesComplete = 1;
        // Tank changes are numbered from 1, so 0 means that none has been reported yet. Tanks
        // moves this on from dive to dive, and a second report of the same document must start
        // again from 0.
        doc_.ReportedTankChange = 0;
        Opening();
        PersonalCorrections();
        // The stops the report lists and the method's texts above come from nitrogen alone.
        if (HeliumBreathed(doc_, limit_ - 1))
            out_.EmitLine(HeliumNotCountedText());
        // Where the method's schedules were cut at its stop table or had a stop it could not clear.
        if (MethodLimitsReached(doc_, m_, limit_ - 1))
            out_.EmitLine(MethodLimitsReachedReportText());
        // With fewer samples computed than the record holds, the report says up to what time it
        // reaches. The sample is clamped because limit_ may equal the size of the sample arrays or
        // exceed it.
        if (limit_ < doc_.Record.Number_of_samplings) {
            const int upToSample = std::clamp(limit_, 0, ProfileSamples - 1);
            const std::string upTo = FormatBottomTimeValue(doc_, upToSample, 3, 2, ModeValueUnit) + ".";
            out_.EmitLine({"Elaborazione attualmente in corso: relazione elaborata fino a " + upTo,
                           "Elaboration current: relation to " + upTo,
                           "Le calcul est en cours: relation calcul\xE9 jusqu'\xE0 " + upTo});
        }
        out_.Blank();

        out_.EmitLine({"Prima immersione: ", "First dive: ",
                       "Premi\xE8re plong\xE9"
                       "e: "});
        // The walk still goes on after this notice. Stops is then held back for this dive by the
        // test on its maximum depth further down.
        if (doc_.DiveMaxDepth[0] <= 0)
            Incomplete(IncompleteDive0);
        // The row list must hold its headings before the first stop is met, since AddStopRow only
        // appends. NewDive repeats this for later dives.
        StartStopList();

        const float* elapsed = doc_.SampleElapsedTime;
        const int end = std::min(limit_, ProfileSamples);
        // The order inside the loop matters: NewDive comes first so that the sample is judged
        // against the new dive's maximum depth, and Summary comes last so that a stop ending on
        // this sample is written before the dive is closed.
        for (int k = 1; k < end; ++k) {
            // Elapsed time leaving 0 marks a descent from the surface. The step into sample 1 is
            // excluded because the first dive's heading is already written and j_ must stay 0 for
            // it.
            if (k != 1 && elapsed[k - 1] == 0 && elapsed[k] > 0 && LaterDiveFound())
                NewDive();
            // Samples at the dive's maximum depth are passed over, as are those where the method's
            // value for compartment 0 is not negative, so a level stretch there opens no stop. The
            // test on j_ comes first because it guards the index of the two that follow.
            if (j_ < ProfileDives && doc_.DiveMaxDepth[j_] > 0 && doc_.SampleDepth[k] < doc_.DiveMaxDepth[j_] &&
                doc_.CompartmentInspiredExcess[m_][0][k] < 0)
                Stops(k);
            // The summary comes at the first sample with zero elapsed time, one after the dive's
            // last counted sample. With elapsed time above 0 at sample 119 and 0 at sample 120, it
            // is called with 120.
            if (k != 1 && elapsed[k - 1] > 0 && elapsed[k] == 0)
                Summary(k);
        }
        // A profile that ends on the sample of its last surfacing has no sample after it at which the dive's
        // summary would come: it is written at the end.
        if (end == doc_.Record.Number_of_samplings && end >= 3 && elapsed[end - 1] > 0 && j_ < ProfileDives &&
            doc_.DiveEndSample[j_] == end - 2 && doc_.SampleDepth[end - 1] == 0 && doc_.DiveMaxDepth[j_] > 0)
            Summary(end);
        // The last line is closed with nothing more: the pieces of the last sentence were written already.
        out_.Set(std::string());
        out_.Emit();
        return out_.Line();
    }

private:
    // The computation found a dive after dive j: the surface samples that follow the last surfacing start none.
    bool LaterDiveFound() const { return j_ < doc_.DiveCount && j_ + 1 < ProfileDives; }

    // Lowers the flag that Build raised at the start. Nothing raises it again during the pass, so
    // one incomplete dive marks the whole report.
    void Incomplete(const Text3& line) {
        main_.ReportDivesComplete = 0;
        out_.EmitLine(line);
        out_.Blank();
    }

    void Opening() {
        const std::string speed = DecoMethodTable.AscentSpeedText[m_];
        const std::string difference = FormatStopPressureDifferenceValue(doc_, m_, 5, 3, ModeFull);
        const shared::SharedState& state = shared::State();
        // The parameters are listed when diagnostic mode is on, a custom method is enabled, the
        // reported method is that one and its model path is set. If one of these fails, the
        // ordinary sentence with the method's description is written.
        if (state.DiagnosticMode && state.OptionFlags.CustomMethodEnabled &&
            m_ == state.OptionFlags.CustomMethodIndex && !main_.CustomModelPath.empty()) {
            out_.EmitLine(
                {"Calcolo in tempo reale della decompressione effettuato con velocit\xE0 di risalita (in "
                 "mare) " +
                     speed + " e " + difference + ". Metodo caratterizzato dai seguenti parametri:",
                 "Calculation in real time of the decompression effected with the method with ascent "
                 "rate (sea water) " +
                     speed + " and " + difference + ". Method characterized from the following parameters:",
                 "Calcul en temps r\xE9"
                 "el de la d\xE9"
                 "compression effectu\xE9 avec la m\xE9thode avec vitesse de "
                 "remont\xE9"
                 "e (eau de mer) " +
                     speed + " et " + difference +
                     ". M\xE9thode caract\xE9ris\xE9"
                     "e des suivants param\xE8tres:"});
            out_.Blank();
            for (int c = 0; c < DecoMethodTable.CompartmentCount[m_] && c < CompartmentCapacity; ++c) {
                // The report shows the limit line in two forms. M0 and DM give the tolerated
                // tension from its surface value, while a and b give it as a + ambient pressure /
                // b. Hence a is M0 less DM times the sea-level pressure, converted to bar, and b
                // is 1 / DM. With M0 2.0, DM 1.25 and a sea-level pressure taken as 1.0, a is 0.75
                // before conversion and b is 0.8.
                const double m0 = DecoMethodTable.M0[m_][c], dm = DecoMethodTable.DM[m_][c];
                out_.Set("TE=" + vcl::FloatToStr(DecoMethodTable.HalfTime[m_][c]) +
                         " min K=" + vcl::FloatToStr(DecoMethodTable.K[m_][c]) + " 1/sec Mo=" + vcl::FloatToStr(m0) +
                         " kcq DM=" + vcl::FloatToStr(dm) +
                         " inc a=" + vcl::FloatToStr((m0 - dm * units::SeaLevelKgCm2) * units::KgCm2ToBar) +
                         " bar b=" + vcl::FloatToStr(1 / dm) + " 1/inc");
                out_.Emit();
            }
            // The custom method's sentence and list take the place of the ordinary opening, which
            // would otherwise follow as a second one.
            return;
        }
        const std::string description = DecoMethodTable.MethodDescription[m_];
        out_.EmitLine(
            {"Calcolo in tempo reale della decompressione effettuato col metodo qui convenzionalmente "
             "denominato " +
                 description + ", con velocit\xE0 di risalita (in mare) " + speed + " e " + difference + ".",
             "Calculation in real time of the decompression effected with the method here denominated "
             "conventionally " +
                 description + ", with ascent rate (sea water) " + speed + " and " + difference + ".",
             "Calcul en temps r\xE9"
             "el de la d\xE9"
             "compression effectu\xE9 avec la m\xE9thode qui sera ici "
             "conventionnellement d\xE9nom\xE9"
             "e " +
                 description +
                 ", avec vitesse de remont\xE9"
                 "e (eau de mer) " +
                 speed + " et " + difference + "."});
    }

    void PersonalCorrections() {
        // A percentage of 100 means no correction, and only a value below it is reported. With
        // both at 100 the paragraph is left out altogether.
        const bool mValue = doc_.Record.Percentage_of_value_M < 100;
        const bool gradient = doc_.Record.Percentage_of_the_gradient_of_value_M < 100;
        if (!mValue && !gradient)
            return;
        Text3 text{
            "I risultati del calcolo sono stati corretti adottando ulteriori criteri di sicurezza "
            "personalmente scelti e precisamente: ",
            "Elaboration correct with personal corrections: ",
            "Les calculs ont \xE9t\xE9 corrig\xE9s avec d'autres corrections personelles de securit\xE9 et "
            "precisement: "};
        // Adds to the three languages together, so the sentence can be put together in parts and
        // still be emitted as one line.
        auto add = [&text](const Text3& piece) {
            text.It += piece.It;
            text.En += piece.En;
            text.Fr += piece.Fr;
        };
        auto same = [](const std::string& piece) { return Text3{piece, piece, piece}; };
        if (mValue)
            add(same(FormatPersonalMValuePercentValue(doc_, 6, 2, ModeFull)));
        // The joining word is wanted only between two corrections; with a single one the sentence
        // runs straight from the introduction to its value.
        if (mValue && gradient)
            add({" e ", " and ", " et "});
        if (gradient)
            add(same(FormatPersonalGradientPercentValue(doc_, 6, 2, ModeFull)));
        add(same("."));
        out_.EmitLine(text);
    }

    void StartStopList() {
        // Used for two headings, codes and units, with the same calls, widths and column order as
        // AddStopRow so that the tabs line up. Sample 0 and compartment 0 serve merely as valid
        // indices.
        auto row = [this](LabelMode mode) {
            return FormatDepthValue(doc_, 0, 3, 1, mode) + "\t" + FormatBottomTimeValue(doc_, 0, 3, 2, mode) + "\t" +
                   FormatMValuePercentValue(doc_, m_, 0, 0, 3, 1, mode) + "\t" +
                   FormatMGradientPercentValue(doc_, m_, 0, 0, 3, 1, mode);
        };
        doc_.ReportLinesSecond[0] = row(ModeShortCode);
        doc_.ReportLinesSecond[1] = row(ModeUnit);
        doc_.ReportLinesSecond[2].clear();
        // Three rows are headings: codes, units and an empty one. StopList relies on this number
        // to tell whether a stop was added, so a change here has to be made there too.
        doc_.ReportLinesSecondCount = 3;
    }

    // The row of a stop that began at b0 and ended when the ascent resumed at k. Its percentages are those of
    // the stop's first level sample (b0 + 1): the arrival sample, still on the ascent, has none of its own.
    void AddStopRow(int b0, int k) {
        // When the list is full, further stops are dropped from it; their sentences in the main
        // report are still written.
        if (doc_.ReportLinesSecondCount >= ReportLineCapacity)
            return;
        const int level = std::min(b0 + 1, k);
        const int leading = doc_.MethodLeadingCompartment[m_][k];
        // An index outside the compartments falls back to compartment 0, which keeps the
        // percentage lookups inside their arrays. The compartment is read at k, the sample where
        // the ascent resumes, while the percentages are read at the level sample.
        const int c = leading >= 0 && leading < ProfileCompartments ? leading : 0;
        const std::string compartment = " (" + FormatLeadingCompartmentValue(doc_, m_, k, 1, 0, ModeValue) + ")";
        doc_.ReportLinesSecond[doc_.ReportLinesSecondCount++] =
            FormatDepthValue(doc_, b0, 3, 1, ModeValue) + "\t" + FormatBottomTimeValue(doc_, b0, 3, 2, ModeValue) +
            "\t" + FormatMValuePercentValue(doc_, m_, c, level, 3, 1, ModeValue) + compartment + "\t" +
            FormatMGradientPercentValue(doc_, m_, c, level, 3, 1, ModeValue) + compartment;
    }

    void NewDive() {
        ++j_;
        n_ = 0;
        // A stop left open by levelling off at the surface belongs to the dive before: the descent of this one
        // is no descent after a stop.
        stopStart_ = 0;
        // Drops the rows of the previous dive, which its summary has already copied into the
        // report.
        StartStopList();
        // The number is j_ after the increase, and the first dive is 0, so the second dive of a
        // profile is presented as repetitive dive 1.
        const std::string number = FormatPlainNumberValue(doc_, static_cast<float>(j_), 1, 0, ModeFull);
        Text3 line{"Immersione successiva " + number, "Repetitive dive " + number,
                   "Plong\xE9"
                   "es successive " +
                       number};
        // The interval is looked up at the dive's start sample. A start outside the arrays gives
        // an empty text, whose leading number is 0, and the heading is then written without an
        // interval.
        const int start = doc_.DiveStartSample[j_];
        const std::string& interval =
            start >= 0 && start < ProfileSamples ? doc_.TableResultTexts[IntervalField][t_][start] : std::string();
        if (LeadingNumber(interval) > 0) {
            line.It += "con intervallo di superficie dopo l'immersione precedente di " + interval + "\"";
            line.En += "with interval of surface after the preceding dive of " + interval + "\"";
            line.Fr +=
                "avec intervalle de surface apr\xE9s la plong\xE9"
                "e de " +
                interval + "\"";
        }
        line.It += " :";
        line.En += " :";
        line.Fr += " :";
        out_.EmitLine(line);
        if (doc_.DiveMaxDepth[j_] <= 0)
            Incomplete(IncompleteLaterDive);
    }

    // Compares the pressure rate of sample k with that of the sample before. Three changes matter:
    // ascent to level opens a stop, level to descent ends its sentence, and level to ascent closes
    // the stop and adds its row. Ascent shows as a rate below minus the threshold, because the
    // pressure falls.
    void Stops(int k) {
        const float* rate = doc_.SamplePressureRate;
        const float level = doc_.LevelRateThreshold;
        // Level means strictly inside the band on both sides of 0, the same test that is applied
        // to sample k below.
        const bool wasLevel = -level < rate[k - 1] && rate[k - 1] < level;
        if (rate[k - 1] < -level && -level < rate[k] && rate[k] < level) {
            // An ascent has just levelled off; one at the surface counts but writes nothing. The rate of a sample
            // is the change since the one before, so the stop began at k - 1, the first sample at its depth.
            stopStart_ = k - 1;
            ++n_;
            // Both the arrival sample and the one after it must be away from the surface. A stop
            // that fails this leaves the line empty, and the branch for the resumed ascent then
            // knows that there is nothing to finish.
            if (AwayFromSurface(doc_.SampleDepth[stopStart_]) && AwayFromSurface(doc_.SampleDepth[k])) {
                const std::string number = FormatPlainNumberValue(doc_, static_cast<float>(n_), 1, 0, ModeFull);
                const std::string depth = FormatDepthValue(doc_, stopStart_, 3, 1, ModeValueUnit);
                const std::string time = FormatBottomTimeValue(doc_, stopStart_, 3, 2, ModeValueUnit) + ",";
                out_.Set({"Sosta " + number + " a " + depth + ", con inizio a " + time,
                          "Stop " + number + " to " + depth + ", start to " + time,
                          "Palier " + number + " \xE0 " + depth +
                              ", avec d\xE9"
                              "but \xE0 " +
                              time});
                // Append and not Emit: the line ends with a comma and waits for the duration, for
                // the words about a descent, or for CloseOpenLine if the dive ends first.
                out_.Append();
            }
        } else if (stopStart_ != 0 && wasLevel && rate[k] > level && !doc_.HeaderText[0].empty()) {
            if (out_.LineEmpty())
                out_.Set({"Seguita da un'altra discesa.", "Followed from other come down.",
                          "Suivi d'une autre remont\xE9"
                          "e."});
            else
                out_.Set({" seguita da una discesa.", " followed from a come down.",
                          " suivi d'une remont\xE9"
                          "e."});
            out_.Emit();
        } else if (stopStart_ != 0 && wasLevel && rate[k] < -level) {
            // The rate at k covers the step from k - 1 to k, so k - 1 is the last sample at the
            // stop. A stop from sample 40 with the ascent resumed at 46 ends at 45 and lasts 5
            // intervals, or 100 seconds with samples 20 seconds apart.
            const int stopEnd = k - 1;
            if (!out_.LineEmpty()) {
                const float seconds = (stopEnd - stopStart_) * doc_.Record.Interval_between_samplings_seconds;
                const std::string duration = FormatDuration(seconds) + " \"";
                const std::string end = FormatBottomTimeValue(doc_, stopEnd, 3, 2, ModeValueUnit);
                out_.Set({" per una durata di " + duration + ", fine sosta a " + end,
                          " for time " + duration + ", end stop to " + end,
                          " pour un temps de " + duration + ", fin du palier \xE0 " + end});
                out_.Append();
                // The speed is read at k, the first sample of the new ascent; at stopEnd the diver
                // was still level.
                const std::string speed = FormatVerticalSpeedValue(doc_, k, 5, 2, ModeValueUnit) + ".";
                out_.EmitLine({" e velocit\xE0 di risalita a fine sosta " + speed,
                               " and ascent rate to end stop " + speed,
                               " et vitesse de remomt\xE9"
                               "e \xE0 la fin du palier " +
                                   speed});
                AddStopRow(stopStart_, k);
            }
            // Done for unwritten stops too. Otherwise a later level stretch that no ascent led
            // into would be taken for the continuation of this one.
            stopStart_ = 0;
        }
    }

    const std::string& TableText(int field, int method, int s) const { return doc_.TableResultTexts[field][method][s]; }

    // A stop is written only away from the surface: a depth the report would show as 0.0 is the surface (an
    // imported profile's surface samples stand a few millimetres from 0).
    static bool AwayFromSurface(float depth) { return depth >= 0.05f; }

    // Writes the closing account of dive j_. The parameter k is one past the last sample that
    // belongs to the dive and serves to decide which tank changes to report. An open stop line is
    // closed first, or the times would be appended to it.
    void Summary(int k) {
        out_.CloseOpenLine();
        const int j = j_;
        // Both samples index the table texts and sample arrays below, so they are brought into
        // range whatever the document holds for the dive.
        const int a = std::clamp(doc_.DiveAscentSample[j], 0, ProfileSamples - 1);
        const int s0 = std::clamp(doc_.DiveStartSample[j], 0, ProfileSamples - 1);
        const int t = t_;
        CurrentDiveValues& texts = main_.CurrentDiveValues;
        const bool firstDive = j == 0;

        // Times.
        doc_.ReportClockTime = doc_.DiveStartTime[j];
        const std::string entry = FormatTimeValue(doc_, 5, 0, ModeValue);
        doc_.ReportClockTime = doc_.DiveEndTime[j];
        const std::string exit = FormatTimeValue(doc_, 5, 0, ModeValue);
        const std::string total = FormatTotalDurationValue(doc_, j, 5, 2, ModeValue);
        out_.EmitLine(
            {"Ora di entrata " + entry + "\", ora di uscita " + exit + "\", tempo totale d'immersione " + total + "\".",
             "Time of entry " + entry + "\", time of exit " + exit + "\", total dive time " + total + "\".",
             "Heure de d\xE9"
             "but " +
                 entry + "\", heure de la sortie " + exit +
                 "\", temps total de plong\xE9"
                 "e " +
                 total + "\"."});
        if (firstDive) {
            texts.DiveEntryTimeText = Head(entry, 5);
            texts.DiveExitTimeText = Head(exit, 5);
            // The window shows hours and minutes: "01:12:40" is cut to "01:12", and "42:10", which
            // has no hours, becomes "00:42". Seconds are dropped, not rounded.
            texts.DiveTotalTimeText = total.size() == 8   ? Head(total, 5)
                                      : total.size() == 5 ? "00:" + Head(total, 2)
                                                          : total;
            texts.DiveMaxDepthText = FiveCharacterDepth(FormatFixed(doc_.DiveMaxDepth[0], kFormUnit, 5, 2));
            // As the report shows it, in the language's unit (feet in English).
            texts.DiveMaxDepthShownText = FiveCharacterDepth(FormatDiveMaxDepthValue(doc_, 0, 5, 2, ModeValue));
        }

        // Depth, bottom time and temperature.
        Text3 depthLine{"Profondit\xE0 massima toccata ", "Maximum depth ", "Max profondeur atteinte "};
        const std::string maxDepth = FormatDiveMaxDepthValue(doc_, j, 5, 2, ModeValueUnit);
        depthLine = {depthLine.It + maxDepth, depthLine.En + maxDepth, depthLine.Fr + maxDepth};
        // Bottom time and mean temperature are reported only when the ascent starts after the
        // dive's first sample; otherwise the sentence ends after the depth.
        if (s0 < a) {
            const std::string bottom = FormatOperativeDurationValue(doc_, j, 5, 2, ModeValue) + "\"";
            const std::string temperature = FormatDiveAverageTemperatureValue(doc_, j, 5, 2, ModeValueUnit) + ".";
            depthLine.It += ", tempo di permanenza sul fondo " + bottom +
                            ", temperatura media dell'acqua riscontrata " + temperature;
            // The English words run into the depth's unit without their separator ("25.59 ftbottom time").
            depthLine.En += ", bottom time " + bottom + ", water temperature average " + temperature;
            depthLine.Fr += ", temps de fond " + bottom + ", temp\xE9rature moyenne de l'eau " + temperature;
            if (firstDive) {
                std::string bottomText = FormatOperativeDurationValue(doc_, 0, 5, 2, ModeValue);
                // Bring the text to hours, minutes and seconds first and then cut the seconds:
                // "25:30" becomes "00:25:30" and then "00:25". The second test relies on the
                // length produced by the first.
                if (bottomText.size() == 5)
                    bottomText = "00:" + bottomText;
                if (bottomText.size() == 8)
                    bottomText = Head(bottomText, 5);
                texts.DiveBottomTimeText = bottomText;
                texts.DiveAverageTemperatureText =
                    Head(FormatFixed(doc_.DiveAverageTemperature[0], kFormUnit, 5, 2), 5);
            }
        } else {
            depthLine.It += ".";
            depthLine.En += ".";
            depthLine.Fr += ".";
        }
        out_.EmitLine(depthLine);

        const std::string& siteRate = TableText(SiteAscentRateField, t, a);
        if (main_.AltitudeDive == 1) {
            const std::string f = FormatDiveMaxDepthSeaLevelValue(doc_, j, 5, 2, ModeValueUnit);
            const std::string q = FormatDiveMaxDepthCorrectedValue(doc_, j, 5, 2, ModeValueUnit);
            const std::string h = FormatAltitudeValue(doc_, 4, 0, ModeValueUnit);
            out_.EmitLine(
                {"Si tratta di un'immersione a circa " + h +
                     " di quota sul livello del mare, la cui profondit\xE0 fittizia da impiegare nell'uso delle "
                     "tabelle "
                     "\xE8 " +
                     f + ", la profondit\xE0 equivalente in mare \xE8 " + q +
                     " e la velocit\xE0 di risalita effettiva da applicare \xE8 " + siteRate + ".",
                 "An dive in quota is dealt with, whose depth fictitious motto to employ in the use of the charts "
                 "is " +
                     f + " and whose equivalent depth in sea is " + q + ".",
                 "Il s'agir d'une plong\xE9"
                 "e \xE0 environ " +
                     h +
                     " sur le niveau de la mer, dont la profondeur fictive que l'on doit utilizer dans les tables "
                     "c'est " +
                     f + ", la profondeur \xE9quivalente en mer c'est " + q +
                     " et la vitesse de remont\xE9"
                     "e effective que l'on doit utilizer c'est " +
                     siteRate + "."});
        }

        // The table stops are looked up at the sample where the ascent begins. A text for the
        // shallowest stop is taken as the sign that the selected table prescribes stops at all.
        if (!TableText(ShallowStopField, t, a).empty())
            AirTableStops(j, a);
        RepetitiveGroup(a);
        // This call advances ReportedTankChange, so the dives must be summarised in order.
        // StopList comes last and leaves a blank line after the dive.
        Tanks(j, s0, k);
        StopList();
    }

    void AirTableStops(int j, int a) {
        const int t = t_;
        const std::string& name = doc_.AscentMethodShortNames[t];
        const std::string& speed = doc_.AscentMethodSpeedTexts[t];
        out_.EmitLine(
            {"Le tabelle " + name + TableSpeedPiece.It + speed + " prevedono per questa immersione delle soste.",
             "Tables " + name + TableSpeedPiece.En + speed + " they foresee for this dive of the standstills.",
             "Les tables " + name + TableSpeedPiece.Fr + speed +
                 " pr\xE9voient pour cette plong\xE9"
                 "e des paliers."});
        const std::string& siteRate = TableText(SiteAscentRateField, t, a);
        int count = 0;
        // Goes from the deepest stop to the shallowest. Step i maps to field 12 - i, so i = 5
        // reads field 7 and i = 1 reads field 11. The depth is i times the table's own step: with
        // a step of 3 m, i = 5 gives 15 m.
        for (int i = 5; i >= 1; --i) {
            const std::string& minutes = TableText(ShallowStopField + 1 - i, t, a);
            if (minutes.empty())
                continue;
            // Only stops with a text raise the count, so numbering starts at 1 with the deepest
            // stop the table asks for.
            const std::string number = FormatPlainNumberValue(doc_, static_cast<float>(++count), 1, 0, ModeFull);
            const std::string metres =
                FormatPlainNumberValue(doc_, i * doc_.AscentMethodStopStepMetres[t], 3, 1, ModeValue) + " mt";
            // The feet come from the table's own step in feet and not from converting metres,
            // which keeps the round depths of a table laid out in feet.
            const std::string feet =
                FormatPlainNumberValue(doc_, i * doc_.AscentMethodStopStepFeet[t], 3, 1, ModeValue) + " ft";
            out_.EmitLine({"Sosta " + number + " a " + metres + ", per una durata di " + minutes +
                               " e velocit\xE0 di risalita a fine sosta -" + siteRate + ".",
                           "Stop " + number + " to " + feet + ", for time " + minutes +
                               " with ascent rate to stop end -" + siteRate + ".",
                           "Palier " + number + " \xE0 " + metres + ", pour un temps de " + minutes +
                               " te vitesse de remont\xE9"
                               "e a la fin du palier -" +
                               siteRate + "."});
        }
        const std::string& total = TableText(TotalTimeField, t, a);
        const std::string& deco = TableText(DecoTimeField, t, a);
        const std::string& equivalent = TableText(EquivalentDurationField, t, a);
        // The reserve for the ascent at an assumed ventilation of 20 litres a minute.
        const std::string reserve =
            FormatPlainNumberValue(doc_, static_cast<float>(LeadingNumber(equivalent) * 20), 4, 0, ModeValue);
        out_.EmitLine({"Tempo totale d'immersione " + total + " \" di cui tempo di risalita " + deco +
                           " \", durata equivalente della risalita " + equivalent +
                           ", riserva necessaria per la risalita " + reserve +
                           " nlt (per una ventilazione media ipotetica pari a 20.00 lt/').",
                       "Totale time " + FormatTotalDurationValue(doc_, j, 5, 2, ModeValueUnit),
                       "Temps total de plong\xE9"
                       "e " +
                           total +
                           " \" dont temps de remont\xE9"
                           "e " +
                           deco +
                           " \", temps \xE9quivalente de remont\xE9"
                           "e " +
                           equivalent +
                           ", r\xE9serve n\xE9"
                           "cessaire por la remont\xE9"
                           "e " +
                           reserve + " nlt (pour une ventilation moyenne th\xE9orique de 20.00 lt/')."});
    }

    // Names the group after the dive by the selected table, then compares the stored tables that
    // need the most and the least gas for the ascent. The comparison reads the equivalent
    // durations at the same ascent sample a.
    void RepetitiveGroup(int a) {
        const int least = doc_.LeastDemandingTable[a];
        const int most = doc_.MostDemandingTable[a];
        // Both indices address the table texts and names below, so one out of range leaves out the
        // whole section, the selected table's group included.
        if (least < 0 || least >= AirTableMethods || most < 0 || most >= AirTableMethods)
            return;
        // The least demanding table must have an equivalent duration of at least one whole minute;
        // an empty text counts as 0 and ends the section here.
        if (LeadingNumber(TableText(EquivalentDurationField, least, a)) <= 0)
            return;
        const int t = t_;
        const std::string& group = TableText(GroupAfterField, t, a);
        const std::string& name = doc_.AscentMethodShortNames[t];
        const std::string& speed = doc_.AscentMethodSpeedTexts[t];
        out_.EmitLine({"Se le indicazioni delle tabelle " + name + " con velocit\xE0 di risalita (in mare) " + speed +
                           " sono state rispettate il gruppo ripetitivo alla fine di questa immersione \xE8 " + group +
                           ".",
                       "If the indications of the tables " + name + " with ascent rate (in sea)" + speed +
                           " i have stayed respect the repetitive group at you of this dive is " + group + ".",
                       "Si les indications des tables " + name +
                           " avec vitesse de remont\xE9"
                           "e (en mer) " +
                           speed +
                           " ont \xE9t\xE9 respect\xE9"
                           "es le group repetitif \xE0 la fine de cette plong\xE9"
                           "e c'est " +
                           group + "."});
        if (j_ == 0)
            main_.CurrentDiveValues.DiveEndGroupText = group;

        const std::string& nameX = doc_.AscentMethodShortNames[most];
        const std::string& speedX = doc_.AscentMethodSpeedTexts[most];
        const std::string& nameY = doc_.AscentMethodShortNames[least];
        const std::string& speedY = doc_.AscentMethodSpeedTexts[least];
        const std::string& dx = TableText(EquivalentDurationField, most, a);
        const std::string& dy = TableText(EquivalentDurationField, least, a);
        out_.EmitLine(
            {"Fra le tabelle di decompressione memorizzate, richiedono per la risalita la massima quantit\xE0 di "
             "miscela "
             "le tabelle " +
                 nameX + " con velocit\xE0 di risalita (in mare) " + speedX +
                 " (prevedono infatti una durata equivalente della risalita di " + dx +
                 ") mentre richiedono il quantitativo minimo di miscela le tabelle " + nameY +
                 " con velocit\xE0 di risalita (in mare) " + speedY +
                 " (prevedono infatti una durata equivalente della risalita di " + dy + ").",
             "You between the tables stored require the maximum quantity of breathing gas mixture for her "
             "resurfacing the " +
                 nameX + " with ascent speed (in sea)" + speedX +
                 " (they foresee an equivalent length of her in fact resurfacing of " + dx +
                 ") and they require the least quantity of gas mixture the " + nameY + " with ascent speed (in sea)" +
                 speedY + " (they foresee an equivalent length of her in fact resurfacing of " + dy + ").",
             "Entre les tables de d\xE9"
             "compression consider\xE9"
             "es, demandent pour la remont\xE9"
             "e la maximale quantit\xE9 de "
             "m\xE9lange les tables " +
                 nameX +
                 " avec vitesse de remont\xE9"
                 "e (en mer) " +
                 speedX +
                 " (pr\xE9voient en effet une dur\xE9"
                 "e \xE9quivalente de la remont\xE9"
                 "e de " +
                 dx + ") pendant qu'ils demandent le minimum quantitatif de m\xE9lange les tables " + nameY +
                 " avec vitesse de remont\xE9"
                 "e (en mer) " +
                 speedY +
                 " (pr\xE9voient en effet une dur\xE9"
                 "e \xE9quivalente de la remont\xE9"
                 "e de " +
                 dy + ")."});
    }

    // Puts the tank data into one sentence that grows piece by piece: the starting tank, its
    // pressure, the changes during the dive, and the final pressure with the mean ventilation.
    // Parameter s0 is the dive's first sample and k is one past the last sample whose changes
    // belong to it.
    void Tanks(int j, int s0, int k) {
        const std::string volume = FormatInitialTankVolumeValue(doc_, j, 5, 2, ModeValueUnit);
        // Without a volume the whole sentence is skipped, and with it the tank and mixture texts
        // of the main window, which then keep their earlier values.
        if (LeadingNumber(volume) <= 0)
            return;
        const std::string mixture = ReportMixtureText(doc_, s0);
        Text3 line{"Inizio immersione effettuato con bombole da " + volume + " contenenti " + mixture,
                   "I begin some dive carried out with tanks from " + volume + " that it contains " + mixture,
                   "Debut de la plong\xE9"
                   "e effectu\xE8 avec des bouteilles de " +
                       volume + " contenants " + mixture};
        const std::string pressure = FormatInitialTankPressureValue(doc_, j, 5, 2, ModeValueUnit);
        // The blank in front of the zero matters: "10.00" also contains "0.00", but not " 0.00". A
        // pressure of zero counts as not recorded, and the bracket with temperature, reserve and
        // weight is left out.
        if (!Contains(pressure, " 0.00")) {
            const std::string temperature = FormatTemperatureValue(doc_, s0, 4, 1, ModeValueUnit);
            const std::string reserve = FormatAvailableReserveValue(doc_, s0, 4, 0, ModeValueUnit);
            const std::string weight = FormatMixWeightValue(doc_, s0, 5, 3, ModeValueUnit) + ")";
            line.It += " alla pressione di " + pressure + " (temperatura " + temperature + ", riserva disponibile " +
                       reserve + ", peso " + weight;
            line.En += " to the pressure of " + pressure + " (temperature " + temperature + ", available reserve " +
                       reserve + ", weigth " + weight;
            line.Fr += " \xE0 la pression de " + pressure + " (temp\xE9rature " + temperature +
                       ", r\xE9serve disponible " + reserve + ", poids " + weight;
        }
        // Changes made before this dive ended; a later one waits for the dive it belongs to.
        const int changes = std::min(doc_.TankChangeCount, MaxTankChanges - 1);
        // Continues after the last change reported by an earlier dive and stops at the first one
        // at or after k. With changes at samples 50 and 210 and a first dive closed at 120, that
        // dive reports change 1 and the later dive starts from change 2. This relies on the
        // changes being stored in order of time.
        for (int i = doc_.ReportedTankChange + 1; i <= changes; ++i) {
            const int s = doc_.TankChangeSamples[i];
            if (s >= k || s < 0 || s >= ProfileSamples)
                break;
            const std::string when = FormatBottomTimeValue(doc_, s, 3, 2, ModeValueUnit);
            const std::string depth = FormatDepthValue(doc_, s, 5, 2, ModeValueUnit) + ")";
            const std::string tank = FormatTankVolumeValue(doc_, s, 5, 2, ModeValueUnit);
            const std::string changed = ReportMixtureText(doc_, s);
            line.It +=
                ", a " + when + " circa (" + depth + " sostituzione con bombola da " + tank + " contenente " + changed;
            line.En += ", a " + when + " approximately (" + depth + " substitution with tank from " + tank +
                       " that it contains " + changed;
            line.Fr += ", \xE0 " + when + " environ (" + depth + " substitution avec bouteille de " + tank +
                       " contenant " + changed;
            // Set only once the change is in the text, so a change that ended the loop is looked
            // at again by the next dive.
            doc_.ReportedTankChange = i;
        }
        const std::string finalPressure = FormatFinalTankPressureValue(doc_, j, 5, 2, ModeValueUnit);
        // The final pressure and the ventilation are given only when the profile has no tank
        // change at all. The count is that of the whole document, so a change in one dive removes
        // them from the others too.
        if (!Contains(finalPressure, " 0.00") && doc_.TankChangeCount == 0) {
            const std::string ventilation = FormatDiveAverageVentilationValue(doc_, j, 5, 2, ModeValueUnit) + ".";
            line.It +=
                ", pressione a fine immersione " + finalPressure + ", ventilazione media riscontrata " + ventilation;
            line.En += ", pressure to dive end " + finalPressure + ", average compared gas consumption " + ventilation;
            line.Fr +=
                ", pression \xE0 la fin de la plong\xE9"
                "e " +
                finalPressure +
                ", ventilation moyenne registr\xE9"
                "e " +
                ventilation;
        } else {
            line.It += ".";
            line.En += ".";
            line.Fr += ".";
        }
        out_.EmitLine(line);

        // The main window's texts describe the first dive alone. They use fixed units, whatever
        // the language: volumes as stored, pressures converted from kg/cm2 to bar.
        if (j == 0) {
            CurrentDiveValues& texts = main_.CurrentDiveValues;
            texts.DiveTankVolumeText = FormatFixed(doc_.DiveInitialTankVolume[0], kFormUnit, 2, 0);
            texts.DiveInitialTankPressureText = FormatFixed(doc_.DiveInitialTankPressure[0], units::KgCm2ToBar, 3, 0);
            // Removes a single trailing blank from short names: "Aria " becomes "Aria" and "Air "
            // becomes "Air". Longer names, such as a trimix with its composition, are kept whole.
            std::string name = mixture;
            if (name.size() == 5 && name[4] == ' ')
                name = Head(name, 4);
            else if (name.size() == 4 && name[3] == ' ')
                name = Head(name, 3);
            texts.DiveMixtureText = name;
            texts.OxygenLimitText = Head(vcl::FloatToStr(GasMixtureTable.OxygenPartialPressureLimit), 3);
            texts.DiveFinalTankPressureText = FormatFixed(doc_.DiveFinalTankPressure[0], units::KgCm2ToBar, 3, 0);
            texts.DiveAverageVentilationText = Head(FormatFixed(doc_.DiveAverageVentilation[0], kFormUnit, 5, 2), 5);
        }
    }

    void StopList() {
        // Three rows are the headings set by StartStopList, so more than three means that at least
        // one stop was completed.
        if (doc_.ReportLinesSecondCount > 3) {
            out_.Blank();
            out_.EmitLine(
                {"Elenco delle massime percentuali dei valori M e dei gradienti critici (per l'azoto) effettivamente "
                 "riscontrati nel compartimento pilota (il cui numero progressivo \xE8 indicato fra parentesi) nel "
                 "momento iniziale di ogni sosta di decompressione:",
                 "List of the greatest percentages of M value and gradient of M values (for the nitrogen) really "
                 "compares in the compartment it pilot (whose progressive number is suitable between parenthesis) in "
                 "the initial moment of each stop of decompression:",
                 "Liste des maximales pourcentages des valeurs M et des gradients critiques (pour l'azote) "
                 "effectivement relev\xE9 dans le compartiment pilote (dont le num\xE9ro progressif est indiqu\xE9 "
                 "entre "
                 "parenth\xE8se) dans le moment initial de chaque palier de d\xE9"
                 "compression:"});
            // Starts at row 0 so that the headings are copied as well. A row is the same in the
            // three languages, because its labels were already formatted when it was built.
            for (int row = 0; row < doc_.ReportLinesSecondCount && row < ReportLineCapacity; ++row) {
                out_.Set(doc_.ReportLinesSecond[row]);
                out_.Emit();
            }
            // Ending with a blank line also empties the pieces in HeaderText, which Stops reads as
            // nothing to continue. The other branch does the same.
            out_.Blank();
        } else {
            out_.EmitLine({"Non sono state effettuate soste di decompressione.", "No stops of decompression.",
                           "Paliers de d\xE9"
                           "compression n'ont pas \xE9t\xE9 effectu\xE9s."});
            out_.Blank();
        }
    }

    Immersione& doc_;
    ProfileMainMembers& main_;
    int m_;
    // The number of samples to describe, so the last one read is limit_ - 1.
    int limit_;
    ReportWriter out_;
    // The air table whose stops, speeds and group the report quotes; it is independent of m_, the
    // method whose percentages are listed.
    int t_;
    int j_ = 0;          // the dive being described
    int n_ = 0;          // stops of the dive so far
    int stopStart_ = 0;  // first sample of the open stop, 0 when none is open
};

}  // namespace

// Gives a gas fraction as a percentage with two digits on each side of the point. Adding 10000
// puts a 1 in front, which keeps leading zeros and is then skipped: 0.05 becomes 10500 and gives
// "05.00".
std::string MixturePercentText(float fraction) {
    // The 0.001 makes up for fractions that a float holds slightly too low. 0.21 is stored just
    // under its value and would be cut to 12099, giving "20.99"; with the addition it becomes
    // 12100 and gives "21.00".
    const long long q = vcl::SaturatedTrunc<long long>(static_cast<double>(fraction) * 10000 + 10000 + 0.001);
    const std::string digits = std::to_string(q);
    // The start positions are limited to the length of the digits, because substr throws when it
    // is asked to start beyond the end.
    return digits.substr(std::min<std::size_t>(1, digits.size()), 2) + "." +
           digits.substr(std::min<std::size_t>(3, digits.size()), 2);
}

// Returns the name of the mixture breathed at sample s, with the composition written out for
// trimix and heliox. Other names are returned as formatted.
std::string ReportMixtureText(const Immersione& doc, int s) {
    std::string text = FormatUsedMixValue(doc, s, 4, 0, ModeValueUnit);
    const std::size_t at = text.find("Trimix");
    if (at != std::string::npos) {
        const std::string composition = "Trimix (" + MixturePercentText(doc.GasFraction(GasOxygen, s)) + "%O2 " +
                                        MixturePercentText(doc.GasFraction(GasNitrogen, s)) + "%N2 " +
                                        MixturePercentText(doc.GasFraction(GasHelium, s)) + "%He)";
        // Replaces just the six letters of the word, so the rest of the formatted text stays
        // around it. Fractions of 0.18, 0.40 and 0.42 give "Trimix (18.00%O2 40.00%N2 42.00%He)".
        text.replace(at, 6, composition);
        return text;
    }
    // A heliox's composition is its own, as a trimix's: the table's row is only the last one read.
    const std::size_t heliox = text.find("Heliox");
    if (heliox != std::string::npos)
        text.replace(heliox, 6,
                     "Heliox (" + MixturePercentText(doc.GasFraction(GasOxygen, s)) + "%O2 " +
                         MixturePercentText(doc.GasFraction(GasHelium, s)) + "%He)");
    return text;
}

// Entry point of the report. Parameter limit is the number of samples computed so far and may be
// smaller than the record's, in which case the report covers that part and says so. The document
// is changed: its report lines, header pieces, stop rows, clock time and tank change counter are
// all written.
int BuildDiveReport(Immersione& doc, int m, int limit) {
    // A method outside the range is replaced by method 0, because m indexes the method tables and
    // the per-method results without further tests.
    if (m < 0 || m >= ProfileMethods)
        m = 0;
    return DiveReport(doc, m, limit).Build();
}

}  // namespace profile
