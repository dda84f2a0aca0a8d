// A window reached by a global name is built at its first use, once; testing or comparing the name never builds it.
#include <gtest/gtest.h>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"

using namespace vcl;

namespace {

struct Counting : TForm {
    static inline int built = 0;
    static inline bool sawItselfWhileBuilt = true;
    Counting();
};
LazyForm<Counting> Probe;

Counting::Counting() {
    ++built;
    // A constructor that asks for its own window sees none yet, as with a pointer set after construction.
    sawItselfWhileBuilt = static_cast<bool>(Probe) || Probe.Get() != nullptr;
}

struct LazyForms : ::testing::Test {
    void SetUp() override {
        Counting::built = 0;
        Probe.BuildOnFirstUse([](LazyForm<Counting>& form) { Application().CreateForm(form); });
    }
    void TearDown() override {
        Free(Probe.IfBuilt());
        Probe = nullptr;
    }
};

TEST_F(LazyForms, TestsAndComparisonsDoNotBuildTheWindow) {
    TForm other;
    const TObject* sender = &other;
    EXPECT_TRUE(static_cast<bool>(Probe));
    EXPECT_FALSE(!Probe);
    EXPECT_FALSE(Probe == nullptr);
    EXPECT_TRUE(Probe != nullptr);
    EXPECT_FALSE(Probe == sender);
    EXPECT_FALSE(sender == Probe);
    if (Probe) {
    }
    EXPECT_EQ(Counting::built, 0);
    EXPECT_EQ(Probe.IfBuilt(), nullptr);
    EXPECT_TRUE(Probe.Due());
}

TEST_F(LazyForms, TheFirstUseBuildsTheWindowOnceAndEveryUseReachesIt) {
    Counting* first = Probe;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Counting::built, 1);
    EXPECT_FALSE(Counting::sawItselfWhileBuilt);
    EXPECT_EQ(Probe->Name(), first->Name());
    EXPECT_EQ(&*Probe, first);
    EXPECT_TRUE(Probe == first);
    const TObject* sender = first;
    EXPECT_TRUE(sender == Probe);
    EXPECT_EQ(Counting::built, 1);
    EXPECT_FALSE(Probe.Due());
}

TEST_F(LazyForms, ANullNameIsNeitherBuiltNorDue) {
    Probe = nullptr;
    EXPECT_FALSE(static_cast<bool>(Probe));
    EXPECT_TRUE(Probe == nullptr);
    EXPECT_EQ(Probe.Get(), nullptr);
    EXPECT_EQ(Counting::built, 0);
    // A window set by hand is the one the name reaches.
    Application().CreateForm(Probe);
    EXPECT_EQ(Counting::built, 1);
    EXPECT_NE(Probe.IfBuilt(), nullptr);
}

}  // namespace
