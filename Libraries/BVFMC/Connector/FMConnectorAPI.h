#pragma once

#include "BVFMC/Export.h"

#include <memory>

namespace bv {

class FileManager;

/// Switches the file-manager connector on and off. For the client's main thread.
class BV_FMC_EXPORT FMConnectorAPI {
public:
    /// From now on the process's dispatcher answers the connector's actions. Always true.
    static bool initialize();

    /// A project initialisation that has begun still runs to its end.
    static void shutdown();

private:
    FMConnectorAPI();
    ~FMConnectorAPI();

    static FMConnectorAPI& instance();
    bool initializePrivate();
    void shutdownPrivate();

    /// Exists while the connector is on.
    std::unique_ptr<FileManager> m_fileManager;
};

} // namespace bv
