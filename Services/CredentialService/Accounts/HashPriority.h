#pragma once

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
};

} // namespace bv::credentials
