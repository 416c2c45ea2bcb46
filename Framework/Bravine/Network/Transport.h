#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace bv::host {

/// The bytes of one connection, plain or encrypted, for one thread. Failures are thrown as std::runtime_error.
class Transport {
public:
    virtual ~Transport() = default;

    /// Waits for at least one byte. Returns 0 when the peer has closed the connection.
    virtual size_t read(std::span<char> buffer) = 0;

    /// Like `read`, but empty where that would wait.
    virtual std::optional<size_t> readAvailable(std::span<char> buffer) = 0;

    virtual void write(std::string_view bytes) = 0;

    /// The socket, for waiting on it together with something else once `readAvailable` has run dry.
    virtual int getDescriptor() = 0;
};

} // namespace bv::host
