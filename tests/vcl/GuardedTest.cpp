#include <gtest/gtest.h>

#include <QTimer>
#include <memory>

#include "vcl/Guarded.h"

// The layer's widgets are held through this pointer: it must let go of an object Qt deleted (a window closed by
// its parent), in every copy, and only of that one.
TEST(Guarded, EveryCopyTurnsNullWhenItsObjectIsDeletedAndAnotherObjectIsUntouched) {
    auto first = std::make_unique<QTimer>();
    auto second = std::make_unique<QTimer>();
    vcl::Guarded<QTimer> held = first.get();
    vcl::Guarded<QTimer> copy = held;
    vcl::Guarded<QTimer> other = second.get();
    EXPECT_EQ(held.data(), first.get());
    EXPECT_EQ(copy.data(), first.get());

    first.reset();
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(static_cast<QTimer*>(copy), nullptr);
    EXPECT_EQ(other.data(), second.get());

    held = second.get();
    EXPECT_EQ(held.data(), second.get());
    held = nullptr;
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(other.data(), second.get());
}

TEST(Guarded, ANewObjectAtTheAddressOfADeletedOneIsNotTakenForIt) {
    auto* object = new QTimer();
    vcl::Guarded<QTimer> held = object;
    delete object;
    auto replacement = std::make_unique<QTimer>();  // often the same address
    EXPECT_TRUE(held.isNull());
    vcl::Guarded<QTimer> empty;
    EXPECT_TRUE(empty.isNull());
}
