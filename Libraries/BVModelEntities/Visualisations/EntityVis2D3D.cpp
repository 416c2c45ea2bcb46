/*
 * Carries the state of a field view between memory, its stored document and the viewer. Changing
 * the prepared scene or its colour ramp marks the entity modified, so that the next store writes
 * it. Storing and reading share one scheme of key names, and showing the view sends its references
 * in a single message before the children add their own nodes.
 */
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCommunication/Actions/ResultViews.h"
#include "BVCommunication/Actions/Session.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Storage/DataBase.h"

BV_REGISTER_ENTITY(EntityVis2D3D);

EntityVis2D3D::EntityVis2D3D(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    setDefaultIcons("Default/Vis2DVisible", "Default/Vis2DHidden");
}

bool EntityVis2D3D::updateFromProperties()
{
    // An edit counts as a change to be stored whatever is returned; the return value only passes
    // on whether the visibilities call for a refresh.
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return updatePropertyVisibilities();
}

void EntityVis2D3D::addVisualizationNodes()
{
    namespace keys = bv::keys::resultViews;
    // A view without a name sends no message of its own, but its children are still visited below.
    if (!getName().empty()) {
        bv::JsonDocument message;
        message.add(bv::keys::Action, bv::actions::resultViews::AddVis2D3D)
            .add(bv::keys::session::CollectionName, DataBase::instance().getCollectionName())
            .add(keys::DataID, m_data.id)
            .add(keys::DataVersion, m_data.version)
            .add(keys::SourceID, m_source.id)
            .add(keys::SourceVersion, m_source.version)
            .add(keys::ColorRamp, m_colorRamp)
            .add(keys::MeshID, m_mesh.id)
            .add(keys::MeshVersion, m_mesh.version)
            .add(bv::keys::meshViewer::IsHidden, getInitiallyHidden())
            .add(bv::keys::tree::Item, getTreeItem())
            .add(bv::keys::tree::VisualizationTypes, getVisualizationTypes());
        sendToViewer(message);
    }
    for (EntityBase* child : getChildrenList())
        child->addVisualizationNodes();
}

void EntityVis2D3D::setDataID(bv::UID id)
{
    m_data.id = id;
    setModified();
}

void EntityVis2D3D::setDataVersion(bv::UID version)
{
    m_data.version = version;
    setModified();
}

void EntityVis2D3D::setColorRampData(std::string colorRamp)
{
    m_colorRamp = std::move(colorRamp);
    setModified();
}

void EntityVis2D3D::addStorageData(bv::bson::Builder& storage)
{
    EntityContainer::addStorageData(storage);
    const auto addReference = [&storage](const std::string& name, const Reference& reference) {
        // One name yields two keys: "mesh" becomes "meshID" and "meshVersion", the same pair that
        // `readReference` looks up. A prefix changed on one side only would make the reference
        // read as none.
        storage.append(name + "ID", reference.id).append(name + "Version", reference.version);
    };
    addReference("visualizationData", m_data);
    addReference("source", m_source);
    addReference("mesh", m_mesh);
    storage.append("colorRampData", m_colorRamp).append("unit", m_unit);
}

void EntityVis2D3D::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityContainer::readSpecificDataFromDataBase(document, entityMap);

    // A visualisation that lacks some of these still belongs in the tree.
    const auto readReference = [document](const std::string& name) {
        const bv::bson::Element id = document[name + "ID"];
        const bv::bson::Element version = document[name + "Version"];
        // The two numbers count only together. If one is absent or no integer, both become 0, so
        // an ID is not combined with a version that was never stored for it.
        return id.isInteger() && version.isInteger() ? Reference{id.getUInt64(), version.getUInt64()} : Reference{};
    };
    const auto readText = [document](std::string_view key) {
        const bv::bson::Element text = document[key];
        // A value that is not a string reads as empty text instead of failing the whole entity.
        return text.is(bv::bson::Type::String) ? text.getString() : std::string();
    };
    m_data = readReference("visualizationData");
    m_source = readReference("source");
    m_mesh = readReference("mesh");
    m_colorRamp = readText("colorRampData");
    m_unit = readText("unit");
}
