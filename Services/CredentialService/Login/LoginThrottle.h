#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace bv::credentials {

/// An attempt that was not made, because too many have failed.
struct ThrottledLogin : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The network of a source, an address with or without its port, by which hashes take their turns: the first three
/// numbers of an IPv4 address, which is one site or provider's customer as often as a single address is, and any
/// other address whole.
std::string networkOf(const std::string& source);

/// Limits the guessing of passwords. Every password that has to be verified takes one attempt from the account name's
/// budget and one from the source address's; a right one gives them back. An empty budget refills one attempt at a
/// time, and until then the name or the address is refused before anything is hashed. An address whose budget is
/// full is heard even for a name whose budget is empty, so that guesses from elsewhere do not lock the account's owner
/// out; but only until the name has overdrawn one more budget, so that many addresses do not guess without end either.
/// An address from which the name has logged in or been registered before draws, for that name, on a budget of its own
/// instead of the name's, so that guesses from everywhere else do not lock the owner out where he works either; a
/// guesser there still has only that budget. New accounts cost nothing, so each address also has a budget of
/// registrations. The tables are bounded, so a flood of new names or addresses cannot fill the memory: they forget
/// those with the most attempts left, and the addresses known for a name that were heard of longest ago.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Budget {
        int attempts;
        /// The time in which one attempt comes back.
        Clock::duration refill;
    };

    static constexpr Budget PerName = {10, std::chrono::seconds(6)};
    static constexpr Budget PerSource = {30, std::chrono::seconds(2)};
    static constexpr Budget RegistrationsPerSource = {30, std::chrono::minutes(2)};
    static constexpr Budget PerKnownSource = {5, std::chrono::seconds(6)};
    static constexpr size_t MaxEntries = 10'000;
    /// Each is two digests and a time.
    static constexpr size_t MaxKnownSources = 100'000;

    explicit LoginThrottle(std::function<Clock::time_point()> clock = Clock::now) : m_now(std::move(clock)) {}

    /// Throws, with a text for the user that says how long to wait, when either budget is empty. The source is an
    /// address with or without its port.
    void takeAttempt(const std::string& loginName, const std::string& source);

    /// Whether neither the address nor the name has failed of late, where the budget of an address known for the name
    /// stands for the name's. A password tried so is more likely right than a guess, and is hashed before the others.
    bool hasNoRecentFailures(const std::string& loginName, const std::string& source) const;

    /// For credentials that proved right. The address is known for the name from then on.
    void giveBack(const std::string& loginName, const std::string& source);

    /// For the address from which the name was registered.
    void rememberSource(const std::string& loginName, const std::string& source);

    /// For a name that its account no longer holds: whoever holds it next is heard from nowhere yet, whereas the
    /// earlier holder's addresses would draw on budgets of their own for the next holder's password.
    void forgetSources(const std::string& loginName);

    /// Throws, with a text for the user that says how long to wait, when the address has registered as many accounts
    /// as its budget allows.
    void takeRegistration(const std::string& source);

    /// For a registration that was refused.
    void giveBackRegistration(const std::string& source);

    /// How many names and addresses it remembers.
    size_t countEntries() const
    {
        return m_names.size() + m_sources.size() + m_registrations.size() + m_knownSourceBudgets.size() +
               m_knownSources.size();
    }

private:
    struct Entry {
        /// Without the part that has come back since `updated`.
        double attempts;
        Clock::time_point updated;
    };

    class Table {
    public:
        explicit Table(Budget budget) : m_budget(budget) {}

        /// How long until an attempt is there, or zero. Takes it when it is there.
        Clock::duration take(const std::string& key, Clock::time_point now);
        /// The same, but down to one budget below empty.
        Clock::duration overdraw(const std::string& key, Clock::time_point now);
        bool isFull(const std::string& key, Clock::time_point now) const;
        size_t size() const { return m_entries.size(); }
        void giveBack(const std::string& key, Clock::time_point now);

    private:
        double attemptsAt(const Entry& entry, Clock::time_point now) const;
        Entry& find(const std::string& key, Clock::time_point now);
        void makeRoom(Clock::time_point now);

        Budget m_budget;
        std::unordered_map<std::string, Entry> m_entries;
    };

    struct KnownSource {
        Clock::time_point heard;
        /// The digest of the name, by which the name's addresses are forgotten.
        std::string name;
    };

    bool isKnown(const std::string& pair) const { return m_knownSources.contains(pair); }
    void remember(const std::string& loginName, const std::string& address, Clock::time_point now);

    std::function<Clock::time_point()> m_now;
    /// By the digest of name and address: when the name last logged in from there.
    std::unordered_map<std::string, KnownSource> m_knownSources;
    Table m_knownSourceBudgets{PerKnownSource};
    Table m_names{PerName};
    Table m_sources{PerSource};
    Table m_registrations{RegistrationsPerSource};
};

} // namespace bv::credentials
