#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/PressureUnits.h"
#include "support/fixture.h"

class PressureUnits : public PelagorTest {};

TEST_F(PressureUnits, EveryUnitInEveryLanguage) {
    struct Unit {
        std::array<std::string, 3> names;
        double factor;
        float step;
    } units[] = {
        {{"kcq", "ksc", "ksc"}, 1.0, 0.5f},
        {{"atm", "atm", "atm"}, 0.9678387193558065, 0.5f},
        {{"bar", "bar", "bar"}, 0.9806625823872709, 0.5f},
        {{"hpa", "hpa", "hpa"}, 980.6625823872708, 0.5f},
        {{"mhg", "mhg", "mhg"}, 0.7355574267104129, 0.5f},
        {{"mad", "mfw", "mfw"}, 10.004548841980972, 3.0f},
        {{"mam", "msw", "msw"}, 9.75441963356627, 3.0f},
        {{"psi", "psi", "psi"}, 14.223357819652932, 5.0f},
    };
    for (int index = 0; index < 8; ++index) {
        const Unit& u = units[index];
        for (int language = 0; language < 3; ++language) {
            LanguageIndex = language;
            PressureUnit.UnitIndex = index;
            ApplyPressureUnit();
            EXPECT_EQ(PressureUnit.UnitNames, u.names) << index;
            // The factors are the program's own, to the last digit.
            EXPECT_EQ(PressureUnit.Factors, (std::array<double, 3>{u.factor, u.factor, u.factor})) << index;
            EXPECT_EQ(PressureUnit.DisplayStep, u.step);
            EXPECT_EQ(PressureUnit.CurrentFactor, static_cast<float>(u.factor));
            EXPECT_EQ(PressureUnit.InternalStep, static_cast<float>(1.0 / u.factor * u.step));
            EXPECT_EQ(PressureUnit.CurrentUnitName, u.names[static_cast<size_t>(language)]);
        }
    }
    PressureUnit.UnitIndex = 2;
    ApplyPressureUnit();
    EXPECT_EQ(PressureUnit.InternalStep, static_cast<float>(0.5 / 0.9806625823872709));
}

TEST_F(PressureUnits, IndexOutsideTheUnitsFallsBackToBar) {
    for (int index : {-1, 8}) {
        PressureUnit.UnitIndex = index;
        ApplyPressureUnit();
        EXPECT_EQ(PressureUnit.UnitIndex, 2);
        EXPECT_EQ(PressureUnit.CurrentUnitName, "bar");
        EXPECT_EQ(PressureUnit.Factors[0], 0.9806625823872709);
    }
}
