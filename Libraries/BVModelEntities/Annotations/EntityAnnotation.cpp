/*
 * Keeps coloured points and triangles in a separate data entity and shows them in the viewer.
 * Access to the content goes through getAnnotationData, which makes the data entity on first use
 * and otherwise loads it through the reference. Adding geometry changes the data entity and then
 * marks this entity modified too. The viewer message carries the ID and version of the data
 * instead of its coordinates, so the data has to be stored before the message goes out.
 */
#include "BVModelEntities/Annotations/EntityAnnotation.h"

#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Exceptions/Exception.h"

BV_REGISTER_ENTITY(EntityAnnotation);

EntityAnnotation::EntityAnnotation(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/WarningVisible", "Default/WarningHidden");
}

void EntityAnnotation::addPoint(double x, double y, double z, double r, double g, double b)
{
    if (EntityAnnotationData* data = getAnnotationData()) {
        data->addPoint(x, y, z, r, g, b);
        setModified();
    }
}

void EntityAnnotation::addTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                   double y3, double z3, double r, double g, double b)
{
    if (EntityAnnotationData* data = getAnnotationData()) {
        data->addTriangle(x1, y1, z1, x2, y2, z2, x3, y3, z3, r, g, b);
        setModified();
    }
}

EntityAnnotationData* EntityAnnotation::getAnnotationData()
{
    // An unset reference means that there is no data yet, so an entity with a fresh UID is made
    // and handed to the reference. Once set, the reference is loaded instead, and only a missing
    // object is turned into null.
    if (!m_data.isSet())
        return &m_data.adopt(*this, std::make_unique<EntityAnnotationData>(createEntityUID()));
    try {
        return &m_data.load(*this);
    } catch (const bv::ObjectNotFoundException& error) {
        BV_LOG_ERROR(error.what());
        return nullptr;
    }
}

const EntityAnnotationData& EntityAnnotation::getContent()
{
    // Static, so that the returned reference stays valid after the call. All annotations without
    // readable data share it.
    static const EntityAnnotationData empty;
    const EntityAnnotationData* data = getAnnotationData();
    return data ? *data : empty;
}

void EntityAnnotation::addVisualizationItem(bool isHidden)
{
    if (!getObserver())
        return;
    if (m_data.getVersion(*this) == bv::invalidUID && getAnnotationData())
        storeToDataBase();

    // Read after the possible store above, since a version taken before it would still be the
    // invalid one.
    const bv::UID version = m_data.getVersion(*this);
    bv::JsonDocument message = createViewerMessage(bv::actions::meshViewer::AddAnnotation);
    message.add(bv::keys::meshViewer::IsHidden, isHidden)
        .add(bv::keys::session::CollectionName, DataBase::instance().getCollectionName())
        .add(bv::keys::model::ItemID, m_data.getID())
        .add(bv::keys::meshViewer::ItemVersion, version);
    sendToViewer(message, {{m_data.getID(), version}});
}

void EntityAnnotation::describeFields(StoredFields& fields)
{
    fields.reference("DataID", m_data);
}
