#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Processes/AppExitCode.h"

namespace bv {

/// Ends this process at once, from any thread.
///
/// The standard streams are flushed and the process's live scratch folders removed, but no destructor runs, because
/// other threads may still use the objects. A code other than 0 is written to the standard error in full, since the
/// parent sees only its low eight bits.
[[noreturn]] BV_SYSTEM_EXPORT void endProcess(int exitCode);

/// Has SIGTERM, SIGINT and SIGHUP end this process through endProcess, with the code that a shell gives a process
/// ended by that signal (128 and its number), so that a service that its launcher asks to stop leaves no scratch
/// folder behind. Called once, early; a second call does nothing.
BV_SYSTEM_EXPORT void endProcessOnTerminationSignals();

} // namespace bv
