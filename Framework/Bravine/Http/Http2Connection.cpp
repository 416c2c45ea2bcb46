#include "Bravine/Http/Http2Connection.h"

#include "Bravine/Network/WorkerThread.h"
#include "Bravine/Text/Console.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <nghttp2/nghttp2.h>

#include <array>
#include <optional>

namespace bv::host {
namespace {

namespace asio = boost::asio;

constexpr uint32_t WindowBytes = 16 * 1024 * 1024;

ssize_t checked(ssize_t result)
{
    if (result < 0)
        throw std::runtime_error(nghttp2_strerror(static_cast<int>(result)));
    return result;
}

std::string_view toView(const uint8_t* bytes, size_t length)
{
    return {reinterpret_cast<const char*>(bytes), length};
}

Response refuseLargeHead()
{
    return Response::text("The request's headers are larger than the " + std::to_string(MaxHeaderListBytes) +
                              " bytes allowed here",
                          Status::RequestHeaderFieldsTooLarge);
}

Response refuseCrowdedBody(uint64_t limit)
{
    return Response::text("The requests that this connection sends at once have bodies larger than the " +
                              std::to_string(limit) + " bytes allowed here together",
                          Status::PayloadTooLarge);
}

nghttp2_nv toField(std::string& name, std::string& value)
{
    return {reinterpret_cast<uint8_t*>(name.data()), reinterpret_cast<uint8_t*>(value.data()), name.size(),
            value.size(), NGHTTP2_NV_FLAG_NONE};
}

/// Only the connection's thread touches the session. The streams' threads post their answers to `m_events`, which that
/// thread runs while it waits for the socket.
class Http2Connection {
public:
    Http2Connection(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                    uint32_t concurrentStreams, const std::function<void()>& awaitNext)
        : m_transport(transport), m_handler(handler), m_bodyLimit(bodyLimit), m_concurrentStreams(concurrentStreams),
          m_awaitNext(awaitNext), m_session(createSession()), m_socket(*m_events, transport.getDescriptor())
    {}

    ~Http2Connection() { m_socket.release(); }

    void serve(std::string_view received)
    {
        // The library refuses streams beyond the bound from the moment it is sent, before the client has seen it.
        const nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, m_concurrentStreams},
                                                   {NGHTTP2_SETTINGS_MAX_HEADER_LIST_SIZE, MaxHeaderListBytes},
                                                   {NGHTTP2_SETTINGS_INITIAL_WINDOW_SIZE, WindowBytes}};
        checked(nghttp2_submit_settings(m_session.get(), NGHTTP2_FLAG_NONE, settings, std::size(settings)));
        checked(nghttp2_session_set_local_window_size(m_session.get(), NGHTTP2_FLAG_NONE, 0, WindowBytes));
        feed(received);

        const auto keepRunning = asio::make_work_guard(*m_events);
        std::array<char, 16 * 1024> buffer;
        while (true) {
            m_events->poll();
            flush();
            if (!nghttp2_session_want_read(m_session.get()))
                return;
            // As over HTTP/1.1, a connection that has been answered has the first request's deadline again, however
            // many frames without a request it sends.
            if (m_handled == 0 && std::exchange(m_isBusy, false) && m_awaitNext)
                m_awaitNext();

            const std::optional<size_t> count = m_transport.readAvailable(buffer);
            if (!count)
                waitForInputOrAnswer();
            else if (*count > 0)
                feed({buffer.data(), *count});
            else
                return;
        }
    }

private:
    struct Stream {
        Request request;
        size_t headerBytes = 0;
        /// Its head is beyond the bound: what came of it is dropped, and it is answered without its handler.
        bool isHeadTooLarge = false;
        /// Set when the first bytes of the body arrive, when the head is complete.
        std::optional<uint64_t> bodyLimit;
        bool isBodyTooLarge = false;
        /// It was too large for what the connection's other bodies left of the limit.
        bool isCrowdedOut = false;
        std::string answer;
        size_t sentBytes = 0;
        /// From its start to its close, when its answer is sent or the client resets it.
        bool isHandled = false;
    };

    using Session = std::unique_ptr<nghttp2_session, decltype(&nghttp2_session_del)>;

    /// Calls a member from the C library, through which no exception may pass.
    template <auto Member, typename... Arguments>
    static int call(void* connection, Arguments... arguments)
    {
        try {
            (static_cast<Http2Connection*>(connection)->*Member)(arguments...);
            return 0;
        } catch (...) {
            printError("Error handling request: " + describeCurrentException());
            return NGHTTP2_ERR_CALLBACK_FAILURE;
        }
    }

    Session createSession()
    {
        nghttp2_session_callbacks* callbacks = nullptr;
        checked(nghttp2_session_callbacks_new(&callbacks));
        nghttp2_session_callbacks_set_on_header_callback(
            callbacks, [](nghttp2_session*, const nghttp2_frame* frame, const uint8_t* name, size_t nameLength,
                          const uint8_t* value, size_t valueLength, uint8_t, void* self) {
                return call<&Http2Connection::addHeader>(self, frame->hd.stream_id, toView(name, nameLength),
                                                         toView(value, valueLength));
            });
        nghttp2_session_callbacks_set_on_data_chunk_recv_callback(
            callbacks, [](nghttp2_session*, uint8_t, int32_t id, const uint8_t* bytes, size_t length, void* self) {
                return call<&Http2Connection::addData>(self, id, toView(bytes, length));
            });
        nghttp2_session_callbacks_set_on_frame_recv_callback(
            callbacks, [](nghttp2_session*, const nghttp2_frame* frame, void* self) {
                return call<&Http2Connection::finishFrame>(self, frame->hd);
            });
        nghttp2_session_callbacks_set_on_frame_send_callback(
            callbacks, [](nghttp2_session*, const nghttp2_frame* frame, void* self) {
                return call<&Http2Connection::finishSentFrame>(self, frame->hd);
            });
        nghttp2_session_callbacks_set_on_stream_close_callback(callbacks,
                                                               [](nghttp2_session*, int32_t id, uint32_t, void* self) {
                                                                   return call<&Http2Connection::forget>(self, id);
                                                               });

        nghttp2_session* session = nullptr;
        const int result = nghttp2_session_server_new(&session, callbacks, this);
        nghttp2_session_callbacks_del(callbacks);
        checked(result);
        return {session, nghttp2_session_del};
    }

    void feed(std::string_view bytes)
    {
        const auto* const data = reinterpret_cast<const uint8_t*>(bytes.data());
        checked(nghttp2_session_mem_recv(m_session.get(), data, bytes.size()));
    }

    void flush()
    {
        const uint8_t* bytes = nullptr;
        while (const size_t count = checked(nghttp2_session_mem_send(m_session.get(), &bytes)))
            m_transport.write(toView(bytes, count));
    }

    void waitForInputOrAnswer()
    {
        if (!std::exchange(m_isWatchingSocket, true))
            m_socket.async_wait(m_socket.wait_read, [this](const auto&) { m_isWatchingSocket = false; });
        m_events->run_one();
    }

    void addHeader(int32_t id, std::string_view name, std::string_view value)
    {
        Stream& stream = m_streams[id];
        if (stream.isHeadTooLarge)
            return;
        // The size of a header list as SETTINGS_MAX_HEADER_LIST_SIZE counts it (RFC 9113, section 6.5.2).
        stream.headerBytes += name.size() + value.size() + 32;
        if (stream.headerBytes > MaxHeaderListBytes) {
            stream.isHeadTooLarge = true;
            stream.request = {};
            return;
        }

        if (name == ":method")
            stream.request.method = value;
        else if (name == ":path")
            stream.request.target = value;
        else
            stream.request.addHeader(name, value);
    }

    /// A body beyond its limit is dropped as it arrives, so that a client cannot fill the memory. So is one for which
    /// the bodies that the connection's other streams are still receiving leave too little of the limit: otherwise
    /// every stream would hold a body of the limit's size.
    void addData(int32_t id, std::string_view bytes)
    {
        Stream& stream = m_streams.at(id);
        if (stream.isHeadTooLarge)
            return;
        if (!stream.bodyLimit)
            stream.bodyLimit = m_bodyLimit(stream.request);
        if (stream.isBodyTooLarge)
            return;
        const uint64_t othersBytes = m_receivingBodyBytes - stream.request.body.size();
        if (bytes.size() > *stream.bodyLimit - stream.request.body.size() ||
            othersBytes + stream.request.body.size() + bytes.size() > *stream.bodyLimit) {
            stream.isBodyTooLarge = true;
            stream.isCrowdedOut = stream.request.body.size() + bytes.size() <= *stream.bodyLimit;
            m_receivingBodyBytes -= stream.request.body.size();
            std::string().swap(stream.request.body);
            return;
        }
        stream.request.body += bytes;
        m_receivingBodyBytes += bytes.size();
    }

    void forget(int32_t id)
    {
        if (const auto stream = m_streams.find(id); stream != m_streams.end()) {
            if (stream->second.isHandled)
                --m_handled;
            else
                m_receivingBodyBytes -= stream->second.request.body.size();
            m_streams.erase(stream);
        }
    }

    void finishFrame(nghttp2_frame_hd frame)
    {
        const bool isOfRequest = frame.type == NGHTTP2_HEADERS || frame.type == NGHTTP2_DATA;
        if (!isOfRequest)
            return;
        const auto found = m_streams.find(frame.stream_id);
        if (found == m_streams.end())
            return;
        // Answered as soon as its head is complete, without waiting for a body.
        if (frame.type == NGHTTP2_HEADERS && found->second.isHeadTooLarge)
            return answer(frame.stream_id, refuseLargeHead(), true);
        if (!(frame.flags & NGHTTP2_FLAG_END_STREAM) || found->second.isHeadTooLarge)
            return;
        if (const Stream& stream = found->second; stream.isBodyTooLarge)
            answer(frame.stream_id,
                   stream.isCrowdedOut ? refuseCrowdedBody(*stream.bodyLimit) : refuseLargeBody(*stream.bodyLimit),
                   true);
        else
            startHandling(frame.stream_id);
    }

    /// A client whose head was refused is asked to stop sending the rest of its request once it has the answer.
    void finishSentFrame(nghttp2_frame_hd frame)
    {
        if (!(frame.flags & NGHTTP2_FLAG_END_STREAM))
            return;
        const auto stream = m_streams.find(frame.stream_id);
        if (stream != m_streams.end() && stream->second.isHeadTooLarge &&
            !nghttp2_session_get_stream_remote_close(m_session.get(), frame.stream_id))
            checked(nghttp2_submit_rst_stream(m_session.get(), NGHTTP2_FLAG_NONE, frame.stream_id, NGHTTP2_NO_ERROR));
    }

    void startHandling(int32_t id)
    {
        ++m_handled;
        m_isBusy = true;
        m_streams.at(id).isHandled = true;
        m_receivingBodyBytes -= m_streams.at(id).request.body.size();
        const auto request = std::make_shared<Request>(std::move(m_streams.at(id).request));
        // What is posted after the connection's end is never run, so `this` is not used then.
        startWorkerThread([this, id, request, handler = m_handler, events = m_events] {
            try {
                asio::post(*events,
                           [this, id, response = handler(*request), isHead = request->method == "HEAD"]() mutable {
                               answer(id, std::move(response), !isHead);
                           });
            } catch (...) {
                asio::post(*events, [this, id] {
                    nghttp2_submit_rst_stream(m_session.get(), NGHTTP2_FLAG_NONE, id, NGHTTP2_INTERNAL_ERROR);
                });
                throw;
            }
        });
    }

    void answer(int32_t id, Response response, bool withBody)
    {
        const auto stream = m_streams.find(id);
        if (stream == m_streams.end())
            return;

        response.headers.emplace(response.headers.begin(), ":status", std::to_string(int(response.status)));
        response.headers.emplace_back("content-length", std::to_string(response.body.size()));
        std::vector<nghttp2_nv> fields;
        for (auto& [name, value] : response.headers)
            fields.push_back(toField(name, value));

        stream->second.answer = std::move(response.body);
        const nghttp2_data_provider body{{.ptr = &stream->second}, readAnswer};
        checked(nghttp2_submit_response(m_session.get(), id, fields.data(), fields.size(), withBody ? &body : nullptr));
    }

    static ssize_t readAnswer(nghttp2_session*, int32_t, uint8_t* buffer, size_t capacity, uint32_t* flags,
                              nghttp2_data_source* source, void*)
    {
        Stream& stream = *static_cast<Stream*>(source->ptr);
        const size_t count = stream.answer.copy(reinterpret_cast<char*>(buffer), capacity, stream.sentBytes);
        stream.sentBytes += count;
        if (stream.sentBytes == stream.answer.size())
            *flags |= NGHTTP2_DATA_FLAG_EOF;
        return static_cast<ssize_t>(count);
    }

    Transport& m_transport;
    const RequestHandler& m_handler;
    const BodyLimit& m_bodyLimit;
    const uint32_t m_concurrentStreams;
    const std::function<void()>& m_awaitNext;
    std::map<int32_t, Stream> m_streams;
    /// Of the streams whose requests have not come whole yet.
    uint64_t m_receivingBodyBytes = 0;
    /// Streams whose requests are being handled or answered.
    size_t m_handled = 0;
    bool m_isBusy = false;
    Session m_session;
    std::shared_ptr<asio::io_context> m_events = std::make_shared<asio::io_context>();
    /// Borrowed from the transport.
    asio::posix::stream_descriptor m_socket;
    bool m_isWatchingSocket = false;
};

} // namespace

void serveHttp2(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                std::string_view received, uint32_t concurrentStreams, const std::function<void()>& awaitNext)
{
    Http2Connection(transport, handler, bodyLimit, concurrentStreams, awaitNext).serve(received);
}

} // namespace bv::host
