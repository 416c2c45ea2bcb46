/*
 * Answers the commands that open, probe and end a connection: the greeting, the ping, the login
 * and the shutdown. A login takes two steps that share the session's Login: saslStart begins the
 * exchange, and saslContinue completes it and then counts the connection among its user's.
 * Shutdown only marks the session, so its reply is still built in the usual way.
 */
#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Runtime/Log.h"

namespace bv::docserver {

namespace {

constexpr std::string_view mechanism = "SCRAM-SHA-256";
constexpr int maxWireVersion = 21;

/// Drivers offer features here and use those that the reply takes up: no compression, sessions or streamed replies.
void hello(const Request& request, Builder& reply)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The flag is named to suit the spelling of the command: "hello" gets "isWritablePrimary", the
    // two older spellings get "ismaster".
    reply.addBool(request.getName() == "hello" ? "isWritablePrimary" : "ismaster", true);
    if (request.body["helloOk"].asFlag())
        reply.addBool("helloOk", true);
    reply.addInteger("maxBsonObjectSize", maxDocumentSize).addInteger("maxMessageSizeBytes", maxMessageSize);
    // Dividing one duration by another gives a plain count, rounded down here: 2,999,999 ns become
    // 2 ms.
    reply.addInteger("maxWriteBatchSize", maxWriteBatchSize).addDate("localTime", now / std::chrono::milliseconds(1));
    reply.addInteger("minWireVersion", 0).addInteger("maxWireVersion", maxWireVersion).addBool("readOnly", false);
    if (request.body["saslSupportedMechs"])
        reply.openArray("saslSupportedMechs").addString({}, mechanism).close();
}

void ping(const Request&, Builder&)
{}

// The conversation's id can be constant because saslContinue goes by the session's Login and does
// not read the id that the client sends back.
void addLoginStep(Builder& reply, bool done, std::string_view payload)
{
    reply.addInteger("conversationId", 1).addBool("done", done).addBinary("payload", payload);
}

void saslStart(const Request& request, Builder& reply)
{
    if (const std::string_view wanted = request.body.require("mechanism").asString(); wanted != mechanism)
        throw Error(codes::MechanismUnavailable, "The mechanism '", wanted, "' is not supported by this server");
    if (request.database != adminDatabase)
        throw Error(codes::AuthenticationFailed, "Authentication failed.");
    addLoginStep(reply, false, request.session.login.begin(request.body.require("payload").asBinary()));
}

/// Counts the connection among its user's; beyond the bound the login is undone and the client told why.
void takePlace(Session& session)
{
    try {
        // The user's name must be read before forget() ends the login.
        session.place.take(session.login.getUserName());
    } catch (const Error& error) {
        // Without this the session would stay logged in although it holds no place in the count.
        session.login.forget();
        log(concat({"Refused a login from ", session.peerAddress, ". ", error.what()}));
        throw;
    }
}

void saslContinue(const Request& request, Builder& reply)
{
    Login& login = request.session.login;
    // Catches a saslContinue that no saslStart came before.
    if (!login.isInProgress())
        throw Error(codes::ProtocolError, "No login is in progress");
    std::string signature;
    try {
        signature = login.complete(request.body.require("payload").asBinary());
    } catch (const Error&) {
        log("A login from " + request.session.peerAddress + " failed");
        throw;
    }
    // The place is taken only after the proof was accepted, so failed attempts use none, and
    // before the reply, so a refused client is never told that it is done. Sessions with the
    // service certificate are not counted.
    if (!request.session.presentsServiceCertificate)
        takePlace(request.session);
    addLoginStep(reply, true, signature);
}

void shutdown(const Request& request, Builder&)
{
    if (request.database != adminDatabase)
        throw Error(codes::Unauthorized, "shutdown may only be run against the admin database.");
    // Where access control is not enforced, the connection itself must come from this machine.
    if (!request.session.backend.access.isEnforced() && !request.session.isLoopback)
        throw Error(codes::Unauthorized, "shutdown must run from localhost when running db without auth");
    request.session.requestsShutdown = true;
}

// The greeting and the login steps are open to anyone, since they come before a client is logged
// in. The greeting takes any field.
constexpr Command connectionCommandTable[] = {
    {"hello", hello, Audience::Anyone, "*"},
    {"isMaster", hello, Audience::Anyone, "*"},
    {"ismaster", hello, Audience::Anyone, "*"},
    {"ping", ping, Audience::Anyone, ""},
    {"saslStart", saslStart, Audience::Anyone, "mechanism payload autoAuthorize options"},
    {"saslContinue", saslContinue, Audience::Anyone, "conversationId payload"},
    {"shutdown", shutdown, Audience::Administrators, "force timeoutSecs"},
};

} // namespace

std::span<const Command> connectionCommands()
{
    return connectionCommandTable;
}

} // namespace bv::docserver
