#pragma once

#include "BVModelEntities/Export.h"
#include "BVModelEntities/PropertyBundles/BundleTexts.h"

#include <array>
#include <cstdint>

class EntityBase;

/// The values that one bundle's properties had when the handle was made, typed for the code that draws results.
/// The constructors throw as PropertyHelper does when the entity lacks a property, and std::invalid_argument, naming
/// the property, for a count below its least value.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandle {
protected:
    PropertyBundleDataHandle() = default;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandlePlane : public PropertyBundleDataHandle {
public:
    explicit PropertyBundleDataHandlePlane(const EntityBase* entity);

    PlaneProperties::NormalDescription GetNormalDescription() const { return m_description; }
    double GetNormalValueX() const { return m_normal[0]; }
    double GetNormalValueY() const { return m_normal[1]; }
    double GetNormalValueZ() const { return m_normal[2]; }
    double GetCenterValueX() const { return m_center[0]; }
    double GetCenterValueY() const { return m_center[1]; }
    double GetCenterValueZ() const { return m_center[2]; }

private:
    PlaneProperties::NormalDescription m_description;
    std::array<double, 3> m_normal;
    std::array<double, 3> m_center;
};

/// The entity must outlive the handle.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleScaling : public PropertyBundleDataHandle {
public:
    explicit PropertyBundleDataHandleScaling(EntityBase* entity);

    ScalingProperties::ScalingMethod GetScalingMethod() const { return m_method; }
    ScalingProperties::ScalingFunction GetScalingFunction() const { return m_function; }
    int GetColourResolution() const { return m_colourResolution; }

    /// Both are -1 unless the method is a fixed range.
    double GetRangeMin() const { return m_rangeMin; }
    double GetRangeMax() const { return m_rangeMax; }

    bool GetGlobalRangeSet() const { return m_globalRangeSet; }
    double GetGlobalMin() const { return m_globalMin; }
    double GetGlobalMax() const { return m_globalMax; }

    /// Writes a range that was found in the data into the entity, and stores that. False when it had the range already.
    bool UpdateMinMaxProperties(double min, double max);
    void GetEntityProperties(int64_t& entityID, int64_t& entityVersion) const;

private:
    EntityBase* m_entity;
    ScalingProperties::ScalingMethod m_method;
    ScalingProperties::ScalingFunction m_function;
    int m_colourResolution;
    double m_rangeMin = -1.0;
    double m_rangeMax = -1.0;
    bool m_globalRangeSet = false;
    double m_globalMin = -1.0;
    double m_globalMax = -1.0;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVis2D3D : public PropertyBundleDataHandle {
public:
    explicit PropertyBundleDataHandleVis2D3D(const EntityBase* entity);

    PropertiesVis2D3D::VisualizationType GetSelectedVisType() const { return m_type; }
    PropertiesVis2D3D::VisualizationComponent GetSelectedVisComp() const { return m_component; }
    int GetDownsamplingRate() const { return m_downsamplingRate; }

private:
    PropertiesVis2D3D::VisualizationType m_type;
    PropertiesVis2D3D::VisualizationComponent m_component;
    int m_downsamplingRate;
};

/// The lines that are drawn over a contour plot. Colour channels are fractions from 0 to 1.
class BV_MODEL_ENTITIES_EXPORT ContourLineSettings {
public:
    explicit ContourLineSettings(const EntityBase* entity);

    bool GetShow2dMesh() const { return m_showMesh; }
    double GetColor2dMeshR() const { return m_meshColor[0]; }
    double GetColor2dMeshG() const { return m_meshColor[1]; }
    double GetColor2dMeshB() const { return m_meshColor[2]; }

    bool GetShow2dIsolines() const { return m_showIsolines; }
    double GetColor2dIsolinesR() const { return m_isolineColor[0]; }
    double GetColor2dIsolinesG() const { return m_isolineColor[1]; }
    double GetColor2dIsolinesB() const { return m_isolineColor[2]; }

private:
    bool m_showMesh;
    std::array<double, 3> m_meshColor;
    bool m_showIsolines;
    std::array<double, 3> m_isolineColor;
};

/// What the handles of scalar fields on surfaces and in volumes share.
class BV_MODEL_ENTITIES_EXPORT ScalarFieldSettings : public PropertyBundleDataHandle, public ContourLineSettings {
public:
    explicit ScalarFieldSettings(const EntityBase* entity);

    int GetMaxPoints() const { return m_maxPoints; }
    double GetPointScale() const { return m_pointScale; }

private:
    int m_maxPoints;
    double m_pointScale;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVisUnstructuredScalarSurface : public ScalarFieldSettings {
public:
    explicit PropertyBundleDataHandleVisUnstructuredScalarSurface(const EntityBase* entity);

    PropertiesVisUnstructuredScalarSurface::VisualizationType GetSelectedVisType() const { return m_type; }

private:
    PropertiesVisUnstructuredScalarSurface::VisualizationType m_type;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVisUnstructuredScalar : public ScalarFieldSettings {
public:
    explicit PropertyBundleDataHandleVisUnstructuredScalar(const EntityBase* entity);

    PropertiesVisUnstructuredScalar::VisualizationType GetSelectedVisType() const { return m_type; }
    int GetNumberIsosurfaces() const { return m_numberIsosurfaces; }

private:
    PropertiesVisUnstructuredScalar::VisualizationType m_type;
    int m_numberIsosurfaces;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVisUnstructuredVectorSurface : public PropertyBundleDataHandle {
public:
    explicit PropertyBundleDataHandleVisUnstructuredVectorSurface(const EntityBase* entity);

    int getMaxArrows() const { return m_maxArrows; }
    PropertiesVisUnstructuredVector::VisualizationArrowType GetSelectedArrowType() const { return m_arrowType; }
    double GetArrowScale() const { return m_arrowScale; }

private:
    int m_maxArrows;
    PropertiesVisUnstructuredVector::VisualizationArrowType m_arrowType;
    double m_arrowScale;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVisUnstructuredVector
    : public PropertyBundleDataHandleVisUnstructuredVectorSurface,
      public ContourLineSettings {
public:
    explicit PropertyBundleDataHandleVisUnstructuredVector(const EntityBase* entity);

    PropertiesVisUnstructuredVector::VisualizationType GetSelectedVisType() const { return m_type; }
    PropertiesVisUnstructuredVector::VisualizationComponent GetSelectedVisComp() const { return m_component; }

private:
    PropertiesVisUnstructuredVector::VisualizationType m_type;
    PropertiesVisUnstructuredVector::VisualizationComponent m_component;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVisVectorVolumeComplex
    : public PropertyBundleDataHandleVisUnstructuredVector {
public:
    explicit PropertyBundleDataHandleVisVectorVolumeComplex(const EntityBase* entity);

    PropertiesVisCartesianVector::VisualizationQuantity GetSelectedVisQuantity() const { return m_quantity; }
    /// In degrees.
    double GetPhase() const { return m_phase; }

private:
    PropertiesVisCartesianVector::VisualizationQuantity m_quantity;
    double m_phase;
};

class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataHandleVisVectorVolumeTime
    : public PropertyBundleDataHandleVisUnstructuredVector {
public:
    /// Throws std::invalid_argument or std::out_of_range when the selected text is no time.
    explicit PropertyBundleDataHandleVisVectorVolumeTime(const EntityBase* entity);

    /// Zero while there are no times to choose from.
    double GetTime() const { return m_time; }

private:
    double m_time;
};
