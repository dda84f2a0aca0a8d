#pragma once
// A profile document filled by hand for the tension and stop tests: a sea-level site in sea water, air, the
// diver's percentages at 100, one sample a minute, every sample at the surface until a test says otherwise.
#include <memory>

#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "support/fixture.h"
#include "support/method_tables.h"

class HandFilledDocument : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        ConvertEveryMethodToAB();
        profile::GfsRecord& r = doc->Record;
        r.Interval_between_samplings_seconds = 60;
        r.Number_of_samplings = 10;
        r.Specific_weight_of_water_kilogram_on_liter = 1.026f;
        r.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
        r.Percentage_of_value_M = 100;
        r.Percentage_of_the_gradient_of_value_M = 100;
        r.SensorMaxValue[1] = 10;
        doc->TracingMode = 0;
        SetSite(1.033f);
        for (int s = 0; s < profile::ProfileSamples; ++s)
            doc->NitrogenFraction(s) = 0.78f;
    }

    // The site pressure, and every sample at it.
    void SetSite(float patm) {
        doc->SiteAtmosphericPressure = patm;
        for (int s = 0; s < profile::ProfileSamples; ++s)
            doc->SampleAmbientPressure[s] = patm;
    }

    // Only the methods listed stay enabled.
    static void EnableOnly(std::initializer_list<int> methods) {
        profile::DecoMethodTable.MethodEnabled.fill(0);
        for (int m : methods)
            profile::DecoMethodTable.MethodEnabled[m] = 1;
    }

    static float DepthPressure(float metres) { return profile::AmbientPressureAtDepth(metres); }

    std::unique_ptr<profile::ProfileMainMembers> main = std::make_unique<profile::ProfileMainMembers>();
    std::unique_ptr<profile::Immersione> doc = std::make_unique<profile::Immersione>(*main);
};
