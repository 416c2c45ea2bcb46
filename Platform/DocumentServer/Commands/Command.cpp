/*
 * Takes a request from its command's name to a finished reply. The command is looked up in the
 * tables of the other command files, then the caller's standing, the request's fields and its time
 * limit are dealt with in that order, and only then does the handler add its members. A step that
 * fails throws, so a handler sees only requests that passed the checks before it. Turning such an
 * error into a reply is a separate call, left to the caller.
 */
#include "DocumentServer/Commands/Command.h"

#include "DocumentServer/Runtime/Operation.h"

namespace bv::docserver {

namespace {

/// Fields that drivers add to any command. With a single server, most have nothing to decide.
constexpr std::string_view commonFields =
    "$db $readPreference $clusterTime lsid comment readConcern writeConcern maxTimeMS";

// The match is exact, case included, which is why "isMaster" and "ismaster" each have an entry.
// The first match wins.
const Command& findCommand(std::string_view name)
{
    for (const auto group :
         {readCommands, writeCommands, connectionCommands, catalogCommands, accessCommands, parameterCommands})
        for (const Command& command : group())
            if (command.name == name)
                return command;
    throw Error(codes::CommandNotFound, "no such command: '", name, "'");
}

void checkAudience(const Request& request, Audience audience)
{
    Login& login = request.session.login;
    if ((audience == Audience::Users && !login.isAdmitted()) ||
        (audience == Audience::Administrators && !login.isAdministrator()))
        request.deny();
}

void checkFields(const Request& request, const Command& command)
{
    if (command.fields == "*")
        return;
    for (const auto& [name, value] : request.body)
        if (name != command.name && !isListed(command.fields, name) && !isListed(commonFields, name))
            refuse(concat({command.name, " option"}), name);
    // A sequence may not repeat a field of the body: getBatch prefers the sequence and would
    // silently ignore the body's array.
    for (const auto& [name, documents] : request.sequences)
        if (!isListed("documents updates deletes", name) || !isListed(command.fields, name) || request.body[name])
            refuse("document sequence", name);

    const Document readConcern = request.getDocument("readConcern");
    readConcern.allowOnly("level", "read concern");
    if (const Value level = readConcern["level"]; level && !isListed("local available majority", level.asString()))
        refuse("read concern", level.asString());
}

/// The client's time limit in milliseconds, of at most 2^31 - 1 as the protocol has it; zero for none.
void setTimeLimit(const Request& request)
{
    const Value limit = request.body["maxTimeMS"];
    if (!limit || limit.type == Type::Null)
        return;
    if (!limit.isNumber() || limit.asInteger() < 0 || limit.asInteger() > INT32_MAX)
        throw Error(codes::BadValue, "maxTimeMS must be a whole number of milliseconds from 0 to 2147483647, not ",
                    limit.describe());
    if (Operation* const operation = Operation::current())
        operation->setTimeLimit(std::chrono::milliseconds(limit.asInteger()));
}

} // namespace

std::string execute(const Request& request)
{
    const Command& command = findCommand(request.getName());
    // This comes before the check of the fields, so a client that is not logged in hears that
    // first.
    checkAudience(request, command.audience);
    checkFields(request, command);
    setTimeLimit(request);

    // The reply is local, so whatever a handler added before it threw is discarded with it.
    Builder reply;
    command.handler(request, reply);
    return reply.addDouble("ok", 1).finish();
}

std::string makeErrorReply(const Error& error)
{
    Builder reply;
    reply.addDouble("ok", 0).addString("errmsg", error.what());
    return reply.addInteger("code", error.getCode().number).addString("codeName", error.getCode().name).finish();
}

} // namespace bv::docserver
