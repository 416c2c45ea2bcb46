#include "DocumentServer/Commands/Command.h"

namespace bv::docserver {

namespace {

/// Fields that drivers add to any command. With a single server, most have nothing to decide.
constexpr std::string_view commonFields = "$db $readPreference $clusterTime lsid comment readConcern writeConcern";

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
    for (const auto& [name, documents] : request.sequences)
        if (!isListed("documents updates deletes", name) || !isListed(command.fields, name) || request.body[name])
            refuse("document sequence", name);

    const Document readConcern = request.getDocument("readConcern");
    readConcern.allowOnly("level", "read concern");
    if (const Value level = readConcern["level"]; level && !isListed("local available majority", level.asString()))
        refuse("read concern", level.asString());
}

} // namespace

std::string execute(const Request& request)
{
    const Command& command = findCommand(request.getName());
    checkAudience(request, command.audience);
    checkFields(request, command);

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
