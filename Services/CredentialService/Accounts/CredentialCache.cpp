/*
 * Remembers, by login name, a digest of the password that passed and the account it acts for, so
 * that a later login compares digests instead of hashing anew.
 */
#include "CredentialService/Accounts/CredentialCache.h"

#include "CredentialService/Accounts/PasswordForm.h"

namespace bv::credentials {

CredentialCache& CredentialCache::instance()
{
    // Never destroyed, so it outlives whatever may still use it at exit.
    static auto& cache = *new CredentialCache;
    return cache;
}

void CredentialCache::accept(const std::string& loginName, const std::string& password, const std::string& userId)
{
    // Replaces an earlier entry, so each name has one password.
    m_logins[loginName] = {passwordDigest(password), userId};
}

std::optional<std::string> CredentialCache::find(const std::string& loginName, const std::string& password) const
{
    const auto found = m_logins.find(loginName);
    if (found == m_logins.end() || !isSameSecret(found->second.passwordDigest, passwordDigest(password)))
        return std::nullopt;
    return found->second.userId;
}

void CredentialCache::forgetAccount(const std::string& userId)
{
    std::erase_if(m_logins, [&](const auto& entry) { return entry.second.userId == userId; });
}

} // namespace bv::credentials
