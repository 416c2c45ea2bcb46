#include "BVFrontendConnectorAPI/Interface/CurrentProjectAPI.h"

#include "BVFrontendConnectorAPI/Interface/ClientLink.h"

namespace bv {

ClientLink<CurrentProjectAPI>& CurrentProjectAPI::getInstanceReference()
{
    // Never destroyed: a detached worker may still call while the process exits.
    static auto* const link = new ClientLink<CurrentProjectAPI>("CurrentProjectAPI");
    return *link;
}

CurrentProjectAPI::CurrentProjectAPI()
{
    getInstanceReference().attach(*this);
}

CurrentProjectAPI::~CurrentProjectAPI()
{
    getInstanceReference().detach();
}

void CurrentProjectAPI::activateModelVersion(const std::string& version)
{
    getInstanceReference().post([=](CurrentProjectAPI& client) { client.activateModelVersionAPI(version); });
}

} // namespace bv
