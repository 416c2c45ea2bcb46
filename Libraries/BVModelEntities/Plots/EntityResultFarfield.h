#pragma once

#include "BVModelEntities/Plots/DataLakeSource.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

/// A radiation pattern over theta and phi, whose samples lie in the data lake. The first parameter condition of its
/// query selects the frequency.
///
/// A producer calls the setters, `createProperties` and `setStaticQueryOptions`, and stores it. From then on, only the
/// properties hold the ranges, the dimensions and the frequencies.
class BV_MODEL_ENTITIES_EXPORT EntityResultFarfield : public EntityVis2D3D {
public:
    BV_ENTITY_CLASS(EntityResultFarfield);
    using EntityVis2D3D::EntityVis2D3D;

    /// In degrees.
    void setThetaRange(double min, double max, int32_t steps) { m_theta = {min, max, steps}; }
    void setPhiRange(double min, double max, int32_t steps) { m_phi = {min, max, steps}; }
    /// The centre and the diagonal of the radiating structure's bounding box.
    void setStructureDimensions(double x, double y, double z, double diagonal) { m_structure = {x, y, z, diagonal}; }
    void setFrequencies(std::list<std::string> frequencies) { m_frequencies = std::move(frequencies); }

    bool getComplex() const { return m_isComplex; }
    void setComplex(bool isComplex) { m_isComplex = isComplex; }

    const bv::DataLakeAccessCfg& getDataLakeAccessCfg() const { return m_source.getAccess(); }
    void setStaticQueryOptions(const bv::DataLakeAccessCfg& access, const DataLakeQueryCfg& query);

    void createProperties() override;
    bool updatePropertyVisibilities() override;
    /// Also renews the query.
    bool updateFromProperties() override;

protected:
    void describeFields(StoredFields& fields) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    struct AngleRange {
        double min = 0.0;
        double max = 0.0;
        int32_t steps = 0;
    };

    struct Structure {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double diagonal = 0.0;
    };

    void createRangeProperties(const std::string& angle, const AngleRange& range);
    void querySelectedFrequency();

    DataLakeSource m_source;
    bool m_isComplex = false;
    std::list<std::string> m_frequencies;
    AngleRange m_theta;
    AngleRange m_phi;
    Structure m_structure;
};
