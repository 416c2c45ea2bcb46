#pragma once

#include <string>
#include <vector>

/// The user accounts that this machine knows.
namespace bv::accounts {

/// The account under which this process runs; empty when it has no name.
std::string getCurrentUser();

/// The names of a user's groups; none for an unknown user.
std::vector<std::string> getGroupsOf(const std::string& user);

} // namespace bv::accounts
