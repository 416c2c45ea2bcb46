#pragma once

#include "BVCore/Export.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bv {

/// For a catch block: the text of the exception being handled, in words a user understands. The standard library's
/// own failures (memory exhausted, a list too long, a text that std::stod could not read, a look-up outside a list)
/// are told in words instead of its function names, and an exception of another kind by its type.
BV_CORE_EXPORT std::string describeCurrentException();

/// Runs the body of a thread or a request so that nothing escapes from it. Whatever it throws is logged as an error
/// under the given function name, and its description is returned.
///
///     std::thread([this] { catchAll("Mesher::run", [this] { run(); }); });
BV_CORE_EXPORT std::optional<std::string> catchAll(std::string_view functionName, const std::function<void()>& body);

} // namespace bv
