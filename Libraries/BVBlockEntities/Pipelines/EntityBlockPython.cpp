/*
 * Builds a block whose ports and further properties follow the header of the chosen Python script.
 * Two shelf lists hold the script and the environment, and their load entry makes the block ask
 * its observer for a library dialog. When the script choice changes, updateFromProperties resets
 * the block, has the header interpreted, adds the connectors and properties found there, and draws
 * the block again. Errors from the header are gathered as text and shown to the user.
 */
#include "BVBlockEntities/Pipelines/EntityBlockPython.h"

#include "BVBlockEntities/Blocks/ShelfChoice.h"
#include "BVBlockEntities/Pipelines/PythonHeaderInterpreter.h"
#include "BVCommunication/Actions/Shelf.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/Scripts/EntityPythonScript.h"
#include "BVModelEntities/Scripts/ScriptEnvironment.h"

BV_REGISTER_ENTITY(EntityBlockPython);

namespace {

using ShelfList = EntityPropertiesExtendedEntityList;

constexpr char c_pythonGroup[] = "Python properties";
constexpr char c_scriptChoice[] = "Scripts";
constexpr char c_environmentChoice[] = "Environment";

/// The entry has become the list's value, as it does when a script sets it.
bool holdsLoadEntry(const ShelfList& list)
{
    // The handling type is tested too, since a mere selection of the entry is handled by
    // nonValuePropertyValueSelected; the name alone could lead to two requests for one choice.
    return list.getValueName() == bv::shelfChoice::c_loadEntry &&
           list.getCurrentValueHandlingType() == bv::PropertyBase::ValueHandlingType::Value;
}

} // namespace

EntityBlockPython::EntityBlockPython(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityBlockPipelineBase(id, parent, observer, modelState,
                              {"Python", getIconName(), bv::DefaultColor::Cyan, "Python.svg"},
                              {{bv::ConnectorType::InOptional, getArgsPortLabel()}})
{}

void EntityBlockPython::createProperties()
{
    const PropertyDefiner python(getProperties(), c_pythonGroup, "default");
    // Each list is tied to its shelf folder by name here; setScriptFolder and setManifestFolder
    // supply the folder's ID.
    bv::shelfChoice::addProperty(python, c_scriptChoice, bv::sharedNames::PythonScriptsFolder);
    bv::shelfChoice::addProperty(python, c_environmentChoice, bv::sharedNames::PythonManifestsFolder);
}

std::string EntityBlockPython::getSelectedScript() const
{
    return getProperties().require<ShelfList>(c_scriptChoice, c_pythonGroup).getValueName();
}

bv::UID EntityBlockPython::getSelectedEnvironment() const
{
    return getProperties().require<ShelfList>(c_environmentChoice, c_pythonGroup).getValueID();
}

void EntityBlockPython::setScriptFolder(bv::UID folderID)
{
    getProperties().require<ShelfList>(c_scriptChoice, c_pythonGroup).setEntityContainerID(folderID);
}

void EntityBlockPython::setManifestFolder(bv::UID folderID)
{
    getProperties().require<ShelfList>(c_environmentChoice, c_pythonGroup).setEntityContainerID(folderID);
}

void EntityBlockPython::nonValuePropertyValueSelected(const EntityPropertiesBase* property)
{
    const std::string& name = property->getName();
    // Other properties, such as those from a script header, have no library dialog here.
    if (name != c_scriptChoice && name != c_environmentChoice)
        return;

    const auto* list = dynamic_cast<const ShelfList*>(property);
    if (!list)
        BV_LOG_ERROR("Property is not of type EntityPropertiesExtendedEntityList");
    else if (list->getValueName() != bv::shelfChoice::c_loadEntry)
        BV_LOG_ERROR("Unknown value selected for property " << name << ": " << list->getValueName());
    else if (name == c_scriptChoice)
        requestScriptLoadFromLibrary();
    else
        requestManifestLoadFromLibrary();
}

void EntityBlockPython::requestScriptLoadFromLibrary()
{
    requestFromLibrary(bv::shelfChoice::createSelection(
        *this, c_scriptChoice, "PythonScripts", EntityPythonScript::className(), bv::sharedNames::PythonScriptsFolder));
}

void EntityBlockPython::requestManifestLoadFromLibrary()
{
    requestFromLibrary(bv::shelfChoice::createSelection(*this, c_environmentChoice, "Environments",
                                                        EntityPythonManifest::className(),
                                                        bv::sharedNames::PythonManifestsFolder));
}

void EntityBlockPython::requestFromLibrary(bv::LibraryElementSelectionCfg selection)
{
    // Without an observer the request is dropped silently.
    if (getObserver())
        getObserver()->requestConfigForModelDialog(selection);
}

bool EntityBlockPython::updateFromProperties()
{
    const auto* scripts = getProperties().getProperty<ShelfList>(c_scriptChoice, c_pythonGroup);
    const auto* environments = getProperties().getProperty<ShelfList>(c_environmentChoice, c_pythonGroup);
    if (!scripts || !environments) {
        // If both lists are missing, only the one for the scripts is reported.
        BV_LOG_ERROR((scripts ? "Manifest selection property cast failed" : "Model selection property cast failed"));
        return false;
    }

    // At most one dialog is requested per call: if both lists hold the load entry, the script goes
    // first.
    if (holdsLoadEntry(*scripts))
        requestScriptLoadFromLibrary();
    else if (holdsLoadEntry(*environments))
        requestManifestLoadFromLibrary();

    // Only the script shapes the block, so a new environment alone does not rebuild it.
    if (scripts->needsUpdate()) {
        // The connectors must be final before the item is drawn from them and the change is
        // reported. The reset spares both shelf lists, so the reference to the script list stays
        // usable.
        updateBlockAccordingToScriptHeader(*scripts);
        createBlockItem();
        reportChangedConnectors();
    }
    // Comes after needsUpdate() has been read, and also covers the properties just created from
    // the header.
    getProperties().forceResetUpdateForAllProperties();
    return true;
}

void EntityBlockPython::resetBlockRelatedAttributes()
{
    // Goes back to the state of a new block: the "Args" input and the two shelf lists.
    clearConnectors();
    addConnector({bv::ConnectorType::InOptional, getArgsPortLabel()});
    for (const EntityPropertiesBase* property : getProperties().getListOfAllProperties()) {
        // Name and group are copied because the property that owns them is about to be deleted.
        const std::string name = property->getName();
        const std::string group = property->getGroup();
        // The group counts as well as the name: a property called "Scripts" in another group is
        // deleted.
        if (group != c_pythonGroup || (name != c_scriptChoice && name != c_environmentChoice))
            getProperties().deleteProperty(name, group);
    }
}

void EntityBlockPython::updateBlockAccordingToScriptHeader(const ShelfList& scripts)
{
    // Runs before the early return, so an empty choice or the load entry leaves no ports or
    // properties of the previous script.
    resetBlockRelatedAttributes();
    if (scripts.getValueName().empty() || scripts.getValueName() == bv::shelfChoice::c_loadEntry)
        return;

    std::string report;
    try {
        report = applyScriptHeader(scripts);
    } catch (const std::exception& error) {
        // The line break matches the end of the message that applyScriptHeader itself returns for
        // an unreadable script.
        report = std::string(error.what()) + '\n';
    }
    if (!report.empty())
        displayMessage("\nError while analysing pythonscript:\n" + report);
}

std::string EntityBlockPython::applyScriptHeader(const ShelfList& scripts)
{
    const std::unique_ptr<EntityBase> entity = readEntityFromEntityID(nullptr, scripts.getValueID());
    // The end of this temporary object must not look like a removal from the model.
    if (entity)
        entity->setObserver(nullptr);
    // The cast gives null for a missing entity as well as for one of the wrong type, so both lead
    // to the same report. The pointer only borrows from the entity above.
    auto* script = dynamic_cast<EntityFile*>(entity.get());
    if (!script)
        return "The script \"" + scripts.getValueName() + "\" cannot be read.\n";

    PythonHeaderInterpreter header;
    // If the interpretation fails, nothing is added and the block keeps just "Args"; the report is
    // returned in either case.
    if (header.interpret(*script)) {
        for (const bv::Connector& connector : header.getAllConnectors())
            addConnector(connector);
        // Taken by non-const reference because ownership moves to the block, which leaves empty
        // pointers in the header's list.
        for (std::unique_ptr<EntityPropertiesBase>& property : header.getAllProperties())
            getProperties().createProperty(std::move(property), PythonHeaderInterpreter::propertyGroup);
    }
    return header.getErrorReport();
}

std::list<bv::LibraryElement> EntityBlockPython::libraryElementWasSet(const bv::LibraryElement& element, EntityBase*,
                                                                      bv::NewModelStateInfo&)
{
    // Works from the library element alone; the entity and the state information are not used.
    return bv::fetchScriptEnvironment(element, c_environmentChoice, getObserver());
}
