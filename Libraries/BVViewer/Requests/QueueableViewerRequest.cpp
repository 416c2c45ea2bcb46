/*
 * Hands a request to the client if there is one, and logs an error otherwise.
 */
#include "BVViewer/Requests/QueueableViewerRequest.h"

#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/FrontendAPI.h"

namespace bv {

void QueueableViewerRequest::runOrQueueRequest(std::unique_ptr<QueueableViewerRequest> request)
{
    // Ownership moves to the client; otherwise the request is destroyed with the parameter.
    if (viewer::FrontendAPI* const client = viewer::FrontendAPI::instance())
        client->runOrQueueRequest(std::move(request));
    else
        BV_LOG_ERROR("FrontendAPI instance not set. Request will be deleted.");
}

} // namespace bv
