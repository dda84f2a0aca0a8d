#pragma once
// The texts of the breathing mixtures in the current language (name, composition sentences, per-gas parts) and
// their densities, written into the mixture table, and the mixture list of the new-profile parameters.

namespace profile {

// Describes mixture a (0 to 102): its name, composition texts and, except for air, its density; also leaves
// its short composition in the main window's MixtureDescriptionText.
void DescribeMixture(int a);

// Describes every listed mixture and names the current one; the new-profile parameters take its nitrogen
// fraction and density. The parameters window's list is filled from these texts (FillMixtureList).
void DescribeMixtureList();

}  // namespace profile
