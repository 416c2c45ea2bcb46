/*
 * Keeps budgets of attempts that refill with time, by address, by name and by pair of both. No
 * timer runs: an entry holds a count and the time of that count, and attemptsAt works out the rest
 * on access. takeAttempt charges before a password is verified, and giveBack must follow when it
 * proves right, or the charge stands as a failure. Whether a pair is in m_knownSources decides if
 * its own budget or the name's is used, and charge and refund have to agree on that.
 */
#include "CredentialService/Login/LoginThrottle.h"

#include "CredentialService/Accounts/PasswordForm.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace bv::credentials {

namespace {

std::string addressOf(const std::string& source)
{
    // "a.b.c.d:port"; a bracketed IPv6 address keeps its colons.
    const size_t colon = source.rfind(':');
    // "a.b.c.d:80" loses its port, and "[a::b]:80" becomes "[a::b]". "[a::b]" stays whole because
    // a bracket follows its last colon, and a bare "a::b" because it has several colons and no
    // bracket.
    if (colon == std::string::npos || source.find(']', colon) != std::string::npos ||
        (source.find(':') != colon && !source.starts_with('[')))
        return source;
    return source.substr(0, colon);
}

// Goes by the shape alone, three dots and otherwise digits, so that host names and IPv6 addresses
// are not cut at a dot.
bool isIpv4(std::string_view address)
{
    return std::ranges::count(address, '.') == 3 && std::ranges::all_of(address, [](char character) {
               return character == '.' || (character >= '0' && character <= '9');
           });
}

} // namespace

std::string networkOf(const std::string& source)
{
    const std::string address = addressOf(source);
    if (!isIpv4(address))
        return address;
    // "a.b.c.d" becomes "a.b.c.0/24", so 256 neighbouring addresses share one turn.
    return address.substr(0, address.rfind('.')) + ".0/24";
}

namespace {

/// A name may be as long as a request, and the table keeps many, so each is kept as its SHA-256 digest.
std::string keyOfName(const std::string& loginName)
{
    return passwordDigest(loginName);
}

/// The name cannot hold a zero byte, so the pair is unambiguous.
std::string keyOfPair(const std::string& loginName, const std::string& address)
{
    return passwordDigest(loginName + '\0' + address);
}

[[noreturn]] void refuse(const std::string& what, LoginThrottle::Clock::duration wait)
{
    // Rounded up, so that the wait named is long enough: 4.5 seconds are reported as 5, and a
    // fraction of a second as 1 rather than 0.
    const auto seconds = std::max<int64_t>(1, std::chrono::ceil<std::chrono::seconds>(wait).count());
    throw ThrottledLogin("Too many " + what + ". Please wait " + std::to_string(seconds) +
                         " seconds before the next attempt.");
}

} // namespace

void LoginThrottle::takeAttempt(const std::string& loginName, const std::string& source)
{
    const Clock::time_point now = m_now();
    const std::string address = addressOf(source);
    // This has to be asked before the next line takes an attempt, after which the budget would no
    // longer be full.
    const bool isClean = m_sources.isFull(address, now);
    if (const Clock::duration wait = m_sources.take(address, now); wait > Clock::duration::zero())
        refuse("failed logins from this address", wait);
    const std::string pair = keyOfPair(loginName, address);
    const std::string name = keyOfName(loginName);
    Clock::duration wait = Clock::duration::zero();
    // A known pair leaves the name's budget alone. Otherwise an address with a full budget may
    // overdraw the name, while one with recent failures may only empty it.
    if (isKnown(pair))
        wait = m_knownSourceBudgets.take(pair, now);
    else
        wait = isClean ? m_names.overdraw(name, now) : m_names.take(name, now);
    if (wait > Clock::duration::zero()) {
        // The refused attempt is not made, so the address gets back what it paid above.
        m_sources.giveBack(address, now);
        refuse("failed logins for this user name", wait);
    }
}

// Only looks: no attempt is taken, and no entry is created for a name or address not seen before.
bool LoginThrottle::hasNoRecentFailures(const std::string& loginName, const std::string& source) const
{
    const Clock::time_point now = m_now();
    const std::string address = addressOf(source);
    if (!m_sources.isFull(address, now))
        return false;
    const std::string pair = keyOfPair(loginName, address);
    return isKnown(pair) ? m_knownSourceBudgets.isFull(pair, now) : m_names.isFull(keyOfName(loginName), now);
}

void LoginThrottle::giveBack(const std::string& loginName, const std::string& source)
{
    const Clock::time_point now = m_now();
    const std::string address = addressOf(source);
    m_sources.giveBack(address, now);
    const std::string pair = keyOfPair(loginName, address);
    // The pair must be looked up before remember makes it known. Otherwise the first login from a
    // new address would refund the pair's budget, and the name would stay charged.
    if (isKnown(pair))
        m_knownSourceBudgets.giveBack(pair, now);
    else
        m_names.giveBack(keyOfName(loginName), now);
    remember(loginName, address, now);
}

void LoginThrottle::rememberSource(const std::string& loginName, const std::string& source)
{
    remember(loginName, addressOf(source), m_now());
}

void LoginThrottle::forgetSources(const std::string& loginName)
{
    // The map's keys are digests of name and address together, from which the name cannot be told,
    // so all entries are searched for the name's own digest.
    std::erase_if(m_knownSources, [name = keyOfName(loginName)](const auto& entry) { return entry.second.name == name; });
}

void LoginThrottle::remember(const std::string& loginName, const std::string& address, Clock::time_point now)
{
    const std::string pair = keyOfPair(loginName, address);
    // A pair that is already known only gets a new time, so it needs no room.
    if (!isKnown(pair) && m_knownSources.size() >= MaxKnownSources) {
        // The half heard of longest ago goes.
        std::vector<Clock::time_point> times;
        times.reserve(m_knownSources.size());
        for (const auto& [key, known] : m_knownSources)
            times.push_back(known.heard);
        const auto middle = times.begin() + times.size() / 2;
        std::ranges::nth_element(times, middle);
        const Clock::time_point limit = *middle;
        // Entries as old as the median go too, so at least half are dropped, and more if several
        // share that time.
        std::erase_if(m_knownSources, [&](const auto& entry) { return entry.second.heard <= limit; });
    }
    m_knownSources[pair] = {now, keyOfName(loginName)};
}

void LoginThrottle::takeRegistration(const std::string& source)
{
    if (const Clock::duration wait = m_registrations.take(addressOf(source), m_now()); wait > Clock::duration::zero())
        refuse("registrations from this address", wait);
}

void LoginThrottle::giveBackRegistration(const std::string& source)
{
    m_registrations.giveBack(addressOf(source), m_now());
}

LoginThrottle::Entry& LoginThrottle::Table::find(const std::string& key, Clock::time_point now)
{
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        // Room is made before the insertion, so the new entry cannot be the one forgotten and the
        // table stays within MaxEntries. A new key starts with a full budget.
        makeRoom(now);
        found = m_entries.emplace(key, Entry{double(m_budget.attempts), now}).first;
    }
    Entry& entry = found->second;
    // The count and its time move forward together; with the old time kept, the same refill would
    // be counted again on the next access.
    entry = {attemptsAt(entry, now), now};
    return entry;
}

LoginThrottle::Clock::duration LoginThrottle::Table::take(const std::string& key, Clock::time_point now)
{
    Entry& entry = find(key, now);
    // A refusal costs nothing, so asking again does not lengthen the wait. With 0.25 attempts left
    // and a refill of 6 seconds, the wait is 0.75 times 6, or 4.5 seconds.
    if (entry.attempts < 1)
        return std::chrono::duration_cast<Clock::duration>((1 - entry.attempts) * m_budget.refill);
    entry.attempts -= 1;
    return Clock::duration::zero();
}

LoginThrottle::Clock::duration LoginThrottle::Table::overdraw(const std::string& key, Clock::time_point now)
{
    Entry& entry = find(key, now);
    // For a budget of 10 the floor is -9: an attempt at exactly -9 still passes and leaves -10,
    // one whole budget below empty.
    const double floor = 1 - m_budget.attempts;
    if (entry.attempts < floor)
        return std::chrono::duration_cast<Clock::duration>((floor - entry.attempts) * m_budget.refill);
    entry.attempts -= 1;
    return Clock::duration::zero();
}

bool LoginThrottle::Table::isFull(const std::string& key, Clock::time_point now) const
{
    const auto found = m_entries.find(key);
    // A key without an entry counts as full, which is why makeRoom can drop full entries without
    // changing any answer.
    return found == m_entries.end() || attemptsAt(found->second, now) >= m_budget.attempts;
}

void LoginThrottle::Table::giveBack(const std::string& key, Clock::time_point now)
{
    // An entry forgotten in the meantime is as good as full, so there is nothing to return. The
    // cap keeps a refund from raising a budget above its size.
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        Entry& entry = found->second;
        entry = {std::min<double>(attemptsAt(entry, now) + 1, m_budget.attempts), now};
    }
}

double LoginThrottle::Table::attemptsAt(const Entry& entry, Clock::time_point now) const
{
    // Dividing two durations gives a plain number: 5 seconds at a refill of 2 seconds are 2.5
    // attempts. Fractions are kept, so frequent access loses no refill.
    const double refilled =
        std::chrono::duration<double>(now - entry.updated) / std::chrono::duration<double>(m_budget.refill);
    return std::min<double>(entry.attempts + refilled, m_budget.attempts);
}

void LoginThrottle::Table::makeRoom(Clock::time_point now)
{
    if (m_entries.size() < MaxEntries)
        return;

    // A full budget says nothing, so those go first; then the fullest, which have failed least of late.
    std::erase_if(m_entries, [&](const auto& entry) { return attemptsAt(entry.second, now) >= m_budget.attempts; });
    if (m_entries.size() < MaxEntries)
        return;

    std::vector<std::pair<double, std::string>> byAttempts;
    byAttempts.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        byAttempts.emplace_back(attemptsAt(entry, now), key);
    const auto half = byAttempts.begin() + byAttempts.size() / 2;
    // The descending order puts the entries with the most attempts left before `half`. Of 10,000
    // entries 5,000 go at once, so this costly pass is not repeated for each new key.
    std::ranges::nth_element(byAttempts, half, std::greater());
    for (auto forgotten = byAttempts.begin(); forgotten != half; ++forgotten)
        m_entries.erase(forgotten->second);
}

} // namespace bv::credentials
