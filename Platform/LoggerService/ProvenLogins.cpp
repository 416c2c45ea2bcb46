#include "LoggerService/ProvenLogins.h"

#include "BVCommunication/Actions/Login.h"
#include "BVCore/Json/Json.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace bv::logger {
namespace {

/// SHA-256 of the members that make up a proof of login, each with its name.
std::string digestOfProof(const JsonDocument& request)
{
    namespace login = keys::login;
    JsonDocument proof;
    for (const char* key :
         {login::LoggedInUsername, login::LoggedInUserPassword, login::EncryptedPassword, login::AuthToken})
        if (const JsonValue* value = json::find(request, key))
            proof.add(key, *value);
    const std::string text = proof.toJson();

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 is not available");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

} // namespace

std::string ProvenLogins::require(const JsonDocument& request)
{
    if (!json::isString(request, keys::login::LoggedInUsername) ||
        json::getString(request, keys::login::LoggedInUsername).empty())
        throw std::runtime_error("A record from outside the back end needs the proof of its user's login");
    const std::string user = json::getString(request, keys::login::LoggedInUsername);
    const std::string key = digestOfProof(request);
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_verdicts.find(key); known != m_verdicts.end() && known->second.expiry > now) {
            if (!known->second.refusal.empty())
                throw std::runtime_error(known->second.refusal);
            return user;
        }
    }

    // Outside the lock: the credential service may take its time, and other records need not wait for it.
    try {
        m_check(user, request);
    } catch (const std::runtime_error& error) {
        remember(key, {now + Lifetime, error.what()});
        throw;
    }
    remember(key, {now + Lifetime, {}});
    return user;
}

void ProvenLogins::remember(const std::string& key, Verdict verdict)
{
    const std::lock_guard lock(m_mutex);
    if (m_verdicts.size() >= Capacity) {
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(m_verdicts, [now](const auto& entry) { return entry.second.expiry <= now; });
        // A flood of different proofs forgets the verdicts, which are only a saving.
        if (m_verdicts.size() >= Capacity)
            m_verdicts.clear();
    }
    m_verdicts.insert_or_assign(key, std::move(verdict));
}

} // namespace bv::logger
