#include <gtest/gtest.h>

#include <string>

#include "research/diver/DiverFields.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/NumberFields.h"

using namespace research;

TEST(NumberFields, WhatCountsAsANumber) {
    struct {
        const char* value;
        bool number;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"180", true},
        {" 25,0", true},
        {"-2,5", true},
        {"12.0", true},
        {"75 kg", true},
        {"0 mt", true},
        {"1013 mbar", true},
        {"20 \xB0"
         "C",
         true},
        {"ABC", false},
        {"abc", false},
        {"12abc", false},
        {"12 abc", false},
        {"1,2,3", false},
        {"1,2.3", false},
        {"-", false},
        {",", false},
        {"kg", false},
        {"7 5", false},
        {"--5", false},
        {"5-", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldsNumber(c.value), c.number) << '"' << c.value << '"';
}

// The listed fields are the ones whose captions speak of a measure or a year: a shifted list would test others.
TEST(NumberFields, TheListsNameTheNumberFields) {
    EXPECT_EQ(CaptionPart(DiverField(16).En), "Height in cm");
    EXPECT_EQ(CaptionPart(DiverField(17).En), "Weight in kg");
    EXPECT_EQ(CaptionPart(DiverField(19).En), "Year of certification");
    EXPECT_EQ(CaptionPart(DiverField(25).It).substr(0, 45), "Durata dell'ultima esposizione in altitudine ");
    EXPECT_EQ(std::string(DiveFormField(9).caption[1]), "Max depth in meters");
    EXPECT_EQ(std::string(DiveFormField(31).caption[1]), "Weight belt in kilograms");
    EXPECT_EQ(std::string(DiveFormField(25).caption[1]), "Atmospheric pressure in millibar");
    EXPECT_EQ(NotANumberText({"Altezza", "Height", "Taille"}, "ABC").En,
              "The field \"Height\" holds \"ABC\", which is not a number: type a number.");
}
