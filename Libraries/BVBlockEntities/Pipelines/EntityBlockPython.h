#pragma once

#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"
#include "BVModelEntities/Library/EntityBlockLibraryInterface.h"

class EntityPropertiesExtendedEntityList;

namespace bv {
class LibraryElementSelectionCfg;
}

/// Runs a script in an environment, both from the shelf. The script's header gives the block its connectors and its
/// further properties; see PythonHeaderInterpreter.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockPython : public bv::EntityBlockPipelineBase,
                                                   public bv::EntityBlockLibraryInterface {
public:
    BV_ENTITY_CLASS(EntityBlockPython);
    explicit EntityBlockPython(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                               ModelState* modelState = nullptr);

    static std::string getIconName() { return "Script.svg"; }
    /// The optional input that every script has.
    static std::string getArgsPortLabel() { return "Args"; }

    /// The full name of the script's entity, or empty.
    std::string getSelectedScript() const;
    /// The ID of the manifest's entity, or invalidUID.
    bv::UID getSelectedEnvironment() const;
    void setScriptFolder(bv::UID folderID);
    void setManifestFolder(bv::UID folderID);

    void createProperties() override;
    bool updateFromProperties() override;
    void nonValuePropertyValueSelected(const EntityPropertiesBase* property) override;
    /// Fetches the environment on which a script depends.
    std::list<bv::LibraryElement> libraryElementWasSet(const bv::LibraryElement& element, EntityBase* entity,
                                                       bv::NewModelStateInfo& newEntities) override;

private:
    void requestScriptLoadFromLibrary();
    void requestManifestLoadFromLibrary();
    void requestFromLibrary(bv::LibraryElementSelectionCfg selection);

    void updateBlockAccordingToScriptHeader(const EntityPropertiesExtendedEntityList& scripts);
    /// Returns what the user must be told.
    std::string applyScriptHeader(const EntityPropertiesExtendedEntityList& scripts);
    void resetBlockRelatedAttributes();
};
