/*
 * Checks the limits on failed logins and registrations with a clock moved by hand, so that long
 * waits take no time. An attempt is taken before the outcome is known and given back when the
 * password was right, so what stays taken counts as a failure. It draws on a budget of the address
 * and one of the name, and both refill with time. Addresses without failures may overdraw a name's
 * budget, and an address known for a name has a budget apart there. A refusal is a ThrottledLogin
 * whose text tells the budget and the wait.
 */
#include "CredentialService/Login/LoginThrottle.h"

#include <gmock/gmock.h>

#include <tuple>

using namespace std::chrono_literals;
using bv::credentials::LoginThrottle;
using bv::credentials::ThrottledLogin;

namespace {

auto refusedWith(const std::string& text)
{
    return testing::ThrowsMessage<ThrottledLogin>(testing::HasSubstr(text));
}

// The clock lambda holds this object's address, so a Throttle has to stay where it was made. The
// time is declared first, so that it is initialised before the throttle can ask for it.
struct Throttle {
    LoginThrottle::Clock::time_point now;
    LoginThrottle throttle{[this] { return now; }};
};

} // namespace

TEST(LoginThrottle, AnAddressHasThirtyAttemptsAndOneMoreEveryTwoSeconds)
{
    Throttle t;
    // A new name each time leaves the address's budget as the one that runs out. The 31st attempt
    // comes from another port and is refused all the same.
    for (int attempt = 0; attempt < 30; ++attempt)
        t.throttle.takeAttempt("name " + std::to_string(attempt), "10.0.0.1:4000");
    EXPECT_THAT([&] { t.throttle.takeAttempt("another", "10.0.0.1:4001"); },
                refusedWith("Too many failed logins from this address. Please wait 2 seconds"));

    // One attempt returns every 2 seconds: after 1 second there is 1 left to wait, after 2 a
    // single attempt is there, and the next is refused again.
    t.now += 1s;
    EXPECT_THAT([&] { t.throttle.takeAttempt("another", "10.0.0.1:4002"); }, refusedWith("wait 1 seconds"));
    t.now += 1s;
    t.throttle.takeAttempt("another", "10.0.0.1:4003");
    EXPECT_THROW(t.throttle.takeAttempt("another", "10.0.0.1:4004"), ThrottledLogin);
    t.throttle.takeAttempt("another", "10.0.0.2:4000");
}

TEST(LoginThrottle, ANameHasTenAttemptsButIsHeardOnceFromAnAddressThatFailedNothing)
{
    Throttle t;
    // This failure keeps the address from the extra hearing that a name with an empty budget
    // grants to addresses that failed nothing.
    t.throttle.takeAttempt("someone else", "10.0.0.1:1");
    for (int attempt = 0; attempt < 10; ++attempt)
        t.throttle.takeAttempt("ada", "10.0.0.1:1");
    EXPECT_THAT([&] { t.throttle.takeAttempt("ada", "10.0.0.1:1"); },
                refusedWith("Too many failed logins for this user name. Please wait 6 seconds"));

    // Ada herself, from another machine: her right password gives the attempt back.
    t.throttle.takeAttempt("ada", "10.0.0.2:1");
    t.throttle.giveBack("ada", "10.0.0.2:1");
    // This address failed nothing, so it is heard although the name's budget stands at 0, which
    // takes it to -1. Its second try finds its own failure and is refused.
    t.throttle.takeAttempt("ada", "10.0.0.3:1");
    EXPECT_THROW(t.throttle.takeAttempt("ada", "10.0.0.3:1"), ThrottledLogin);

    // A refusal for the name costs the address nothing.
    for (int attempt = 0; attempt < 100; ++attempt)
        EXPECT_THROW(t.throttle.takeAttempt("ada", "10.0.0.1:1"), ThrottledLogin);
    // The 12th counted attempt of this address out of 30; had the 100 refusals counted, it would
    // be refused.
    t.throttle.takeAttempt("bob", "10.0.0.1:1");

    // The guess from the third machine went below an empty budget, so the name waits for two attempts.
    t.now += 6s;
    // From -1, the first 6 seconds bring the name to 0 and the next 6 to 1.
    EXPECT_THROW(t.throttle.takeAttempt("ada", "10.0.0.1:1"), ThrottledLogin);
    t.now += 6s;
    t.throttle.takeAttempt("ada", "10.0.0.1:1");
}

TEST(LoginThrottle, ManyAddressesOverdrawANameByOneBudgetAndNoMore)
{
    Throttle t;
    t.throttle.takeAttempt("first", "10.0.0.1:1");
    for (int attempt = 0; attempt < 10; ++attempt)
        t.throttle.takeAttempt("ada", "10.0.0.1:1");
    // Ten fresh addresses take the name from 0 to -10, where even an address that failed nothing
    // is refused. Six seconds raise it to -9, enough for one more of them.
    for (int address = 2; address < 12; ++address)
        t.throttle.takeAttempt("ada", "10.0.0." + std::to_string(address) + ":1");
    EXPECT_THAT([&] { t.throttle.takeAttempt("ada", "10.0.0.12:1"); },
                refusedWith("for this user name. Please wait 6 seconds"));
    t.now += 6s;
    t.throttle.takeAttempt("ada", "10.0.0.13:1");
}

TEST(LoginThrottle, AFloodOfNewNamesAndAddressesForgetsTheHopefulButNotTheGuessedAt)
{
    Throttle t;
    t.throttle.takeAttempt("first", "10.0.0.1:1");
    for (int attempt = 0; attempt < 10; ++attempt)
        t.throttle.takeAttempt("ada", "10.0.0.1:1");

    // The clock stands still, so no budget refills meanwhile. The flood's entries hold one failure
    // each and may make room, while ada's exhausted name has to stay refused.
    for (size_t flood = 0; flood < 3 * LoginThrottle::MaxEntries; ++flood)
        t.throttle.takeAttempt("name " + std::to_string(flood), "address " + std::to_string(flood));
    EXPECT_LE(t.throttle.countEntries(), 2 * LoginThrottle::MaxEntries);
    EXPECT_THROW(t.throttle.takeAttempt("ada", "10.0.0.1:1"), ThrottledLogin);
}

TEST(LoginThrottle, AnAddressThatTheNameLoggedInOrRegisteredFromKeepsABudgetOfItsOwn)
{
    Throttle t;
    t.throttle.takeAttempt("ada", "10.0.0.1:4000");
    // Giving the attempt back also marks the address as one that ada logged in from;
    // rememberSource does so for bob without an attempt.
    t.throttle.giveBack("ada", "10.0.0.1:4000");
    t.throttle.rememberSource("bob", "10.0.0.2:4000");

    // Guesses from many addresses use up both budgets of each name.
    for (const char* name : {"ada", "bob"}) {
        int heard = 0;
        for (int address = 0; address < 100; ++address) {
            try {
                t.throttle.takeAttempt(name, "10.1.0." + std::to_string(address) + ":4000");
                ++heard;
            } catch (const ThrottledLogin&) {
            }
        }
        // 10 from the budget and 10 from overdrawing it. For bob, addresses 0 to 9 use the budget,
        // 10 to 19 are refused because they failed for ada, and 20 to 29 overdraw.
        EXPECT_EQ(heard, 20) << name;
        EXPECT_THROW(t.throttle.takeAttempt(name, "10.2.0.1:4000"), ThrottledLogin) << name;
    }

    // The owners are still heard where they were before, on another port too, but only so often.
    for (const auto& [name, address] : {std::pair{"ada", "10.0.0.1"}, std::pair{"bob", "10.0.0.2"}}) {
        for (int attempt = 0; attempt < 5; ++attempt)
            t.throttle.takeAttempt(name, std::string(address) + ":5000");
        EXPECT_THAT([&] { t.throttle.takeAttempt(name, std::string(address) + ":5001"); },
                    refusedWith("failed logins for this user name. Please wait 6 seconds"))
            << name;
    }
    // That budget is the name's there, not the address's for every name.
    EXPECT_THROW(t.throttle.takeAttempt("bob", "10.0.0.1:4000"), ThrottledLogin);
}

TEST(LoginThrottle, OnlyANameAndAnAddressWithoutRecentFailuresGoFirst)
{
    Throttle t;
    t.throttle.takeAttempt("ada", "10.0.0.1:4000");
    t.throttle.giveBack("ada", "10.0.0.1:4000");
    // A guess at ada from elsewhere, and one from there at another name.
    t.throttle.takeAttempt("ada", "10.0.0.2:4000");
    t.throttle.takeAttempt("eve", "10.0.0.3:4000");

    const std::tuple<const char*, const char*, bool> cases[] = {
        {"bob", "10.0.0.9:1", true},  // nothing failed
        {"ada", "10.0.0.9:1", false}, // the name failed
        {"ada", "10.0.0.1:1", true},  // but not where ada logged in before
        {"bob", "10.0.0.2:1", false}, // the address failed
        {"eve", "10.0.0.3:7", false},
    };
    for (const auto& [name, address, isFirst] : cases)
        EXPECT_EQ(t.throttle.hasNoRecentFailures(name, address), isFirst) << name << " from " << address;

    // A right password makes up for the failure, and so does time.
    t.throttle.takeAttempt("bob", "10.0.0.4:1");
    EXPECT_FALSE(t.throttle.hasNoRecentFailures("bob", "10.0.0.4:1"));
    t.throttle.giveBack("bob", "10.0.0.4:1");
    EXPECT_TRUE(t.throttle.hasNoRecentFailures("bob", "10.0.0.4:1"));
    t.now += LoginThrottle::PerSource.refill;
    EXPECT_TRUE(t.throttle.hasNoRecentFailures("bob", "10.0.0.2:1"));
    EXPECT_FALSE(t.throttle.hasNoRecentFailures("ada", "10.0.0.9:1"));
    t.now += LoginThrottle::PerName.refill;
    EXPECT_TRUE(t.throttle.hasNoRecentFailures("ada", "10.0.0.9:1"));
}

TEST(LoginThrottle, TheAddressesOfANameThatItsAccountLeftAreForgottenAndNoOtherNamesAddresses)
{
    Throttle t;
    for (const char* name : {"ada", "bob"})
        t.throttle.rememberSource(name, "10.0.0.1:4000");
    t.throttle.forgetSources("ada");

    for (const char* name : {"ada", "bob"}) {
        for (int address = 0; address < 100; ++address) {
            try {
                t.throttle.takeAttempt(name, "10.1.0." + std::to_string(address) + ":4000");
            } catch (const ThrottledLogin&) {
            }
        }
    }
    EXPECT_THAT([&] { t.throttle.takeAttempt("ada", "10.0.0.1:4001"); },
                refusedWith("failed logins for this user name"));
    EXPECT_NO_THROW(t.throttle.takeAttempt("bob", "10.0.0.1:4001"));
}

TEST(LoginThrottle, AnAddressRegistersThirtyAccountsAndOneMoreEveryTwoMinutes)
{
    Throttle t;
    for (int registration = 0; registration < 30; ++registration)
        t.throttle.takeRegistration("10.0.0.1:" + std::to_string(registration));
    EXPECT_THAT([&] { t.throttle.takeRegistration("10.0.0.1:99"); },
                refusedWith("Too many registrations from this address. Please wait 120 seconds"));
    // A refused registration gives its place back.
    t.throttle.giveBackRegistration("10.0.0.1:99");
    t.throttle.takeRegistration("10.0.0.1:99");
    // The place given back was taken again, so the budget is empty and the next place needs the
    // full 120 seconds.
    t.now += 119s;
    EXPECT_THROW(t.throttle.takeRegistration("10.0.0.1:99"), ThrottledLogin);
    t.now += 1s;
    t.throttle.takeRegistration("10.0.0.1:99");
    t.throttle.takeRegistration("10.0.0.2:1");
    // Failed logins draw on budgets of their own.
    t.throttle.takeAttempt("ada", "10.0.0.1:1");
}

TEST(LoginThrottle, TheNetworkOfAnIpv4AddressIsItsFirstThreeNumbersAndAnyOtherAddressItself)
{
    // A port is cut off where there is one. The brackets of an IPv6 address stay, and 1.2.3 has
    // too few numbers for an IPv4 address, so it is kept whole.
    const std::pair<const char*, const char*> cases[] = {{"10.1.2.3:5000", "10.1.2.0/24"},
                                                         {"10.1.2.250", "10.1.2.0/24"},
                                                         {"127.0.61.7:1", "127.0.61.0/24"},
                                                         {"[2001:db8::1]:443", "[2001:db8::1]"},
                                                         {"localhost:80", "localhost"},
                                                         {"1.2.3:4", "1.2.3"}};
    for (const auto& [source, network] : cases)
        EXPECT_EQ(bv::credentials::networkOf(source), network) << source;
}
