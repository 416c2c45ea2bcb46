#pragma once

#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <list>
#include <map>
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

    /// What a build gives the model: the binary data of the scene, or none, its colour ramp, and the values of the
    /// visualisation's number properties that the build took from the data (see VtkDriver::getFoundValues).
    struct Picture {
        UID dataID = 0;
        UID dataVersion = 0;
        std::string colorRamp;
        std::map<std::string, double> foundValues;
    };

    void createVisualizationItems(const std::list<UID>& ids, const std::list<UID>& versions, bool visible);
    void createVisualizationItem(UID id, UID version, bool visible);
    /// Builds and stores the scene. Throws when it cannot be built.
    Picture createVisualizationData(EntityVis2D3D& visualisation);
    /// Stores a scene as the binary data entity of that ID: inline while it fits in one document, else as a file
    /// beside the project. Its ID and version.
    static std::pair<UID, UID> storeScene(std::string scene, UID id);
    /// The version is that of the visualisation as it was read. The model, which owns the visualisation, takes the
    /// found values over.
    void sendVisualizationEntityUpdate(UID id, UID version, const Picture& picture);

private:
    void initialize() override;
    void propertyChanged(JsonDocument& event) override;
    /// Shows the failure with its reason, such as a setting refused by its name, once: to the user where one is
    /// connected, else in the log.
    void reportFailure(const std::string& name, const std::string& reason);
};

} // namespace bv::visual
