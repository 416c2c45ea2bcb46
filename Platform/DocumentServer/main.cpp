#include "BVSystem/Machine/Heap.h"
#include "DocumentServer/Network/Server.h"
#include "DocumentServer/Runtime/Log.h"

#include <csignal>
#include <iostream>

using namespace bv::docserver;

namespace {

int run(const std::filesystem::path& configurationFile)
{
    // A client that has gone and a file that cannot grow are errors of one request, not the end of the server.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    bool logsToFile = false;
    try {
        const Configuration configuration = Configuration::read(configurationFile);
        // The folder is locked first, so that a second server leaves the first one's log alone.
        const int64_t accountStorageBytes = readAccountStorageBound();
        Backend backend(configuration.dataFolder, configuration.authorization, configuration.maxConnectionsPerUser,
                        readQueryMemoryBound(), readAccountQueryMemoryBound());
        backend.accountStorageBytes = accountStorageBytes;
        if (!configuration.logFile.empty()) {
            openLog(configuration.logFile, configuration.appendToLog);
            logsToFile = true;
        }
        if (!configuration.authorization)
            log("Access control is off: whoever can connect may read and change everything");
        runServer(configuration, backend);
    } catch (const std::exception& error) {
        if (logsToFile)
            log(error.what());
        std::cerr << "DocumentServer: " << error.what() << std::endl;
        return 1;
    }
    log("Stopped");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    bv::keepLargeBuffersForReuse();
    // Sorts of 100 MiB on 16 connections at once leave 1 GB taken with a heap for each thread, and 130 MB with four; the
    // threads' turns at the heaps cost no measurable time there.
    bv::shareHeapsAmongThreads(4);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--config")
        return run(arguments[1]);
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::cout << "db version v" << protocolRelease << "\nBravine document server\n";
        return 0;
    }
    std::cerr << "Usage: DocumentServer --config <file> | --version\n";
    return 2;
}
