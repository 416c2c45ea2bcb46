#pragma once

#include "BVModelEntities/Export.h"

#include <memory>
#include <string>

namespace bv {

class GraphicsNewEditorPackage;

/// An entity that the client shows as a graphics editor.
class BV_MODEL_ENTITIES_EXPORT IVisualisationGraphicsView {
public:
    virtual ~IVisualisationGraphicsView() = default;

    virtual std::unique_ptr<GraphicsNewEditorPackage> getGraphicsEditorPackage() = 0;
    virtual bool visualiseGraphicsView() = 0;

    /// Names the set of items that the editor offers; usually the name of the service that owns the scene.
    virtual void setGraphicsPickerKey(const std::string& key) = 0;
    virtual std::string getGraphicsPickerKey() const = 0;
};

} // namespace bv
