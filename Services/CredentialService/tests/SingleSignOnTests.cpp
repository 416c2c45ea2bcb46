/*
 * Follows two tokens of one user over a clock moved by hand. validateAuthToken uses a token up,
 * whereas checkAuthToken leaves it usable, even after a wrong user tried it. A token still passes
 * at 29:59.
 */
#include "CredentialService/Login/SingleSignOnManager.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using bv::credentials::SingleSignOnManager;

namespace {

auto refusedAs(const char* word)
{
    return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(word));
}

} // namespace

TEST(SingleSignOnManager, ATokenServesItsOwnUserForThirtyMinutes)
{
    SingleSignOnManager::Time now;
    SingleSignOnManager manager([&] { return now; });
    const std::string token = manager.issueAuthToken("ada");
    const std::string second = manager.issueAuthToken("ada");
    EXPECT_THAT([&] { manager.checkAuthToken(token, "bob"); }, refusedAs("invalid"));

    now += 29min + 50s;
    EXPECT_TRUE(manager.validateAuthToken(second));

    now += 9s;
    EXPECT_FALSE(manager.validateAuthToken(second));
    EXPECT_NO_THROW(manager.checkAuthToken(token, "ada"));

    // At 30:00 the first check reports the expiry and forgets the token, so the second finds it
    // unknown.
    now += 1s;
    EXPECT_THAT([&] { manager.checkAuthToken(token, "ada"); }, refusedAs("expired"));
    EXPECT_THAT([&] { manager.checkAuthToken(token, "ada"); }, refusedAs("invalid"));
}
