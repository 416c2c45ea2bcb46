#include "BVCommunication/Hosting/Exports.h"

#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

namespace bv::exports {

int initialize(const std::function<int()>& body)
{
    int exitCode = AppExitCode::Success;
    try {
        exitCode = body();
    } catch (const std::exception& error) {
        BV_LOG_AS("init", ERROR_LOG, "Uncaught exception: " << error.what());
        exitCode = AppExitCode::GeneralError;
    } catch (...) {
        BV_LOG_AS("init", ERROR_LOG, "[FATAL] Unknown error");
        exitCode = AppExitCode::UnknownError;
    }
    if (exitCode != AppExitCode::Success)
        endProcess(exitCode);
    return exitCode;
}

char* copyText(std::string_view text)
{
    char* const copy = new char[text.size() + 1];
    copy[text.copy(copy, text.size())] = '\0';
    return copy;
}

void release(char* reply)
{
    delete[] reply;
}

char* reply(std::string_view functionName, const std::function<std::string()>& body)
{
    std::string text;
    if (const std::optional<std::string> error = catchAll(functionName, [&] { text = body(); }))
        text = "ERROR: " + *error;
    return copyText(text);
}

char* dispatch(const char* message, MessageType type)
{
    return reply("bv::exports::dispatch",
                 [&] { return ActionDispatcher::instance().dispatch(std::string(message ? message : ""), type); });
}

} // namespace bv::exports
