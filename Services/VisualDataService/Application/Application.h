#pragma once

#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <list>
#include <string>
#include <utility>

class EntityVis2D3D;

namespace bv::visual {

/// The service that prepares the scenes of field results. When the model reports that visualisations changed, it
/// builds the scene of each one that is shown, stores it as binary data and tells the model which data belong to
/// which visualisation; one that is hidden is told that it has none.
class Application : public ApplicationBase {
public:
    static constexpr char failureMessage[] = "ERROR: Unable to create the data item.";

    Application();

    void createVisualizationItems(const std::list<UID>& ids, const std::list<UID>& versions, bool visible);
    void createVisualizationItem(UID id, UID version, bool visible);
    /// Builds and stores the scene; the ID and version of its binary data. Throws when it cannot be built.
    std::pair<UID, UID> createVisualizationData(EntityVis2D3D& visualisation, std::string& colorRamp);
    /// Stores a scene as the binary data entity of that ID: inline while it fits in one document, else as a file
    /// beside the project. Its ID and version.
    static std::pair<UID, UID> storeScene(std::string scene, UID id);
    /// The version is that of the visualisation as it was read: a build may store a newer one with the range it found,
    /// which the model is not told of.
    void sendVisualizationEntityUpdate(UID id, UID version, UID dataID, UID dataVersion, const std::string& colorRamp);

private:
    void initialize() override;
    void propertyChanged(JsonDocument& event) override;
    /// Shows the failure with its reason, such as a setting refused by its name.
    void reportFailure(const std::string& name, const std::string& reason);
};

} // namespace bv::visual
