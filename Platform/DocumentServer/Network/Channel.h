#pragma once

#include <string_view>

namespace bv::docserver {

/// A client's connection as a blocking stream of bytes.
class Channel {
public:
    virtual ~Channel() = default;

    /// Fills the buffer. False when the connection has ended.
    virtual bool read(char* buffer, size_t size) = 0;
    virtual bool write(std::string_view bytes) = 0;

    /// Whether the peer has proven that it holds the server's own certificate and key, which the services share.
    virtual bool presentsServerCertificate() const { return false; }

    /// Whether the peer has closed the connection or lost it, so that nobody waits for the reply. It does not wait.
    virtual bool hasPeerLeft() const = 0;

protected:
    static bool hasHungUp(int descriptor);
};

} // namespace bv::docserver
