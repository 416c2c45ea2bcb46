#pragma once

#include "BVCore/Json/JsonGetters.h"
#include "BVDataStorage/Mongo/Client.h"
#include "CredentialService/Catalogue/Group.h"

namespace bv::credentials {

/// Far beyond any passphrase, and short enough that hashing it costs no more than hashing a short one.
inline constexpr size_t c_longestPassword = 1024;

/// What a handler gets: the members of a request, and who has sent it.
struct Request {
    ConstJsonObject members;

    /// The address that the request came from, with its port.
    std::string source;

    /// The logged-in user. Empty for the administrator, who has no account, and for actions that need no login.
    User user = {};

    /// Set by the administrator's password alone, never by a name.
    bool isAdministrator = false;

    /// Whether the account itself has proved who it is, with its own password or single sign-on, rather than with the
    /// database user of a login, which every service of a session is given.
    bool isAccountProof = false;

    bool has(const char* key) const { return json::exists(members, key); }

    /// A missing text is logged, and read as empty.
    std::string getText(const char* key) const { return json::getString(members, key); }

    /// For members that may be missing.
    std::string getOptionalText(const char* key) const { return has(key) ? getText(key) : std::string(); }
    int32_t getOptionalInt(const char* key) const { return has(key) ? json::getInt(members, key) : 0; }
    bool isSet(const char* key) const { return has(key) && json::getBool(members, key); }

    /// The plain text, also when the request marks its password as scrambled.
    std::string getPassword(const char* key) const;

    /// A password to be set, as it stands. Throws, naming the member, for one that is missing, no text, or longer than
    /// c_longestPassword characters; the empty one is for the caller to judge.
    std::string getNewPassword(const char* key) const;

    /// The logged-in user, for what the administrator cannot own. Throws "User not found" for him.
    const User& getAccount() const;

    /// The group that the request names. Throws "Group not found".
    Group getGroup(const mongo::Client& client) const;

    bool isFrom(const std::string& userId) const { return !user.userId.empty() && user.userId == userId; }

    /// For what lasts beyond a session or gives the account's things away: every service of a session, and the user's
    /// scripts, hold the database user of its login, which must not be enough. Throws, saying how to `change`, unless
    /// the account or the administrator has proved who it is.
    void requireAccountProof(const char* change) const;
};

/// The reply {"successful": ...}.
std::string successReply(bool successful);

} // namespace bv::credentials
