#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Results/EntityResultBase.h"

/// One view of a field result in the project tree. It holds the view's settings, and refers to the result, to its mesh
/// and to the scene that the visual data service has prepared from them. An ID of 0 means none.
class BV_MODEL_ENTITIES_EXPORT EntityVis2D3D : public EntityContainer {
public:
    BV_ENTITY_CLASS(EntityVis2D3D);

    explicit EntityVis2D3D(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                           ModelState* modelState = nullptr);

    virtual void createProperties() {}
    /// True when the property grid must be refreshed.
    virtual bool updatePropertyVisibilities() { return false; }
    /// The range of the colour scale over all of the result, such as over all of its times.
    virtual void setGlobalRange(double /*min*/, double /*max*/) {}

    bool updateFromProperties() override;
    entityType getEntityType() const override { return Topology; }
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;

    /// The prepared scene and its legend. These setters mark the entity modified; those further down do not.
    bv::UID getDataID() const { return m_data.id; }
    void setDataID(bv::UID id);
    bv::UID getDataVersion() const { return m_data.version; }
    void setDataVersion(bv::UID version);
    void setColorRampData(std::string colorRamp);

    bv::UID getSourceID() const { return m_source.id; }
    bv::UID getSourceVersion() const { return m_source.version; }
    void setSource(bv::UID id, bv::UID version) { m_source = {id, version}; }

    bv::UID getMeshID() const { return m_mesh.id; }
    bv::UID getMeshVersion() const { return m_mesh.version; }
    void setMesh(bv::UID id, bv::UID version) { m_mesh = {id, version}; }

    const std::string& getUnit() const { return m_unit; }
    void setUnit(std::string unit) { m_unit = std::move(unit); }

    /// It is not stored.
    EntityResultBase::tResultType getResultType() const { return m_resultType; }
    void setResultType(EntityResultBase::tResultType type) { m_resultType = type; }

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    struct Reference {
        bv::UID id = 0;
        bv::UID version = 0;
    };

    Reference m_data;
    Reference m_source;
    Reference m_mesh;
    EntityResultBase::tResultType m_resultType = EntityResultBase::Undefined;
    std::string m_colorRamp;
    std::string m_unit;
};
