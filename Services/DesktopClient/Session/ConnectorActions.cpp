#include "BVFMC/Connector/FMConnectorAPI.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

void ExternalServicesComponent::handleInitializeFileManagerAPI(bv::JsonDocument&)
{
    bv::FMConnectorAPI::initialize();
}
