#pragma once

#include "BVModelEntities/Solvers/SettingsContainer.h"

#include <string>

class PropertyDefiner;

/// The settings of one solver run. The solver's service creates them, and reads them by their property names.
class BV_MODEL_ENTITIES_EXPORT EntitySolver : public SettingsContainer {
public:
    BV_ENTITY_CLASS(EntitySolver);

    explicit EntitySolver(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                          ModelState* modelState = nullptr);

    void addVisualizationNodes() override;
    void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu) override;

protected:
    /// The path of the tool-bar button that the menu entry "Run" presses; empty for a kind without that entry.
    virtual std::string getRunButton() const { return {}; }

    /// Adds "Mesh" to the group "General".
    void createMeshProperty(const std::string& folderName, bv::UID folderID, const std::string& meshName,
                            bv::UID meshID);
    /// Adds the conditions on the six sides of a time-domain solver's box.
    static void createBoundaryProperties(const PropertyDefiner& group);
};
