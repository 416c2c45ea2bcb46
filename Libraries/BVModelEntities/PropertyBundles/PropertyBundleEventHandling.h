#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

#include <string>
#include <utility>

/// The Python script that is run on an event, and its environment.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleEventHandling : public PropertyBundle {
public:
    static constexpr char scriptPropertyName[] = "Script";
    static constexpr char environmentPropertyName[] = "Environment";
    /// The action entry of both lists.
    static constexpr char loadFromLibraryOption[] = "< Load from Library >";

    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase*) override { return false; }

    /// Both folders must be known before setProperties.
    void setScriptFolderID(bv::UID id) { m_scriptFolderID = id; }
    void setManifestFolderID(bv::UID id) { m_manifestFolderID = id; }

    /// The ID and the name of the chosen entity.
    std::pair<bv::UID, std::string> getSelectedScript(const EntityBase* host) const;
    std::pair<bv::UID, std::string> getSelectedEnvironment(const EntityBase* host) const;

private:
    bv::UID m_scriptFolderID = bv::invalidUID;
    bv::UID m_manifestFolderID = bv::invalidUID;
};
