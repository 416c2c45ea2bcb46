/*
 * Holds the single connector object and forwards the static calls to it. The connector is on
 * exactly while a FileManager exists.
 */
#include "BVFMC/Connector/FMConnectorAPI.h"

#include "BVCore/Logging/Log.h"
#include "BVFMC/Connector/FileManager.h"

namespace bv {

// Defined here because destroying the unique_ptr needs the complete FileManager, which the header
// merely declares.
FMConnectorAPI::FMConnectorAPI() = default;
FMConnectorAPI::~FMConnectorAPI() = default;

FMConnectorAPI& FMConnectorAPI::instance()
{
    static FMConnectorAPI connector;
    return connector;
}

bool FMConnectorAPI::initialize()
{
    return instance().initializePrivate();
}

void FMConnectorAPI::shutdown()
{
    BV_LOG_DETAILED("Shutting down FileManagerConnector API");
    instance().shutdownPrivate();
}

bool FMConnectorAPI::initializePrivate()
{
    // A second call keeps the running FileManager and still reports success.
    if (m_fileManager)
        BV_LOG_WARNING("DataManagerConnector API already initialized");
    else
        m_fileManager = std::make_unique<FileManager>();
    return true;
}

void FMConnectorAPI::shutdownPrivate()
{
    m_fileManager.reset();
}

} // namespace bv
