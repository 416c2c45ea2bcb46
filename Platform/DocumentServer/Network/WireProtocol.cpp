/*
 * Reads a client's messages from a channel, has them executed as commands and writes the replies
 * back, one after the other. serve reads the fixed header, checks it before setting memory aside,
 * and then reads the rest. answer parses the bytes into a Request, in the old or the new form, and
 * turns exceptions from parsing and execution into error replies, so the connection goes on.
 * Exceptions from checkHeader leave serve instead. frame finally puts the header in front of the
 * reply, in the form that the request had.
 */
#include "DocumentServer/Network/WireProtocol.h"

#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Runtime/Log.h"
#include "DocumentServer/Runtime/Operation.h"

#include <boost/crc.hpp>

#include <functional>

namespace bv::docserver {

namespace {

// The 16 bytes that open a message, copied to and from the wire as they lie in memory, so the
// order and width of the fields must stay. The length counts the header itself.
struct Header {
    uint32_t length;
    int32_t requestId;
    int32_t responseTo;
    int32_t operation;
};

constexpr int32_t opReply = 1;
constexpr int32_t opQuery = 2004;
constexpr int32_t opMsg = 2013;

constexpr uint32_t checksumPresent = 1;
constexpr uint32_t moreToCome = 2;
/// A receiver must refuse a message with one of these flags that it does not know.
constexpr uint32_t requiredFlags = 0xFFFF;

/// Someone who has not logged in cannot make the server set much memory aside.
constexpr size_t maxAnonymousMessageSize = 1024 * 1024;

void check(bool condition)
{
    if (!condition)
        throw Error(codes::ProtocolError, "Malformed message");
}

// Cuts the first bytes off the view and returns them. The parsers advance through a message this
// way, and the check keeps them from running past its end.
std::string_view take(std::string_view& bytes, size_t size)
{
    check(size <= bytes.size());
    const std::string_view taken = bytes.substr(0, size);
    bytes.remove_prefix(size);
    return taken;
}

template <typename Number>
Number takeNumber(std::string_view& bytes)
{
    return load<Number>(take(bytes, sizeof(Number)).data());
}

std::string_view takeName(std::string_view& bytes)
{
    // Without a terminator, find gives npos, which exceeds any size and so fails the check in
    // take. Otherwise the terminator is now in front and is dropped next.
    const std::string_view name = take(bytes, bytes.find('\0'));
    bytes.remove_prefix(1);
    return name;
}

Document takeDocument(std::string_view& bytes)
{
    const Document document = Document::validate(bytes);
    bytes.remove_prefix(document.getBytes().size());
    return document;
}

/// The old form of a message, in which drivers send their first handshake.
void parseQuery(std::string_view content, Request& request)
{
    takeNumber<uint32_t>(content);
    const std::string_view target = takeName(content);
    // The numbers of documents to skip and to return mean nothing for a command.
    take(content, 2 * sizeof(int32_t));
    request.body = takeDocument(content);
    // A command may come wrapped in "$query"; the name checked below must be that of the inner
    // command.
    if (request.getName() == "$query")
        request.body = request.getSubject().asDocument();
    // The target "admin.$cmd" gives the database "admin".
    request.database = target.substr(0, target.find('.'));

    if (!target.ends_with(".$cmd") || !isListed("hello isMaster ismaster", request.getName()))
        throw Error(codes::UnsupportedOpQueryCommand, "Unsupported OP_QUERY command: ", request.getName());
}

void verifyChecksum(std::string_view message)
{
    // These parameters are those of CRC-32C. The sum covers the message from its header up to the
    // checksum, which fills the last four bytes.
    boost::crc_optimal<32, 0x1EDC6F41, 0xFFFFFFFF, 0xFFFFFFFF, true, true> crc32c;
    const size_t size = message.size() - sizeof(uint32_t);
    crc32c.process_bytes(message.data(), size);
    check(crc32c.checksum() == load<uint32_t>(message.data() + size));
}

void parseSequence(std::string_view& content, Request& request)
{
    const uint32_t size = takeNumber<uint32_t>(content);
    // The size counts its own four bytes. A smaller one, such as 3, would wrap around in the
    // subtraction below.
    check(size >= sizeof size);
    std::string_view section = take(content, size - sizeof size);
    const auto [sequence, isNew] = request.sequences.try_emplace(takeName(section));
    // A name that comes twice is refused, and so is a third sequence.
    check(isNew && request.sequences.size() <= 2);
    while (!section.empty()) {
        check(sequence->second.size() <= maxWriteBatchSize);
        sequence->second.push_back(takeDocument(section));
    }
}

void parseMessage(std::string_view message, Request& request)
{
    std::string_view content = message.substr(sizeof(Header));
    const uint32_t flags = takeNumber<uint32_t>(content);
    // Just the low 16 bits are binding: an unknown 0x4 is refused, while 0x10000 is ignored.
    check((flags & requiredFlags & ~(checksumPresent | moreToCome)) == 0);
    if (flags & checksumPresent) {
        // A message of 20 bytes ends with its flags. Without this check they would be taken for
        // the checksum.
        check(content.size() >= sizeof(uint32_t));
        verifyChecksum(message);
        content.remove_suffix(sizeof(uint32_t));
    }

    int bodies = 0;
    while (!content.empty()) {
        const auto kind = takeNumber<uint8_t>(content);
        check(kind <= 1);
        if (kind == 1) {
            parseSequence(content, request);
        } else {
            request.body = takeDocument(content);
            ++bodies;
        }
    }
    // Sections may come in any order, but exactly one must be a body. A second one would have
    // replaced the first, which the count reveals.
    check(bodies == 1);
    request.database = request.body.require("$db").asString();
}

/// Runs the message as the thread's operation, which ends early once `hasClientLeft`. That is empty for a message that
/// no reply follows, which is done whether its client stays or not.
std::string answer(const Header& header, std::string_view message, Session& session, Pacing& pacing,
                   std::function<bool()> hasClientLeft)
{
    Operation operation(std::move(hasClientLeft));
    // Memory has to be charged before parsing begins, since the request's documents and sequences
    // are built there.
    operation.chargeMemoryTo(session.backend.heldMemory, session.login.getMemoryHolder(),
                             session.presentsServiceCertificate);
    try {
        Request request{session};
        if (header.operation == opQuery)
            parseQuery(message.substr(sizeof header), request);
        else
            parseMessage(message, request);
        // Reached only once parsing has succeeded, so a malformed message is never reported as a
        // command.
        pacing.hearCommand(request.getName());
        return execute(request);
    } catch (const StorageError& error) {
        // Storage failures and unexpected exceptions are logged as well as answered; other errors
        // just go to the client.
        log(error.what());
        return makeErrorReply(error);
    } catch (const Error& error) {
        return makeErrorReply(error);
    } catch (const std::exception& error) {
        log(concat({"A command failed: ", error.what()}));
        return makeErrorReply(Error(codes::InternalError, error.what()));
    }
}

/// Puts the header and the fields that precede the document in front of it.
void frame(std::string& reply, const Header& request, int32_t replyId)
{
    // A reply of 100 bytes becomes 121 in the new form (16 for the header, 4 for flags, 1 for the
    // kind) and 136 in the old one, whose fields take 20.
    std::string fields;
    store(fields, uint32_t{0}); // flags
    if (request.operation == opQuery) {
        store(fields, int64_t{0}); // cursor
        store(fields, int32_t{0}); // position in the cursor
        store(fields, int32_t{1}); // number of documents
    } else {
        store(fields, uint8_t{0}); // kind of section
    }

    std::string front;
    store(front, Header{static_cast<uint32_t>(sizeof(Header) + fields.size() + reply.size()), replyId,
                        request.requestId, request.operation == opQuery ? opReply : opMsg});
    reply.insert(0, front + fields);
}

void checkHeader(const Header& header, Session& session)
{
    if (header.operation != opMsg && header.operation != opQuery)
        throw std::runtime_error("Unsupported operation " + std::to_string(header.operation));
    // A client counts as known once it is admitted or has a user name; until then the smaller
    // limit holds.
    const size_t maxSize =
        session.login.isAdmitted() || !session.login.getUserName().empty() ? maxMessageSize : maxAnonymousMessageSize;
    // The least length, 20, guarantees the four bytes after the header that serve reads as flags.
    if (header.length < sizeof header + sizeof(uint32_t) || header.length > maxSize)
        throw std::runtime_error("Invalid message length " + std::to_string(header.length));
}

} // namespace

void serve(Channel& channel, Session& session, Pacing& pacing)
{
    Header header;
    // The count becomes the reply's id. It also advances for messages without a reply, and being
    // unsigned it wraps without harm to the loop.
    for (uint32_t count = 1;; ++count) {
        pacing.awaitMessage();
        if (!channel.read(reinterpret_cast<char*>(&header), sizeof header))
            return;
        checkHeader(header, session);
        const auto message = std::make_unique_for_overwrite<char[]>(header.length);
        // The parsers and the checksum need the message in one piece, header included.
        std::memcpy(message.get(), &header, sizeof header);
        if (!channel.read(message.get() + sizeof header, header.length - sizeof header))
            return;
        pacing.answerMessage();

        // The flags are looked at before parsing because they decide whether a departed client
        // ends the operation. The old form has no such flag and always gets a reply.
        const bool wantsReply =
            header.operation != opMsg || !(load<uint32_t>(message.get() + sizeof header) & moreToCome);
        std::string reply = answer(header, {message.get(), header.length}, session, pacing,
                                   wantsReply ? std::function<bool()>([&channel] { return channel.hasPeerLeft(); })
                                              : std::function<bool()>());
        // A shutdown ends the connection without a reply.
        if (session.requestsShutdown)
            return;
        if (!wantsReply)
            continue;
        frame(reply, header, static_cast<int32_t>(count));
        if (!channel.write(reply))
            return;
    }
}

} // namespace bv::docserver
