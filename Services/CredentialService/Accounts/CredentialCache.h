#pragma once

#include <map>
#include <optional>
#include <string>

namespace bv::credentials {

/// The credentials that have passed the check, which is too slow to repeat for every request. It has no lock: the
/// service's request lock guards it.
class CredentialCache {
public:
    static CredentialCache& instance();

    void accept(const std::string& loginName, const std::string& password, const std::string& userId);

    /// The ID of the account that the credentials act for.
    std::optional<std::string> find(const std::string& loginName, const std::string& password) const;

    void forgetLogin(const std::string& loginName) { m_logins.erase(loginName); }
    void forgetAccount(const std::string& userId);

private:
    struct Login {
        std::string passwordDigest;
        std::string userId;
    };

    std::map<std::string, Login> m_logins;
};

} // namespace bv::credentials
