#pragma once

#include "CredentialService/Accounts/User.h"

#include <vector>

namespace bv::credentials {

class RecordCache;

/// A set of accounts with which projects can be shared.
struct Group {
    std::string groupId;
    std::string groupName;
    std::string roleName;
    std::string ownerUserId;

    /// Empty when the owner's account has been removed.
    std::string ownerUserName;
    std::vector<User> users;

    static Group importData(bson::View document, RecordCache& records);

    bool hasMember(const User& user) const;
};

} // namespace bv::credentials
