#pragma once
// The fixture of the tests that open and compute profiles: the program's tables as they are once it has started
// (the revision-6 air tables, every method's a and b, the mixture list), on the fresh folders of every test.
#include "profile/methods/DecoMethods.h"
#include "profile/report/MixtureDescriptions.h"
#include "support/fixture.h"
#include "support/method_tables.h"

class ProfileTablesTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        SetUpRevision6Methods();
        profile::DescribeMixtureList();
    }
};
