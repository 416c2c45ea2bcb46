/*
 * Finds models and viewers by ID in the maps of one process-wide object, which is built on the
 * first call of instance().
 */
#include "BVViewer/Api/Registry.h"

#include "BVViewer/Model/Model.h"
#include "BVViewer/Widget/ViewerView.h"

namespace bv::viewer {

Registry& Registry::instance()
{
    static auto* const registry = new Registry;
    return *registry;
}

Model* Registry::findModel(UID modelID) const
{
    const auto entry = modelRegistry.find(modelID);
    return entry == modelRegistry.end() ? nullptr : entry->second.get();
}

Viewer* Registry::findViewer(UID viewerID) const
{
    const auto entry = viewerRegistry.find(viewerID);
    // The map holds views, so each lookup asks the view for its viewer.
    return entry == viewerRegistry.end() ? nullptr : entry->second->getViewer();
}

Model& Registry::getModel(UID modelID) const
{
    if (Model* const model = findModel(modelID))
        return *model;
    throw std::out_of_range("invalid map<K, T> key");
}

} // namespace bv::viewer
