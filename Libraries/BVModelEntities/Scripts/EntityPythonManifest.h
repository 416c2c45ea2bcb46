#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Interfaces/IVisualisationText.h"
#include "BVModelEntities/Library/LibraryEntityInterface.h"

#include <list>
#include <optional>
#include <string>

/// The packages of a Python environment, one a line. The manifest ID identifies that list, so that an installed
/// environment stays valid while only remarks and spacing change.
class BV_MODEL_ENTITIES_EXPORT EntityPythonManifest : public TopologyEntity,
                                                      public bv::IVisualisationText,
                                                      public bv::LibraryEntityInterface {
public:
    BV_ENTITY_CLASS(EntityPythonManifest);

    explicit EntityPythonManifest(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    /// The lines "name", "name==version" and "name@path" of a text, without remarks, and without blanks outside paths.
    /// There is a list for every text.
    static std::optional<std::list<std::string>> getPackageList(const std::string& text);
    std::optional<std::list<std::string>> getManifestPackages() const { return getPackageList(m_text); }

    /// invalidUID until it is set, or until `setEntityID` gives it the entity's.
    bv::UID getManifestID() const { return m_manifestID; }
    void setManifestID(bv::UID id);
    bv::UID generateNewManifestID();
    void setEntityID(bv::UID id) override;

    std::string getText() override { return m_text; }
    /// Draws a new manifest ID when the packages change.
    void setText(const std::string& text) override;
    /// Keeps the manifest ID.
    void replaceManifest(const std::string& text);
    bv::TextEditorCfg getTextConfig(const bv::VisualisationCfg& request) override;

    void setLibraryElement(const bv::LibraryElement& element, bv::NewModelStateInfo& newState) override;
    bool checkIfLibraryElementContentMatches(const bv::LibraryElement& element) override;
    /// The ID of a manifest on the shelf is its manifest ID.
    void setLibraryElementID(bv::UID id, EntityBase*) override { setManifestID(id); }
    std::string getLibraryElementID(EntityBase*) override { return std::to_string(m_manifestID); }

    void addVisualizationNodes() override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    bool environmentHasChanged(const std::string& text) const { return getPackageList(text) != getPackageList(m_text); }

    bv::UID m_manifestID = bv::invalidUID;
    std::string m_text;
};
