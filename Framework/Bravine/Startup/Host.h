#pragma once

#include <span>
#include <string>

namespace bv::host {

/// Loads and initialises the service library, and serves it until the process ends.
///
///     bravine LIBRARY [INIT1 [INIT2 [INIT3 [INIT4 [INSTALLER_PORT]]]]]
///
/// `arguments` start with LIBRARY. A failed start ends the process with the result of the library's `init` where that
/// is not 0, with 1 where the system refuses something (the port is taken), and otherwise with 101.
[[noreturn]] void hostMain(std::span<const std::string> arguments);

} // namespace bv::host
