#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace bv::credentials {

/// Whose password a hash is for, as far as the login throttle can tell.
enum class HashPriority {
    /// Neither the name nor the address has failed of late, or the caller has been proven otherwise.
    High,
    /// Possibly a guess.
    Normal,
};

/// Where a hash stands among those waiting for a slot.
struct HashTurn {
    HashPriority priority;
    /// The network that the request came from (see `networkOf`). Networks take their turns one after the other, so
    /// that guesses from many addresses of one network do not keep everybody else waiting.
    std::string network;
    /// Among hashes of high priority, the one for the account that first logged in longest ago goes first, before the
    /// networks' turns: accounts made and logged in for a flood are younger than those of the users that it would hold
    /// up. In milliseconds since the epoch; 0 for a caller proven otherwise, who goes before them all.
    int64_t firstLogin = 0;

    /// Stands for the first login of the account whose password is checked, which takes its place once it is read.
    static constexpr int64_t accountsFirstLogin = std::numeric_limits<int64_t>::max();
};

} // namespace bv::credentials
