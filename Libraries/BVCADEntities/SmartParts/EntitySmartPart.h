#pragma once

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/General/EntityBinaryData.h"

/// A body that is generated from a description and a few parameters. Whoever creates one calls `createProperties`,
/// fills `getData`, calls `updatePart` and stores the part.
class BV_CAD_ENTITIES_EXPORT EntitySmartPart : public EntityGeometry {
public:
    BV_ENTITY_CLASS(EntitySmartPart);
    using EntityGeometry::EntityGeometry;

    /// The description, which is created if there is none. Null when a stored one cannot be read.
    EntityBinaryData* getData();

    /// Builds the part from its description and its parameters, without storing it.
    virtual void updatePart() {}

    void createProperties(int red, int green, int blue, const std::string& groupFolder, bv::UID groupFolderID,
                          const std::string& materialFolder, bv::UID materialFolderID) override;
    /// A part without a shape keeps the facets that it has generated.
    void facetEntity(bool isHidden = false) override;
    /// The pasted part gets a description of its own.
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    virtual void createPartProperties() {}
    /// Adds a parameter with its hidden number. Throws for a text that is no number.
    void addPartProperty(const std::string& name, const std::string& value);

    void describeFields(StoredFields& fields) override;

private:
    DataEntityReference<EntityBinaryData> m_description{0};
};
