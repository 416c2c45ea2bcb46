#pragma once

#include "BVCore/Types/UID.h"
#include "BVViewer/Requests/QueueableViewerRequest.h"

namespace bv {

/// Asks again for the data of an entity's open views.
class BV_VIEWER_EXPORT RequestVisIfNeededRequest : public QueueableViewerRequest {
public:
    static std::string className() { return "RequestVisIfNeededRequest"; }

    /// With a key suffix, it replaces a waiting request that has the same suffix and entity.
    static void makeRequest(UID viewerID, UID entityID, const std::string& keySuffix);

    std::string getClassName() const override { return className(); }

    /// 0 when data were requested, and 2 when no view is open.
    int exec() override;

private:
    RequestVisIfNeededRequest(UID viewerID, UID entityID) : m_viewerID(viewerID), m_entityID(entityID) {}

    UID m_viewerID;
    UID m_entityID;
};

} // namespace bv
