/*
 * Resolves a script's dependency with one request through the observer: the ID and collection in
 * the script's additional info become a request, and the configuration object in the reply becomes
 * a single library element. Each exit without an element returns an empty list, so to the caller a
 * failed request looks like a script without a dependency.
 */
#include "BVModelEntities/Scripts/ScriptEnvironment.h"

#include "BVCommunication/Actions/Shelf.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"

namespace bv {

std::list<LibraryElement> fetchScriptEnvironment(const LibraryElement& script, const std::string& propertyName,
                                                 EntityObserver* observer)
{
    const std::string dependencyID = script.getAdditionalInfoValue("DependencyID");
    // The ID is a text, so the invalid UID is compared in its decimal form. Nothing has failed in
    // these cases, so nothing is logged.
    if (dependencyID.empty() || dependencyID == std::to_string(invalidUID) || !observer)
        return {};

    LibraryElementRequest request;
    request.setRequestingEntityID(script.getRequestingEntityID());
    request.setCollectionName(script.getAdditionalInfoValue("DependencyCollection"));
    request.setCallBackAction(actions::shelf::RequestElement);
    request.setEntityType(EntityPythonManifest::className());
    request.setNewEntityFolder(sharedNames::PythonManifestsFolder);
    request.setPropertyName(propertyName);
    request.setCallBackService(script.getCallBackService());
    request.setValue(dependencyID);

    const ReturnMessage reply = ReturnMessage::fromJson(observer->requestLibraryElement(request));
    JsonDocument content;
    // The order matters: the text is parsed only if the reply is a success, and the object is
    // looked up only in a parsed document.
    if (!reply.isOk() || !content.fromJson(reply.getWhat()) || !json::isObject(content, keys::shelf::Config)) {
        BV_USER_LOG_ERROR("The environment of \"" << script.getName()
                                                  << "\" could not be loaded from the library: " << reply.getWhat());
        return {};
    }

    LibraryElement dependency;
    dependency.setFromJsonObject(json::getObject(content, keys::shelf::Config));
    return {dependency};
}

} // namespace bv
