#include <gtest/gtest.h>

#include <cmath>

#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "support/fixture.h"

using namespace common;

class PressureUnits : public PelagorTest {
protected:
    // The factor of a unit as the options give it.
    static double FactorOf(int index) {
        shared::State().PressureUnit.UnitIndex = index;
        ApplyPressureUnit();
        return shared::State().PressureUnit.Factors[0];
    }
    static double RelativeGap(double value, double expected) { return std::abs(value / expected - 1); }
};

// The factors are checked by the physics they stand for, not by repeating their digits.
TEST_F(PressureUnits, FactorsHoldTheRelationsBetweenTheUnits) {
    const double kgcm2 = FactorOf(0), atm = FactorOf(1), bar = FactorOf(2), hpa = FactorOf(3), mhg = FactorOf(4),
                 psi = FactorOf(7);
    EXPECT_EQ(kgcm2, 1.0);
    EXPECT_DOUBLE_EQ(hpa, 1000 * bar);
    EXPECT_NEAR(bar / atm, 1.01325, 1e-12);  // 1 atm = 1.01325 bar
    EXPECT_NEAR(mhg / atm, 0.76, 1e-12);     // 1 atm = 760 mm of mercury
    EXPECT_LT(RelativeGap(psi / bar, 14.5038), 10e-6);
    // A metre of sea water weighs more than one of fresh water, so it takes fewer of them.
    EXPECT_GT(FactorOf(5), FactorOf(6));
    EXPECT_LT(RelativeGap(units::FeetPerMetre, 1 / 0.3048), 10e-6);
    EXPECT_EQ(bar, units::KgCm2ToBar);
}

TEST_F(PressureUnits, EveryUnitInEveryLanguage) {
    struct Unit {
        std::array<std::string, 3> names;
        float step;
    } units[] = {
        {{"kcq", "ksc", "ksc"}, 0.5f}, {{"atm", "atm", "atm"}, 0.5f}, {{"bar", "bar", "bar"}, 0.5f},
        {{"hpa", "hpa", "hpa"}, 0.5f}, {{"mhg", "mhg", "mhg"}, 0.5f}, {{"mad", "mfw", "mfw"}, 3.0f},
        {{"mam", "msw", "msw"}, 3.0f}, {{"psi", "psi", "psi"}, 5.0f},
    };
    for (int index = 0; index < 8; ++index) {
        const Unit& u = units[index];
        for (int language = 0; language < 3; ++language) {
            shared::State().Language.LanguageIndex = language;
            shared::State().PressureUnit.UnitIndex = index;
            ApplyPressureUnit();
            const double factor = shared::State().PressureUnit.Factors[0];
            EXPECT_EQ(shared::State().PressureUnit.UnitNames, u.names) << index;
            EXPECT_EQ(shared::State().PressureUnit.Factors, (std::array<double, 3>{factor, factor, factor})) << index;
            EXPECT_EQ(shared::State().PressureUnit.DisplayStep, u.step);
            EXPECT_EQ(shared::State().PressureUnit.CurrentFactor, static_cast<float>(factor));
            // The chart's step in kg/cm², worked out in double and stored in single precision.
            EXPECT_EQ(shared::State().PressureUnit.InternalStep, static_cast<float>(1.0 / factor * u.step));
            EXPECT_EQ(shared::State().PressureUnit.CurrentUnitName, u.names[static_cast<size_t>(language)]);
        }
    }
}

TEST_F(PressureUnits, IndexOutsideTheUnitsFallsBackToBar) {
    for (int index : {-1, 8}) {
        shared::State().PressureUnit.UnitIndex = index;
        ApplyPressureUnit();
        EXPECT_EQ(shared::State().PressureUnit.UnitIndex, 2);
        EXPECT_EQ(shared::State().PressureUnit.CurrentUnitName, "bar");
        EXPECT_EQ(shared::State().PressureUnit.Factors[0], units::KgCm2ToBar);
    }
}
