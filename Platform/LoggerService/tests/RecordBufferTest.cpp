/*
 * Checks that the buffer drops its oldest records at either limit.
 */
#include "LoggerService/RecordBuffer.h"

#include <gtest/gtest.h>

namespace bv::logger {

TEST(RecordBuffer, KeepsTheNewestWithinBothLimits)
{
    RecordBuffer byCount(3, 3200);
    RecordBuffer bySize(1000, 3200);
    for (int number = 100; number < 200; ++number) {
        const LogMessage record("", "", std::to_string(number) + std::string(77, '.'), INFORMATION_LOG);
        byCount.add(record);
        bySize.add(record);
    }
    EXPECT_EQ(byCount.getRecords().size(), 3u);
    EXPECT_EQ(byCount.takeOldest()->getText().substr(0, 3), "197");
    // Each record counts 80 bytes, 3 digits and 77 dots, so 3200 bytes hold 40: 160 to 199.
    EXPECT_EQ(bySize.getRecords().size(), 40u);
    EXPECT_EQ(bySize.takeOldest()->getText().substr(0, 3), "160");
}

TEST(RecordBuffer, CutsAHugeTextBetweenCharacters)
{
    RecordBuffer buffer(10, 4 * 32);
    // The limit of 128 / 32 = 4 bytes falls inside the two-byte ä, so the cut moves back to 3.
    buffer.add({"", "", "abcä and a great deal more", INFORMATION_LOG});
    EXPECT_EQ(buffer.takeOldest()->getText(), "abc...");
}

} // namespace bv::logger
