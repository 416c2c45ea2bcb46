#pragma once

#include "ModelService/Core/Model.h"

namespace bv {
class PropertyGridCfg;
}

namespace bv::modelService {

/// Saving, undo and redo, and the client's graph of versions.
///
/// Every completed operation is saved at once, so the project counts as modified only while it has changes of an
/// operation that no service has completed. A change after an undo opens a branch: no version is ever lost.
class Versions : public Topic {
public:
    explicit Versions(Model& model);

    /// The version whose label and description the property grid shows; empty for none.
    const std::string& getSelected() const { return m_selected; }
    PropertyGridCfg describeSelected() const;
    void editSelected(const EntityProperties& edited);

    void projectShown() override { sendGraph(); }
    void versionAdded() override;
    void selectionChanged() override { m_selected.clear(); }
    void requestFinished() override;

private:
    void save() { m_model.commit("Project saved"); }
    /// Saves, and tells the user in the output window what became of it.
    void saveAndReport();
    void undo();
    void redo();
    void activate(const std::string& version);
    void activateRequested(const Request& request);
    void setLabel(const Request& request);
    void select(const Request& request);
    void deselect();
    JsonDocument isModified() const;

    VersionGraphVersionCfg& require(const std::string& version) const;
    void sendGraph();
    void sendWithActiveVersion(JsonDocument& message);

    std::string m_selected;
    bool m_isShownAsModified = false;
};

} // namespace bv::modelService
