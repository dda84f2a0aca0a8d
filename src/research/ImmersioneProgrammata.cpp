/*
 * Each call only logs a line that ends in the dive's number, as in
 * "ImmersioneProgrammata.AttachProfile 3" for dive 3; the text fields and Cancelled are neither
 * read nor changed here.
 */
#include "research/ImmersioneProgrammata.h"

#include "common/Placeholders.h"

ImmersioneProgrammata::ImmersioneProgrammata(int number) : Number(number) {
    PlaceholderCall("ImmersioneProgrammata " + std::to_string(number));
}

void ImmersioneProgrammata::JoinDiverNames() {
    PlaceholderCall("ImmersioneProgrammata.JoinDiverNames " + std::to_string(Number));
}

void ImmersioneProgrammata::AttachProfile() {
    PlaceholderCall("ImmersioneProgrammata.AttachProfile " + std::to_string(Number));
}

void ImmersioneProgrammata::DistributeToDivers() {
    PlaceholderCall("ImmersioneProgrammata.DistributeToDivers " + std::to_string(Number));
}
