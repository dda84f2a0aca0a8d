/*
 * Checks the rules that decide whether a typed text fits its field, and the tables that say which
 * fields have such a rule. The first two tests run texts through HoldsNumber and HoldsKind. The
 * others look up the listed field numbers in the caption tables of the diver and the forms, so
 * that a list and its captions cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "research/diver/DiverFields.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/NumberFields.h"

using namespace research;

TEST(NumberFields, WhatCountsAsANumber) {
    // Empty and blank texts pass, so a missing answer is not an error here. One comma or point may
    // separate decimals, and a known unit may follow after a space: "75 kg" passes, "12 abc" does
    // not. The degree sign is the single byte B0, and its literal is split because the C after it
    // would otherwise be read as a further hex digit.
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

TEST(NumberFields, WhatEachKindHolds) {
    using K = FieldKind;
    // Dates are checked against the calendar: 29-02-2024 exists, 29-02-2025 does not. Day-first
    // dates take dashes or slashes, year-first ones dashes only, and both need two-digit days and
    // months. A time has two or three parts with one kind of separator, so "12:39-45" fails. A
    // whole number is digits alone, without the sign, leading space or separator that a Number may
    // have.
    struct {
        K kind;
        const char* value;
        bool held;
    } cases[] = {
        {K::WholeNumber, "", true},
        {K::WholeNumber, "1500", true},
        {K::WholeNumber, "1.500", false},
        {K::WholeNumber, " 15", false},
        {K::WholeNumber, "ABC", false},
        {K::WholeNumber, "-5", false},
        {K::DayFirstDate, "", true},
        {K::DayFirstDate, "28-02-2026", true},
        {K::DayFirstDate, "29-02-2024", true},
        {K::DayFirstDate, "29/02/2024", true},
        {K::DayFirstDate, "31-02-2026", false},
        {K::DayFirstDate, "29-02-2025", false},
        {K::DayFirstDate, "00-00-0000", false},
        {K::DayFirstDate, "01-13-2024", false},
        {K::DayFirstDate, "1-5-2024", false},
        {K::DayFirstDate, "2016-02-01", false},
        {K::DayFirstDate, "ZZ", false},
        {K::YearFirstDate, "2016-02-29", true},
        {K::YearFirstDate, "2015-02-29", false},
        {K::YearFirstDate, "31-02-2016", false},
        {K::YearFirstDate, "2016/02/01", false},
        {K::YearFirstDate, "2016-2-1", false},
        {K::Time, "", true},
        {K::Time, "12:39", true},
        {K::Time, "12-39-45", true},
        {K::Time, "00-00-00", true},
        {K::Time, "23:59", true},
        {K::Time, "24:00", false},
        {K::Time, "12-60-00", false},
        {K::Time, "12-39-60", false},
        {K::Time, "31-02-2026", false},
        {K::Time, "12:39-45", false},
        {K::Time, "ABC", false},
        {K::Time, "1239", false},
        {K::Number, "ZZ", false},
        {K::Number, "2ABC", false},
        {K::Number, "30", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldsKind(c.kind, c.value), c.held) << static_cast<int>(c.kind) << " \"" << c.value << '"';
}

// The listed fields are the ones whose captions speak of a measure, a year, a date or a time: a shifted list
// would test others.
TEST(NumberFields, TheTablesNameTheirFields) {
    for (const TypedField& f : DiverTypedFields()) {
        const std::string caption = CaptionPart(DiverField(f.Field).It);
        SCOPED_TRACE(caption);
        // The kind is compared with the format hint in the Italian caption. The default branch
        // accepts a unit anywhere in the caption, but "Anno" and "Profondit" only at its start;
        // the latter stops before the accented letter, so its encoding does not matter.
        switch (f.Kind) {
            case FieldKind::DayFirstDate:
                EXPECT_NE(caption.find("gg-mm-aaaa"), std::string::npos);
                break;
            case FieldKind::Time:
                EXPECT_NE(caption.find("hh-mm-ss"), std::string::npos);
                break;
            default:
                EXPECT_TRUE(caption.find(" cm") != std::string::npos || caption.find(" kg") != std::string::npos ||
                            caption.find("Anno") == 0 || caption.find(" ore") != std::string::npos ||
                            caption.find(" mt") != std::string::npos || caption.find("Profondit") == 0);
        }
    }
    // Two neighbouring fields, one listed and one not: a list shifted by one would fail here. A
    // field without a rule gives no value at all, not a default kind.
    EXPECT_EQ(KindOf(DiverTypedFields(), 125), FieldKind::Number);
    EXPECT_EQ(KindOf(DiverTypedFields(), 126), std::nullopt);
    for (const TypedField& f : DiveFormTypedFields()) {
        const std::string caption = DiveFormField(f.Field).caption[1];
        SCOPED_TRACE(caption);
        EXPECT_EQ(f.Kind, FieldKind::Number);
        // The fragment "itude" covers latitude and longitude alike, and "Bar " must open the
        // caption.
        EXPECT_TRUE(caption.find("meters") != std::string::npos || caption.find("°C") != std::string::npos ||
                    caption.find("Bar ") == 0 || caption.find("liters") != std::string::npos ||
                    caption.find("itude") != std::string::npos || caption.find("miles") != std::string::npos ||
                    caption.find("millibar") != std::string::npos || caption.find("minutes") != std::string::npos ||
                    caption.find("kilograms") != std::string::npos || caption.find("oxygen") != std::string::npos);
    }
    EXPECT_EQ(DayFormCaption(DayFormTypedFields()[0].Field).En, "Date");
}

TEST(NumberFields, TheListsNameTheNumberFields) {
    EXPECT_EQ(CaptionPart(DiverField(16).En), "Height in cm");
    EXPECT_EQ(CaptionPart(DiverField(17).En), "Weight in kg");
    EXPECT_EQ(CaptionPart(DiverField(19).En), "Year of certification");
    // This caption goes on after the part compared, so it is cut to the 45 characters of the
    // expected text, the closing space included.
    EXPECT_EQ(CaptionPart(DiverField(25).It).substr(0, 45), "Durata dell'ultima esposizione in altitudine ");
    EXPECT_EQ(std::string(DiveFormField(9).caption[1]), "Max depth in meters");
    EXPECT_EQ(std::string(DiveFormField(31).caption[1]), "Weight belt in kilograms");
    EXPECT_EQ(std::string(DiveFormField(25).caption[1]), "Atmospheric pressure in millibar");
    // The three names are the field's caption in Italian, English and French. The message uses the
    // one of its own language and quotes the refused text as typed.
    EXPECT_EQ(NotANumberText({"Altezza", "Height", "Taille"}, "ABC").En,
              "The field \"Height\" holds \"ABC\", which is not a number: type a number.");
}
