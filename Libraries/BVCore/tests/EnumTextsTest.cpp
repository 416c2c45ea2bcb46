#include "BVCore/Text/EnumTexts.h"

#include <gtest/gtest.h>

TEST(EnumTexts, ReadsOlderSpellingsAndWritesTheFirst)
{
    enum class Side { Left, Right, Unlisted };
    constexpr auto texts = bv::makeEnumTexts<Side>({{Side::Left, "Left"}, {Side::Right, "Right"}, {Side::Left, "L"}});

    EXPECT_EQ(texts.findValue("L"), Side::Left);
    EXPECT_EQ(texts.findText(Side::Left), "Left");
    EXPECT_EQ(texts.findValue("left"), std::nullopt);
    EXPECT_EQ(texts.findText(Side::Unlisted), std::nullopt);
}
