/*
 * Reads requests one at a time from a Transport with Boost.Beast's parser, passes each to the
 * handler and writes its answer. The head is read first, because the limit of the body is decided
 * from it. Bytes that arrive beyond one request stay in the input buffer and begin the next. A
 * false return ends the connection after an answer or between requests, and an exception ends it
 * when a request or its answer goes wrong.
 */
#include "Bravine/Http/Http1Connection.h"

#include "Bravine/Text/Characters.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <limits>

namespace bv::host {
namespace {

namespace beast = boost::beast;
using Parser = beast::http::request_parser<beast::http::string_body>;

/// What one TLS record holds.
constexpr size_t ChunkBytes = 16 * 1024;

std::string_view toView(beast::string_view text)
{
    return {text.data(), text.size()};
}

std::string formatHead(const Response& response, bool keepAlive)
{
    const int code = static_cast<int>(response.status);
    std::string head = "HTTP/1.1 " + std::to_string(code) + ' ';
    head.append(toView(beast::http::obsolete_reason(beast::http::int_to_status(code)))).append("\r\n");
    for (const auto& [name, value] : response.headers)
        head.append(name).append(": ").append(value).append("\r\n");
    // A 304 has an empty body, and a length of 0 would misdescribe the content that the client has
    // cached.
    if (response.status != Status::NotModified) {
        // A response with a stream must leave `body` empty: only the stream's length is announced,
        // but write() would send both.
        const uint64_t length = response.stream ? response.streamedLength : response.body.size();
        head.append("content-length: ").append(std::to_string(length)).append("\r\n");
    }
    return head.append(keepAlive ? "\r\n" : "connection: close\r\n\r\n");
}

class Http1Connection {
public:
    Http1Connection(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                    std::string_view received)
        : m_transport(transport), m_handler(handler), m_bodyLimit(bodyLimit)
    {
        // `copy` takes at most ChunkBytes, so `received` must not be longer.
        m_input.commit(received.copy(static_cast<char*>(m_input.prepare(ChunkBytes).data()), ChunkBytes));
    }

    /// Whether the connection stays open for another.
    bool serveOneRequest()
    {
        // Bytes left over from the previous request are served before more is read. A client that
        // closes here, between requests, ends the connection normally.
        if (m_input.size() == 0 && !receive())
            return false;

        Parser parser;
        parser.header_limit(MaxHeaderBytes);
        // The limit depends on the route, and the parser would compare the announced length with it in the head.
        parser.body_limit(std::numeric_limits<uint64_t>::max());
        Request request = readHead(parser);
        const uint64_t bodyLimit = m_bodyLimit(request);
        // An announced body is refused before any of it is parsed. A chunked one counts as 0 here
        // and is measured as it arrives.
        if (parser.content_length().value_or(0) > bodyLimit)
            refuseBody(bodyLimit);
        parser.body_limit(bodyLimit);
        readBody(parser, request, bodyLimit);

        // After a failed body, the start of the next request is unknown. HTTP/1.1 is version 11
        // here, so an HTTP/1.0 client gets one answer and is closed.
        const bool keepAlive = !request.bodyError && parser.get().version() >= 11 && parser.keep_alive();
        write(m_handler(request), keepAlive, request.method != "HEAD");
        if (request.bodyError)
            throw std::runtime_error(*request.bodyError);
        return keepAlive;
    }

private:
    Request readHead(Parser& parser)
    {
        while (!parser.is_header_done()) {
            // A client that leaves in the middle of the head gets no answer, a malformed or
            // oversized head a bare 400.
            if (const beast::error_code error = advance(parser)) {
                if (error != beast::http::error::partial_message)
                    write({Status::BadRequest}, false, false);
                throw std::runtime_error(error.message());
            }
        }

        // The views point into the parser, which ends with this request's turn, so the request
        // takes copies.
        Request request;
        request.method = toView(parser.get().method_string());
        request.target = toView(parser.get().target());
        for (const auto& field : parser.get())
            request.addHeader(toView(field.name_string()), toView(field.value()));
        return request;
    }

    /// Answers before the rest of the body is read, and ends the connection, whose next request would begin there.
    [[noreturn]] void refuseBody(uint64_t limit)
    {
        write(refuseLargeBody(limit), false, true);
        throw std::runtime_error("The request's body exceeds its limit");
    }

    void readBody(Parser& parser, Request& request, uint64_t limit)
    {
        // This follows the check of the announced length, so that no client is invited to send a
        // body that is then refused.
        if (!parser.is_done() && toLowerCase(request.findHeader("expect").value_or("")) == "100-continue")
            m_transport.write("HTTP/1.1 100 Continue\r\n\r\n");

        // Declared outside the `try`, since refuseBody() has to be called after it: its exception
        // would otherwise be caught and become a `bodyError`, and the handler would run.
        beast::error_code error;
        try {
            while (!parser.is_done() && !error)
                error = advance(parser);
            if (error && error != beast::http::error::body_limit)
                throw beast::system_error(error);
            request.body = std::move(parser.get().body());
        } catch (const std::exception& failure) {
            request.bodyError = failure.what();
        }
        // A chunked body has announced no length.
        if (error == beast::http::error::body_limit)
            refuseBody(limit);
    }

    /// Lets the parser take what has arrived, and waits for more where that is not enough.
    beast::error_code advance(Parser& parser)
    {
        if (m_input.size() > 0) {
            beast::error_code error;
            // The parser may take only a part, such as the head without the body. The rest stays
            // for the next call or the next request.
            m_input.consume(parser.put(m_input.data(), error));
            if (error != beast::http::error::need_more)
                return error;
            // An unfinished line stays in the buffer until its end arrives, so a line that never
            // ends would grow it without bound.
            if (m_input.size() > MaxHeaderBytes)
                return beast::http::error::header_limit;
        }
        return receive() ? beast::error_code() : beast::http::error::partial_message;
    }

    bool receive()
    {
        const size_t count = m_transport.read({static_cast<char*>(m_input.prepare(ChunkBytes).data()), ChunkBytes});
        m_input.commit(count);
        return count > 0;
    }

    void write(const Response& response, bool keepAlive, bool withBody)
    {
        // A small answer leaves in one packet, and a large one is not copied.
        const std::string_view body = withBody ? std::string_view(response.body) : std::string_view();
        // Of a 40 KiB body, 16 KiB leave with the head and 24 KiB in the second write.
        m_transport.write(formatHead(response, keepAlive).append(body, 0, ChunkBytes));
        if (body.size() > ChunkBytes)
            m_transport.write(body.substr(ChunkBytes));
        if (withBody && response.stream)
            writeStream(*response.stream, response.streamedLength);
    }

    void writeStream(std::istream& stream, uint64_t length)
    {
        std::array<char, 4 * ChunkBytes> chunk;
        while (length > 0) {
            const size_t count = std::min<uint64_t>(length, chunk.size());
            // The length has already been sent, so breaking off is the only way left to tell the
            // client.
            if (!stream.read(chunk.data(), count))
                throw std::runtime_error("The file ended before its announced length");
            m_transport.write({chunk.data(), count});
            length -= count;
        }
    }

    Transport& m_transport;
    const RequestHandler& m_handler;
    const BodyLimit& m_bodyLimit;
    beast::flat_buffer m_input;
};

} // namespace

void serveHttp1(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                std::string_view received, const std::function<void()>& awaitNext)
{
    Http1Connection connection(transport, handler, bodyLimit, received);
    // Called between two requests, so neither before the first nor after the last.
    while (connection.serveOneRequest())
        if (awaitNext)
            awaitNext();
}

} // namespace bv::host
