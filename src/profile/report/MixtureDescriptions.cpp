/*
 * Fills the shared mixture table with texts in the current language and with densities, one
 * mixture at a time. The list pass calls the single-mixture pass for each entry, then copies out
 * the current mixture's name, nitrogen fraction and density. Because the texts are stored and not
 * made on demand, a change of language needs another pass over the list.
 */
#include "profile/report/MixtureDescriptions.h"

#include <cstddef>
#include <string>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "profile/computation/ProfileState.h"
#include "profile/report/TableLabels.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

void DescribeMixture(int a) {
    GasMixtureTableRecord& t = GasMixtureTable;
    const std::size_t l = static_cast<std::size_t>(CurrentLanguage());
    const std::size_t mix = At(a);

    // FormatMixPercentValue takes only width, decimals and mode, so the mixture here and the gas
    // in the loop are set in the table before it is called.
    t.DescribedMixtureIndex = static_cast<std::int16_t>(a);
    t.MixtureNames[mix] = t.MixtureNameTexts[l][mix];
    const std::string& name = t.MixtureNames[mix];
    const std::string composedIn =
        Pick({" composta in volume da", " composed in volume from ", " composée en volume de "});
    t.UsedMixtureTexts[mix] =
        Pick({"Miscela respiratoria utilizzata ", "Breathing gas mix used ", "Mélange respiratoire utilisée "}) + name +
        composedIn;
    t.BestMixtureTexts[mix] =
        Pick({"Miscela respiratoria migliore ", "Best breathing gas mix ", "Meilleur mélange respiratoire "}) + name +
        composedIn;
    t.MixtureCompositionTexts[mix] = Pick({"Composta da ", "Composed from ", "Composé de "});
    // Air keeps the density the table starts with.
    if (a != MixtureAir)
        t.MixtureDensity[mix] = 0;

    // Adds each gas present to the sentences begun above, and its share times its own density to
    // the mixture's density. For mixtures other than air that sum starts from the 0 set above, so
    // describing one twice does not double it.
    for (int g = 0; g < GasComponentCount; ++g) {
        const std::size_t gas = At(g);
        const float fraction = t.MixtureFraction[mix][gas];
        if (fraction == 0)
            continue;
        t.DescribedGasIndex = static_cast<std::int16_t>(g);
        const std::string percent = FormatMixPercentValue(5, 2, ModeValueUnit);
        const std::string& gasName = t.GasComponentNames[l][gas];
        t.MixtureCompositionTexts[mix] += gasName + " " + percent + " ";
        t.MixtureGasTexts[mix][gas] = gasName + "(" + t.GasComponentSymbols[gas] + ")" + percent;
        t.UsedMixtureTexts[mix] += " " + t.MixtureGasTexts[mix][gas];
        t.BestMixtureTexts[mix] += " " + t.MixtureGasTexts[mix][gas];
        if (a != MixtureAir)
            t.MixtureDensity[mix] = static_cast<float>(t.MixtureDensity[mix] +
                                                       static_cast<long double>(t.GasComponentDensity[gas]) * fraction);
    }
    t.MixtureCompositionTexts[mix] += Pick({"in volume", "volume", "volume"});

    std::string& shortText = profile::State().Main.MixtureDescriptionText;
    shortText.clear();
    for (int g = 0; g < GasComponentCount; ++g) {
        const std::size_t gas = At(g);
        // The 0.0001 added below keeps a fraction stored slightly low from losing a digit in the
        // cut: 0.32 held as 0.31999999 gives 32.000099, cut to "32.00" and not "31.99".
        const float fraction = t.MixtureFraction[mix][gas];
        if (!(fraction > 0))
            continue;
        // The general number form with the system's separator, cut to five characters: "32.00", "1.040".
        const std::string number = vcl::FloatToStr(static_cast<long double>(fraction) * 100 + 0.0001L).substr(0, 5);
        shortText += number + "%" + t.GasComponentSymbols[gas] + " ";
    }
}

void DescribeMixtureList() {
    GasMixtureTableRecord& t = GasMixtureTable;
    // Every mixture a profile may breathe has its name and texts, the unlisted heliox too; it goes first, so that
    // the last one described (whose short composition the main window keeps) stays the list's last.
    for (int a = t.ListedMixtureCount; a < MixtureCount; ++a)
        DescribeMixture(a);
    for (int a = 0; a < t.ListedMixtureCount; ++a)
        DescribeMixture(a);
    // Read only after both loops, which have just written the names and densities copied here.
    const std::size_t current = At(t.CurrentMixture);
    t.CurrentMixtureName = t.MixtureNames[current];
    profile::DiveState().DiveParameters.InertFraction = t.MixtureFraction[current][GasNitrogen];
    profile::DiveState().DiveParameters.MixDensity = t.MixtureDensity[current];
}

}  // namespace profile
