#pragma once

#include "BVCore/Json/JsonTypes.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace bv::logger {

/// Remembers for a while which proofs of login the credential service has accepted or refused, since a client sends
/// one with every record and the check costs the credential service a password hash. Any thread may use this.
class ProvenLogins {
public:
    /// Asks the user's proof in the request; throws std::runtime_error with the reason when it is refused.
    using Check = std::function<void(const std::string& userName, const JsonDocument& request)>;

    static constexpr std::chrono::seconds Lifetime{60};
    static constexpr size_t Capacity = 4096;

    explicit ProvenLogins(Check check) : m_check(std::move(check)) {}

    /// The name of the user whose login the request proves. Throws std::runtime_error when it proves none.
    std::string require(const JsonDocument& request);

private:
    struct Verdict {
        std::chrono::steady_clock::time_point expiry;
        /// Empty when the proof was accepted.
        std::string refusal;
    };

    void remember(const std::string& key, Verdict verdict);

    const Check m_check;
    std::mutex m_mutex;
    /// By a digest of the proof's members, so that no secret is kept.
    std::map<std::string, Verdict> m_verdicts;
};

} // namespace bv::logger
