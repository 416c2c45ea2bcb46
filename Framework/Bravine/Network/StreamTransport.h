/*
 * Gives plain sockets and TLS streams one blocking interface for reading and writing. Both ways of
 * reading go through one helper, which turns an orderly end into 0, a would-be wait into an empty
 * result and other failures into exceptions. The stream is only referred to, so it must outlive
 * the transport.
 */
#pragma once

#include "Bravine/Network/Transport.h"

#include <boost/asio/ssl/error.hpp>
#include <boost/asio/write.hpp>

namespace bv::host {

/// The transport over a socket, or over a TLS stream on one.
template <typename Stream>
class StreamTransport : public Transport {
public:
    explicit StreamTransport(Stream& stream) : m_stream(stream) {}

    // The socket is in blocking mode here, so the result is never empty. An empty buffer would
    // give 0, which callers take for a closed connection.
    size_t read(std::span<char> buffer) override { return receive(buffer).value(); }

    std::optional<size_t> readAvailable(std::span<char> buffer) override
    {
        m_stream.lowest_layer().non_blocking(true);
        const std::optional<size_t> count = receive(buffer);
        // Later reads and writes rely on blocking mode.
        m_stream.lowest_layer().non_blocking(false);
        return count;
    }

    void write(std::string_view bytes) override
    {
        boost::asio::write(m_stream, boost::asio::buffer(bytes.data(), bytes.size()));
    }

    int getDescriptor() override { return m_stream.lowest_layer().native_handle(); }

private:
    std::optional<size_t> receive(std::span<char> buffer)
    {
        namespace asio = boost::asio;
        boost::system::error_code error;
        size_t count = 0;
        // A signal can interrupt the call before any byte has come; that is no failure.
        do {
            count = m_stream.read_some(asio::buffer(buffer.data(), buffer.size()), error);
        } while (error == asio::error::interrupted);

        if (error == asio::error::would_block)
            return std::nullopt;
        // HTTP frames its messages itself, so an end without TLS's closing notice hides nothing.
        if (error && error != asio::error::eof && error != asio::ssl::error::stream_truncated)
            throw boost::system::system_error(error);
        return count;
    }

    Stream& m_stream;
};

} // namespace bv::host
