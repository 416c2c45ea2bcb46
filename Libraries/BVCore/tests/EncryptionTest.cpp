#include "BVCore/Credentials/UserCredentials.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bv {

TEST(Encryption, TextsOfAnyLengthComeBack)
{
    for (const std::string& text : {std::string("a"), std::string("pä\"ss\\\xff"), std::string(3000, 'x')}) {
        const std::string scrambled = Encryption::encryptString(text);
        EXPECT_EQ(scrambled.size(), (2 * text.size() + 7) / 3 * 4);
        EXPECT_EQ(Encryption::decryptString(scrambled), text);
    }
    EXPECT_EQ(Encryption::encryptString(""), "AAAAAAA=");
    EXPECT_EQ(Encryption::decryptString(Encryption::encryptString(std::string_view("ab\0c", 4))), "ab");
}

TEST(Encryption, DamagedInputGivesNothing)
{
    const std::string cut = Encryption::encryptString("a long password").substr(0, 21);
    for (const std::string& input : {std::string(), std::string("not base64!"), std::string("/////wAAAAA="), cut})
        EXPECT_EQ(Encryption::decryptString(input), "") << input;
}

TEST(Encryption, OnlyTheInstallationsKeyUnscrambles)
{
    setenv("BRAVINE_SCRAMBLER_KEY", "one", 1);
    UserCredentials original;
    original.setPassword("a long password");
    UserCredentials received;
    received.setEncryptedPassword(original.getEncryptedPassword());
    EXPECT_EQ(received.getPassword(), "a long password");

    unsetenv("BRAVINE_SCRAMBLER_KEY");
    EXPECT_NE(received.getPassword(), "a long password");
}

} // namespace bv
