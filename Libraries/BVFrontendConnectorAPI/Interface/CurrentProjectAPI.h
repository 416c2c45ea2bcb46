#pragma once

#include "BVFrontendConnectorAPI/Export.h"

#include <string>

namespace bv {

template <typename Api>
class ClientLink;

/// The client's open project. The client derives one object from this, on its main thread.
class BV_CONNECTOR_API_EXPORT CurrentProjectAPI {
public:
    CurrentProjectAPI(const CurrentProjectAPI&) = delete;
    CurrentProjectAPI& operator=(const CurrentProjectAPI&) = delete;

    /// Has the model service make that version current. From another thread than the main one it does not wait.
    /// Throws ObjectNotFoundException while there is no client.
    static void activateModelVersion(const std::string& version);

protected:
    /// Throws ObjectAlreadyExistsException for a second object.
    CurrentProjectAPI();
    virtual ~CurrentProjectAPI();

    /// Runs on the main thread.
    virtual void activateModelVersionAPI(const std::string& version) = 0;

private:
    static ClientLink<CurrentProjectAPI>& getInstanceReference();
};

} // namespace bv
