/*
 * Initialises Main from the caller's members or from the shared profile state, ignoring the text
 * argument.
 */
#include "profile/Immersione.h"

#include "profile/ProfileState.h"

Immersione::Immersione(ProfileMainMembers& main) : Main(main) {}

Immersione::Immersione(std::string_view) : Main(profile::State().Main) {}
