/*
 * Checks that flags over a 64-bit enumeration can be combined, tested, set and removed, topmost
 * bit included.
 */
#include "BVSystem/Types/Flags.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

struct Item {
    enum Flag : uint64_t { Visible = 1, Movable = 2, Last = 1ULL << 63 };
    friend BV_FLAG_OPERATORS(Flag)
};

TEST(Flags, CombinesTestsAndRemovesAllSixtyFourBits)
{
    Flags<Item::Flag> flags = Item::Visible | Item::Last;
    EXPECT_TRUE(flags.has(Item::Last));
    // has() wants every given bit, and Movable is not set yet.
    EXPECT_FALSE(flags.has(Item::Visible | Item::Movable));
    EXPECT_TRUE(flags.hasAny({Item::Visible, Item::Movable}));

    flags.set(Item::Movable).set(Item::Visible, false);
    // Bit 63 and bit 1 remain, since Visible, bit 0, was just cleared.
    EXPECT_EQ(flags.toUnderlying(), 0x8000'0000'0000'0002U);
    EXPECT_EQ(flags.remove(Item::Last), Item::Movable);
}

} // namespace
} // namespace bv
