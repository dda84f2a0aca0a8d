/*
 * Answers whether a method's schedule at a sample is incomplete, and supplies the wording for it
 * in three languages. The answers come from two per-sample records in the dive: a flag for a
 * ceiling beyond the stop table and a bit mask of stop levels that could not be cleared. The texts
 * are function-local statics returned by reference, so they are built on first use and stay valid
 * afterwards. FirstStopFigures depends on the exact wording of two of the pieces, because it
 * recognises them at the end of a finished text.
 */
#include "profile/computation/MethodLimits.h"

#include <algorithm>

#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"

namespace profile {

namespace {
// Guards the array reads in the queries below: an index outside the profile reads nothing and
// counts as no limit reached.
bool Inside(int m, int s) {
    return m >= 0 && m < ProfileMethods && s >= 0 && s < ProfileSamples;
}
}  // namespace

bool ScheduleBeyondTable(const Immersione& doc, int m, int s) {
    return Inside(m, s) && doc.ScheduleBeyondTable[m][s] != 0;
}

bool StopUncleared(const Immersione& doc, int m, int s, int level) {
    // Bit `level` of the mask stands for that stop level: a mask of 10 marks levels 1 and 3. The
    // range test on the level comes first, so the shift never gets a negative or too large count.
    return Inside(m, s) && level >= 0 && level < StopLevels && (doc.UnclearedStopLevels[m][s] >> level & 1U) != 0;
}

bool ScheduleIncomplete(const Immersione& doc, int m, int s) {
    // A mask other than zero means that at least one level, whichever it is, was not cleared.
    return Inside(m, s) && (doc.ScheduleBeyondTable[m][s] != 0 || doc.UnclearedStopLevels[m][s] != 0);
}

bool MethodLimitsReached(const Immersione& doc, int m, int last) {
    // The scan stops at the last recorded sample even if `last` lies further on. A negative `last`
    // or a dive without samples leaves the loop empty, and the answer is false.
    const int end = std::min({last, doc.Record.Number_of_samplings - 1, ProfileSamples - 1});
    for (int s = 0; s <= end; ++s)
        if (ScheduleIncomplete(doc, m, s))
            return true;
    return false;
}

// Ask ScheduleIncomplete first, because a complete schedule would also get the uncleared notice.
// When both conditions hold, the notice about the stop table wins.
const common::Text3& ScheduleIncompleteText(const Immersione& doc, int m, int s) {
    // Accented letters are single bytes written as hex escapes. A literal is split where the next
    // letter is itself a hex digit, as in plong\xE9 followed by e, since the escape would
    // otherwise swallow that letter.
    static const common::Text3 beyond{
        "Attenzione: l'immersione \xE8 oltre i limiti di questo metodo di calcolo; le soste indicate sono incomplete "
        "e il tempo di risalita non \xE8 quello di una risalita completa.",
        "Warning: the dive is beyond the limits of this calculation method; the stops shown are incomplete and the "
        "ascent time is not that of a complete ascent.",
        "Attention: la plong\xE9"
        "e est au-del\xE0 des limites de cette m\xE9thode de calcul; les paliers indiqu\xE9s sont incomplets et le "
        "temps de remont\xE9"
        "e n'est pas celui d'une remont\xE9"
        "e compl\xE8te."};
    static const common::Text3 uncleared{
        "Attenzione: questo metodo di calcolo non pu\xF2 concludere una delle soste indicate; il tempo di risalita "
        "non \xE8 calcolabile.",
        "Warning: this calculation method cannot clear one of the stops shown; the ascent time cannot be worked out.",
        "Attention: cette m\xE9thode de calcul ne peut pas terminer un des paliers indiqu\xE9s; le temps de "
        "remont\xE9"
        "e ne peut pas \xEAtre calcul\xE9."};
    return ScheduleBeyondTable(doc, m, s) ? beyond : uncleared;
}

const common::Text3& BeyondMethodLimitsShortText() {
    static const common::Text3 text{"Oltre i limiti", "Beyond limits", "Hors limites"};
    return text;
}

const common::Text3& MethodLimitsReachedReportText() {
    static const common::Text3 text{
        "Attenzione: durante questa immersione sono stati raggiunti i limiti del metodo di calcolo; dove li ha "
        "raggiunti, le soste e il tempo di risalita da esso indicati sono incompleti.",
        "Warning: during this dive the limits of the calculation method were reached; where it reached them, the "
        "stops and the ascent time it shows are incomplete.",
        "Attention: pendant cette plong\xE9"
        "e les limites de la m\xE9thode de calcul ont \xE9t\xE9 atteintes; l\xE0 o\xF9 elle les a atteintes, les "
        "paliers et le temps de remont\xE9"
        "e qu'elle indique sont incomplets."};
    return text;
}

// Removes the marks by comparing the end of the text with the pieces in the current language. A
// text built in another language, or one without a mark, comes back unchanged.
std::string FirstStopFigures(const std::string& firstStopText) {
    const int language = common::CurrentLanguage();
    std::string text = firstStopText;
    const std::string& beyond = BeyondTableFirstStopPiece().In(language);
    // This mark goes first because it can follow the other one: a text ending in " ?' endless
    // beyond limits" must lose " beyond limits" before " ?' endless" stands at its end.
    if (text.ends_with(beyond))
        text.erase(text.size() - beyond.size());
    const std::string& uncleared = UnclearedFirstStopPiece().In(language);
    // Only the word after the question mark is dropped, so the text still ends in " ?'" to show
    // that the minutes are unknown.
    if (text.ends_with(uncleared))
        text.replace(text.size() - uncleared.size(), uncleared.size(), " ?'");
    return text;
}

// Like the other pieces, it starts with a space so that it can be appended directly to the text
// before it.
const common::Text3& UnclearedStopPiece() {
    static const common::Text3 text{" che il metodo non pu\xF2 concludere", " the method cannot clear",
                                    " que la m\xE9thode ne peut pas terminer"};
    return text;
}

// Must keep starting with " ?'", which FirstStopFigures puts back in its place when it shortens
// the text.
const common::Text3& UnclearedFirstStopPiece() {
    static const common::Text3 text{" ?' senza fine", " ?' endless", " ?' sans fin"};
    return text;
}

// Says that an ascent was worked out but is cut short, whereas UnclearedStopTotalsPiece says that
// there is no ascent time at all.
const common::Text3& BeyondTableTotalsPiece() {
    static const common::Text3 text{" oltre i limiti del metodo, risalita incompleta",
                                    " beyond the method's limits, ascent incomplete",
                                    " hors des limites de la m\xE9thode, remont\xE9"
                                    "e incompl\xE8te"};
    return text;
}

const common::Text3& UnclearedStopTotalsPiece() {
    static const common::Text3 text{" tempo di risalita non calcolabile col metodo",
                                    " ascent time the method cannot work out",
                                    " temps de remont\xE9"
                                    "e incalculable par la m\xE9thode"};
    return text;
}

// Text that is to be shortened later must end in exactly this piece, or FirstStopFigures will not
// find it.
const common::Text3& BeyondTableFirstStopPiece() {
    static const common::Text3 text{" oltre i limiti", " beyond limits", " hors limites"};
    return text;
}

}  // namespace profile
