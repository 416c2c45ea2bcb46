/*
 * Feeds md5Hex fixed inputs whose digests are known and compares the lowercase hex text.
 */
#include "ShelfService/Service/Application.h"

#include <gtest/gtest.h>

namespace bv::shelf {
namespace {

TEST(ContentHash, FollowsTheTestSuiteOfRfc1321)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The 80-digit input is longer than one 64-byte MD5 block, so it alone checks the carry-over
    // between blocks. The text is printed on failure.
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(md5Hex(text), digest) << text;
}

} // namespace
} // namespace bv::shelf
