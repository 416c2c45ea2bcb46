/*
 * Stores a 2D position as two required numbers and gives a pasted entity the destination position
 * from the copy information instead of the copied one.
 */
#include "BVModelEntities/General/EntityCoordinates2D.h"

#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityCoordinates2D);

void EntityCoordinates2D::setCoordinates(const bv::Point2DD& coordinates)
{
    m_coordinates = coordinates;
    setModified();
}

void EntityCoordinates2D::describeFields(StoredFields& fields)
{
    // The point is reached only through its getters and set, so locals carry the values to the
    // fields and bring back whatever was read into them.
    double x = m_coordinates.getX();
    double y = m_coordinates.getY();
    fields.required("LocationX", x).required("LocationY", y);
    m_coordinates.set(x, y);
}

bool EntityCoordinates2D::deserialiseFromJSON(const bv::ConstJsonObject& object,
                                              const bv::CopyInformation& copyInformation, EntityMap& entityMap)
{
    return pasteDocument("EntityCoordinates2D::deserialiseFromJSON", object, entityMap,
                         [&] { setCoordinates(copyInformation.getDestinationScenePos()); });
}
