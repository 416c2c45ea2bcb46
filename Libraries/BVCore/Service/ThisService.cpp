#include "BVCore/Service/ThisService.h"

#include "BVCore/Json/Json.h"

namespace bv {

ThisService& ThisService::instance()
{
    // Never destroyed: threads may still send while the process exits.
    static ThisService* const service = new ThisService;
    return *service;
}

void ThisService::addIdToJsonDocument(JsonDocument& document)
{
    document.add(idKey, instance().getServiceID());
}

ServiceID ThisService::getIdFromJsonDocument(const JsonDocument& document)
{
    return json::get<ServiceID>(document, idKey);
}

} // namespace bv
