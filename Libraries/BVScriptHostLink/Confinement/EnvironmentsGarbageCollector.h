#pragma once

#include "ScriptHost/Interpreter/InterpreterPathSettings.h"

#include <chrono>
#include <string>

namespace bv::scripthost {

/// Removes custom environments that have not been used for some days, once there are more than a few.
///
/// Old folders first get a suffix, then every folder with the suffix is deleted, so that a deletion that was cut off
/// is finished by a later run. The environment that this process uses is never marked.
class EnvironmentsGarbageCollector {
public:
    static constexpr int DaysKept = 3;
    static constexpr size_t EnvironmentLimit = 5;
    static constexpr char RemovalSuffix[] = "_remove";

    explicit EnvironmentsGarbageCollector(InterpreterPathSettings settings) : m_settings(std::move(settings)) {}

    /// The body of its thread; failures are logged.
    void run();
    void markForCleanup(std::chrono::system_clock::time_point now);
    void removeMarkedEnvironments();

private:
    InterpreterPathSettings m_settings;
};

} // namespace bv::scripthost
