/*
 * Gives a body a second stored entity, the description from which subclasses generate it. The
 * description is made when it is first asked for, goes along when the part is pasted and is listed
 * among the stored fields by ID and version. A parameter is kept twice, as its text and as a
 * hidden number that updatePart can read without evaluating the text.
 */
#include "BVCADEntities/SmartParts/EntitySmartPart.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <TopoDS_Shape.hxx>

BV_REGISTER_ENTITY(EntitySmartPart);

EntityBinaryData* EntitySmartPart::getData()
{
    if (!m_description.isSet())
        m_description.adopt(*this, std::make_unique<EntityBinaryData>(createEntityUID()));
    return m_description.tryLoad(*this);
}

void EntitySmartPart::createProperties(int red, int green, int blue, const std::string& groupFolder,
                                       bv::UID groupFolderID, const std::string& materialFolder,
                                       bv::UID materialFolderID)
{
    PropertyDefiner(getProperties(), "Internal").addString("shapeType", "SMART_PART").setVisible(false);
    createGroupPropertiesOnly(groupFolder, groupFolderID);
    createMaterialPropertiesOnly(red, green, blue, materialFolder, materialFolderID);
    createPartProperties();
    createNonMaterialProperties();
}

void EntitySmartPart::addPartProperty(const std::string& name, const std::string& value)
{
    // Evaluated before a property is added, so a text that throws leaves none behind. "Cable
    // radius" with "0" gives a second property "#Cable radius" with 0.0.
    const double number = evaluateExpressionDouble(value);
    const PropertyDefiner shape(getProperties(), "Shape properties");
    shape.addString(name, value).setGroupChanges(true);
    shape.addDouble('#' + name, number).setVisible(false);
}

void EntitySmartPart::facetEntity(bool isHidden)
{
    if (!getBrep().IsNull())
        EntityGeometry::facetEntity(isHidden);
}

bool EntitySmartPart::deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                                          EntityMap& entityMap)
{
    if (!EntityGeometry::deserialiseFromJSON(object, copyInformation, entityMap))
        return false;
    // A new ID keeps the pasted part from sharing the original's description; the map gets it
    // under that ID.
    if (EntityBinaryData* description = m_description.tryLoad(*this)) {
        description->setEntityID(createEntityUID());
        entityMap[description->getEntityID()] = description;
    }
    return true;
}

void EntitySmartPart::describeFields(StoredFields& fields)
{
    EntityGeometry::describeFields(fields);
    fields.reference("DataID", "DataVersion", m_description);
}
