#include "BVCore/Computer/ThisComputerInfo.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogNotifierFileWriter.h"
#include "BVSystem/Time/DateTime.h"

#include <filesystem>

using namespace bv;
namespace fs = std::filesystem;

namespace {

constexpr char functionName[] = "main";

void report(const std::string& text, LogFlag flag)
{
    if (LogDispatcher::mayLog(flag))
        LogDispatcher::instance().dispatch(text, functionName, flag);
}

/// When this file was compiled, as "Dec 28 2026 - 18:32:54": the program's file may be copied, and its time with it.
std::string buildDateAndTime()
{
    return std::string(__DATE__) + " - " + __TIME__;
}

} // namespace

int main(int argc, char* argv[])
{
    LogDispatcher::initialize("SysInfoTool", true);
    // The report consists of information records, which the default logging mode would drop.
    LogDispatcher::instance().setLogFlag(INFORMATION_LOG);

    if (argc != 2) {
        report("Please provide the file name as the argument. Aborting...", ERROR_LOG);
        return 1;
    }

    // The report goes to a file beside the target, which replaces it only when it is complete.
    const fs::path target = argv[1];
    const fs::path partial = target.parent_path() / ("." + target.filename().string() + ".partial");
    {
        LogNotifierFileWriter writer(partial.string());
        if (!writer.isOpen()) {
            report("Failed to create file logger. Aborting...", ERROR_LOG);
            return 2;
        }
        LogDispatcher::instance().addReceiver(&writer);
        report("Bravine System Information Tool - Build " + buildDateAndTime(), INFORMATION_LOG);
        const std::string information =
            ThisComputerInfo::toInfoString(ThisComputerInfo::Environment | ThisComputerInfo::MongoDBConfig |
                                           ThisComputerInfo::MongoDBConfigFileContent);
        report("Timestamp: " + DateTime::currentTimestamp(DateTime::RFC3339Local), INFORMATION_LOG);
        report("Information:\n\n" + information, INFORMATION_LOG);
        writer.flushAndCloseStream();
    }
    std::error_code error;
    fs::rename(partial, target, error);
    if (error) {
        fs::remove(partial, error);
        report("Failed to write " + target.string() + ": " + error.message(), ERROR_LOG);
        return 2;
    }
    return 0;
}
