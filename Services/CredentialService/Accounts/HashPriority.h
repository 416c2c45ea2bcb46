#pragma once

namespace bv::credentials {

/// Whose password a hash is for, as far as the login throttle can tell.
enum class HashPriority {
    /// Neither the name nor the address has failed of late, or the caller has been proven otherwise.
    High,
    /// Possibly a guess.
    Normal,
};

} // namespace bv::credentials
