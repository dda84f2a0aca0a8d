/*
 * Puts the current dive's texts back to their starting values by writing numbered entries straight
 * into the table, so what the previous dive left in those entries cannot reach the next one.
 */
#include "import/roads/ImportMain.h"

#include "common/Language.h"

using namespace common;

namespace imports {

void ResetCurrentDiveTexts(CurrentDiveTexts& t, bool fromFirst) {
    // Without fromFirst only texts 10 to 12 are emptied here; with it, texts 1 to 12.
    for (int n = fromFirst ? 1 : ImmCorStrData; n <= ImmCorStrGruppoFineImmersionePrecedente; ++n)
        t[n].clear();
    for (int n : {ImmCorStrIntervalloDiSuperficie, ImmCorStrOraEntrata, ImmCorStrOraUscita, ImmCorStrTempoTotale,
                  ImmCorStrTempoDiFondo})
        t[n] = "00:00";
    t[ImmCorStrGruppoFineImmersioneCorrente].clear();
    t[ImmCorStrProfonditaMassima] = "  0,0";
    t[ImmCorStrTemperaturaAria] = "00,00";
    t[ImmCorStrTemperaturaAcqua] = "00,00";
    t[ImmCorStrPressioneIniziale] = "200";
    t[ImmCorStrPressioneFinale] = " 50";
    t[ImmCorStrVolumeBomboleInLt] = "15";
    // Slots takes the Italian, English and French forms in that order. Each call replaces the
    // forms left by the one before, so the order of these calls decides what remains.
    t[ImmCorStrVentilazioneMedia] = Slots("20,00", "20.00", "20,00");
    t[ImmCorStrMiscelaDiFondo] = Slots("Aria", "Air", "Air");
    t[ImmCorStrPressioneParzialeOssigeno] = Slots("1,4", "1.4", "1,4");
    t[ImmCorStrMiscelaDiDecompressione] = Slots("Aria", "Air", "Air");
    for (int n :
         {ImmCorStrLuogoDiImmersione, ImmCorStrLatitudine, ImmCorStrLongitudine, ImmCorStrCoordinate, ImmCorStrMire})
        t[n].clear();
    // The last language-dependent text leaves its three forms in the slots, as the resets always have.
    t[ImmCorStrDistanza] = Slots("00,0", "00,0", "00,0");
    t[ImmCorStrAltezza] = "0";
    t[ImmCorStrPresBar] = "1013";
}

}  // namespace imports
