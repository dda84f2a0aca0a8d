#pragma once
// The personal values of the divers the tests store, set on the record before its save.
#include <cstddef>
#include <iterator>
#include <utility>

#include "research/diver/Subacqueo.h"

// Every value that makes a diver complete for every paper form: "ALFA BETA" born on 31 May 1970 unless another
// name and birth date (dd-mm-yyyy) are given.
inline void FillCompleteDiver(research::Subacqueo& d, const char* name = "ALFA", const char* surname = "BETA",
                              const char* born = "31-05-1970") {
    const std::pair<int, const char*> filled[] = {
        {3, "D4"},     {5, "SI"},      {6, name},       {7, surname},  {8, "VIA ROMA 1"}, {9, "ROMA_RM"},
        {10, "00100"}, {11, "ITALIA"}, {14, born},      {15, "M"},     {16, "180"},       {17, "80"},
        {19, "1998"},  {20, "AOWD"},   {122, "MEDICO"}, {123, "PADI"}, {126, "SCUOLA"}};
    for (const auto& [n, v] : filled)
        d.values[static_cast<std::size_t>(n)] = v;
}

// ROSSI MARIO's values, from his card numbers to his club: the diver of the printed research forms.
inline void FillRossiDiver(research::Subacqueo& d) {
    const char* values[] = {"RO123",
                            "RD999",
                            "F001",
                            "Suunto",
                            "K-77",
                            "Si",
                            "ROSSI",
                            "MARIO",
                            "Via Roma 1",
                            "Pisa PI",
                            "56100",
                            "ITALIA",
                            "050 111",
                            "050 222",
                            "31-05-1970",
                            "M",
                            "180",
                            "75",
                            "mario@example.org",
                            "1995",
                            "Istruttore"};
    for (std::size_t i = 0; i < std::size(values); ++i)
        d.values[i] = values[i];
    d.values[126] = "Club Sub Pisa";
}
