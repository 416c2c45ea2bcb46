#pragma once

#include "BVCore/Types/UID.h"
#include "BVViewer/Export.h"

#include <map>
#include <memory>
#include <string>

namespace bv {
class ViewerView;
}

namespace bv::viewer {

class Model;
class Viewer;

/// The models and viewers of the process. IDs are never used twice.
struct BV_VIEWER_EXPORT Registry {
    /// It is never destroyed: at the end of the process, the client that models would call is gone.
    static Registry& instance();

    /// Both are null for an unknown ID.
    Model* findModel(UID modelID) const;
    Viewer* findViewer(UID viewerID) const;

    /// Throws std::out_of_range for an unknown ID.
    Model& getModel(UID modelID) const;

    std::map<UID, std::unique_ptr<Model>> modelRegistry;
    /// The client owns the views.
    std::map<UID, ViewerView*> viewerRegistry;
    UID lastModelID = 0;
    UID lastViewerID = 0;
    Model* activeModel = nullptr;
    std::string fontPath;
};

} // namespace bv::viewer
