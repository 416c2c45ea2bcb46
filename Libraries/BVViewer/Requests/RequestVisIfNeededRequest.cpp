/*
 * Creates a request for an entity's data and hands it on to be run or queued; exec then passes it
 * to ViewerAPI.
 */
#include "BVViewer/Requests/RequestVisIfNeededRequest.h"

#include "BVViewer/Api/ViewerAPI.h"

namespace bv {

void RequestVisIfNeededRequest::makeRequest(UID viewerID, UID entityID, const std::string& keySuffix)
{
    std::unique_ptr<RequestVisIfNeededRequest> request(new RequestVisIfNeededRequest(viewerID, entityID));
    // Suffix "A" and entity 7 give the key "RequestVisIfNeededRequestA7". Without a suffix no key
    // is set, so such requests do not replace each other.
    if (!keySuffix.empty())
        request->makeQueueUnique(className() + keySuffix + std::to_string(entityID), Reinsert);
    runOrQueueRequest(std::move(request));
}

int RequestVisIfNeededRequest::exec()
{
    return ViewerAPI::requestVisualizationIfNeeded(m_viewerID, m_entityID) ? 0 : 2;
}

} // namespace bv
