#pragma once
// The numbers and texts of the mixture composition window: percentages as fields and bars show them, the sum
// of a composition, the nitrogen balance, the checks a composition must pass and the window's captions.
#include <array>
#include <string>

#include "common/GasMixtures.h"
#include "common/Language.h"

namespace profile {

using MixtureFractions = std::array<float, common::GasComponentCount>;

// fraction x 100 + 0.0001, as the percentage field shows it.
std::string GasPercentFieldText(float fraction);
// A bar stands at -percentage (100 % at the top of its -100..0 range).
int MixtureBarPosition(float fraction);
// The eight fractions added in gas order, in single precision.
float MixtureSum(const MixtureFractions& f);
// Within 1 +- 0.0001.
bool MixtureSumInRange(float sum);
// Nitrogen balances the mixture: 1 less the other seven gases, never below 0.
float BalancingNitrogen(const MixtureFractions& f);
// With no room left for nitrogen, oxygen takes what the other gases leave, never below 0: a composition left
// without oxygen is then refused by the checks instead of being made up here.
float BalancingOxygen(const MixtureFractions& f);
// Oxygen present, the sum in range and, for a trimix, nitrogen and helium present.
bool MixtureAcceptable(const MixtureFractions& f, bool trimix);
// 0 air, 1 to 99 nitrox, 100 oxygen, 101 trimix, 102 heliox.
bool IsNitroxMixture(int mixture);
// The bars the user may move for a mixture (the gases that define it; none for air and oxygen).
bool MixtureBarEnabled(int mixture, int gas);
// The window's caption when it opens on mixture x.
common::Text3 MixtureWindowCaption(int x);
// The caption while the oxygen bar of a nitrox names mixture a; empty texts for a outside 1 to 99.
common::Text3 NitroxWindowCaption(int a);
// The tank volumes offered, in litres.
const std::array<const char*, 21>& TankVolumeTexts();

}  // namespace profile
