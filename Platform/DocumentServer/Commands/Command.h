#pragma once

#include "DocumentServer/Commands/Request.h"

#include <span>

namespace bv::docserver {

/// Who gets as far as a command's handler.
enum class Audience {
    Anyone,
    /// Those who are logged in. The handler checks the rights on what the command names.
    Users,
    Administrators,
};

struct Command {
    std::string_view name;
    /// Adds its members to the reply, or throws.
    void (*handler)(const Request& request, Builder& reply);
    Audience audience;
    /// The blank-separated fields that it understands, beside those of all commands; "*" for any.
    std::string_view fields;
};

std::span<const Command> connectionCommands();
std::span<const Command> readCommands();
std::span<const Command> writeCommands();
std::span<const Command> catalogCommands();
std::span<const Command> accessCommands();
std::span<const Command> parameterCommands();

/// Runs a request and returns the reply. Throws what goes wrong.
std::string execute(const Request& request);

/// The reply that reports an error.
std::string makeErrorReply(const Error& error);

} // namespace bv::docserver
