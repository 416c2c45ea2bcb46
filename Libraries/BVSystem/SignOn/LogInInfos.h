#pragma once

#include <list>
#include <string>

namespace bv {

/// A group of the user who has signed on.
struct LogInGroupInfo {
    std::string name;
    std::string domain;
    std::string sidType;
    bool mandatory = false;
    bool enabled = false;
    bool enabledByDefault = false;
    bool owner = false;
    bool logonID = false;
};

/// What the server has learned about its client in a completed exchange.
struct LogInInfos {
    /// The Kerberos principal, as in "ada@EXAMPLE.ORG".
    std::string userName;
    /// Those of the account that the principal maps to on this machine; none when there is no such account.
    std::list<LogInGroupInfo> groups;
    std::string packageName;
};

} // namespace bv
