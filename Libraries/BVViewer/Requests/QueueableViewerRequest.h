#pragma once

#include "BVCore/Queue/BasicQueueObject.h"
#include "BVViewer/Export.h"

#include <memory>

namespace bv {

/// Work of the viewer that waits until the client is not busy.
class BV_VIEWER_EXPORT QueueableViewerRequest : public BasicQueueObject {
public:
    using BasicQueueObject::BasicQueueObject;

    /// Without a client, the request is dropped with an error in the log.
    static void runOrQueueRequest(std::unique_ptr<QueueableViewerRequest> request);
};

} // namespace bv
