#pragma once

// The names of the bundles' properties and the texts of their options. The values of the enumerations are fixed,
// and the last one of each stands for any text that is no option.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

/// The options are in the order of the enumerators.
template <typename Enum>
Enum findBundleOption(std::string_view text, std::initializer_list<std::string> options)
{
    return static_cast<Enum>(std::ranges::find(options, text) - options.begin());
}

/// A cutting plane.
class PlaneProperties {
public:
    enum NormalDescription { NormalX, NormalY, NormalZ, NormalFree, UnknownNormal };

    static std::string GetPropertyNameNormal() { return "Normal"; }
    static std::string GetPropertyNameCenterX() { return "Center X"; }
    static std::string GetPropertyNameCenterY() { return "Center Y"; }
    static std::string GetPropertyNameCenterZ() { return "Center Z"; }
    static std::string GetPropertyNameNormalCooX() { return "Normal X"; }
    static std::string GetPropertyNameNormalCooY() { return "Normal Y"; }
    static std::string GetPropertyNameNormalCooZ() { return "Normal Z"; }
    static std::string GetPropertyValueNormalX() { return "X"; }
    static std::string GetPropertyValueNormalY() { return "Y"; }
    static std::string GetPropertyValueNormalZ() { return "Z"; }
    static std::string GetPropertyValueNormalFree() { return "Free"; }

    static NormalDescription GetNormalDescription(std::string_view text)
    {
        return findBundleOption<NormalDescription>(text, {GetPropertyValueNormalX(), GetPropertyValueNormalY(),
                                                          GetPropertyValueNormalZ(), GetPropertyValueNormalFree()});
    }
};

/// How the values of a result map to colours.
class ScalingProperties {
public:
    enum ScalingMethod { Auto, Range, UnknownMethod };
    enum ScalingFunction { Linear, Log10, UnknownFunction };

    static std::string GetPropertyNameScalingMethod() { return "Scaling Method"; }
    static std::string GetPropertyValueAutoscaling() { return "Auto"; }
    static std::string GetPropertyValueRangeScaling() { return "Range"; }
    static std::string GetPropertyNameRangeMin() { return "Min"; }
    static std::string GetPropertyNameRangeMax() { return "Max"; }
    static std::string GetPropertyNameScalingFunction() { return "Scaling Function"; }
    static std::string GetPropertyValueLinScaling() { return "Linear scale"; }
    static std::string GetPropertyValueLogscaling() { return "Log10 scale"; }
    static std::string GetPropertyNameColourResolution() { return "Colour Resolution"; }
    /// The scale runs from blue to red through four sixths of the hue circle, which hold about 1020 colours of
    /// 8 bits per channel: more bands could not be told apart, and only ask for memory.
    static constexpr int32_t MaxColourResolution = 1000;
    static std::string GetPropertyValueGlobalRangeSet() { return "Global Range Set"; }
    static std::string GetPropertyValueGlobalMin() { return "Global Min"; }
    static std::string GetPropertyValueGlobalMax() { return "Global Max"; }

    static ScalingMethod GetScalingMethod(std::string_view text)
    {
        return findBundleOption<ScalingMethod>(text, {GetPropertyValueAutoscaling(), GetPropertyValueRangeScaling()});
    }

    static ScalingFunction GetScalingFunction(std::string_view text)
    {
        return findBundleOption<ScalingFunction>(text, {GetPropertyValueLinScaling(), GetPropertyValueLogscaling()});
    }
};

/// What every kind of field visualisation has.
class PropertiesVisType {
public:
    static std::string GetNameVisType() { return "Type"; }
};

/// A contour plot on a surface or a cutting plane.
class PropertiesVisContour : public PropertiesVisType {
public:
    static std::string GetValueContour2D() { return "2D Contour"; }
    static std::string GetNameShow2DMesh() { return "Show 2D Mesh"; }
    static std::string GetName2DMeshColor() { return "2D Mesh Color"; }
    static std::string GetNameShow2DIsolines() { return "Show Isolines"; }
    static std::string GetName2DIsolineColor() { return "Isoline Color"; }
};

/// The part of a vector field that is drawn.
class PropertiesVisComponent {
public:
    enum VisualizationComponent { ComponentX, ComponentY, ComponentZ, Absolute, UnknownComponent };

    static std::string GetNameVisComponent() { return "Component"; }
    static std::string GetValueComponentX() { return "X"; }
    static std::string GetValueComponentY() { return "Y"; }
    static std::string GetValueComponentZ() { return "Z"; }
    static std::string GetValueAbsolute() { return "Abs"; }
    static std::string GetNamePhase() { return "Phase"; }
    static std::string GetNameTime() { return "Time"; }

    static VisualizationComponent GetVisualizationComponent(std::string_view text)
    {
        return findBundleOption<VisualizationComponent>(
            text, {GetValueComponentX(), GetValueComponentY(), GetValueComponentZ(), GetValueAbsolute()});
    }
};

/// A scalar field drawn as points.
class PropertiesVisPoints {
public:
    static std::string GetValuePoints() { return "Points"; }
    static std::string GetNameMaxPoints() { return "Max. Points"; }
    static std::string GetNamePointScale() { return "Point Scale"; }
};

/// The vector field of a 3D result.
class PropertiesVis2D3D : public PropertiesVisType, public PropertiesVisComponent {
public:
    enum VisualizationType { Arrows, Contour, UnknownType };

    static std::string GetNamePlotDownSampling() { return "Down Sampling"; }
    static std::string GetValueArrows() { return "Arrows"; }
    static std::string GetValueContour() { return "Contour"; }

    static VisualizationType GetVisualizationType(std::string_view text)
    {
        return findBundleOption<VisualizationType>(text, {GetValueArrows(), GetValueContour()});
    }
};

/// A scalar field on the surface of a mesh.
class PropertiesVisUnstructuredScalarSurface : public PropertiesVisContour, public PropertiesVisPoints {
public:
    enum VisualizationType { Points, Contour2D, UnknownType };

    static VisualizationType GetVisualizationType(std::string_view text)
    {
        return findBundleOption<VisualizationType>(text, {GetValuePoints(), GetValueContour2D()});
    }
};

/// A scalar field in the volume of a mesh.
class PropertiesVisUnstructuredScalar : public PropertiesVisContour, public PropertiesVisPoints {
public:
    enum VisualizationType { Isosurface, Points, Contour2D, UnknownType };

    static std::string GetValueIsosurface() { return "Isosurface"; }
    static std::string GetNameNumberIsosurfaces() { return "Number Isosurfaces"; }
    /// Nested surfaces hide one another and take their colours from the same scale, and each is a surface through
    /// the whole mesh: beyond this many no picture shows more, and memory grows with every one.
    static constexpr int32_t MaxNumberIsosurfaces = 100;

    static VisualizationType GetVisualizationType(std::string_view text)
    {
        return findBundleOption<VisualizationType>(text, {GetValueIsosurface(), GetValuePoints(), GetValueContour2D()});
    }
};

/// A vector field on a mesh.
class PropertiesVisUnstructuredVector : public PropertiesVisContour, public PropertiesVisComponent {
public:
    enum VisualizationType { Arrows3D, Arrows2D, Contour2D, UnknownType };
    enum VisualizationArrowType { Flat3D, Shaded3D, Hedgehog, UnknownArrowType };

    static std::string GetValueArrows3D() { return "3D Arrows"; }
    static std::string GetValueArrows2D() { return "2D Arrows"; }
    static std::string GetNameMaxArrows() { return "Max. Arrows"; }
    static std::string GetNameArrowScale() { return "Arrow Scale"; }
    static std::string GetNameArrowType() { return "Arrow Type"; }
    static std::string GetValueArrowTypeFlat() { return "3D Flat"; }
    static std::string GetValueArrowTypeShaded() { return "3D Shaded"; }
    static std::string GetValueArrowTypeHedgehog() { return "Hedgehog"; }

    static VisualizationType GetVisualizationType(std::string_view text)
    {
        return findBundleOption<VisualizationType>(text, {GetValueArrows3D(), GetValueArrows2D(), GetValueContour2D()});
    }

    static VisualizationArrowType GetArrowType(std::string_view text)
    {
        return findBundleOption<VisualizationArrowType>(
            text, {GetValueArrowTypeFlat(), GetValueArrowTypeShaded(), GetValueArrowTypeHedgehog()});
    }
};

/// A vector field from VTK data, which may be complex.
class PropertiesVisCartesianVector : public PropertiesVisUnstructuredVector {
public:
    enum VisualizationQuantity { Real, Imag, Magnitude, Phase, PhaseProjected, UnknownQuantity };

    static std::string GetNameVisQuantity() { return "Quantity"; }
    static std::string GetValueQuantityReal() { return "Real"; }
    static std::string GetValueQuantityImag() { return "Imag"; }
    static std::string GetValueQuantityMag() { return "Magnitude"; }
    static std::string GetValueQuantityPhase() { return "Phase"; }
    static std::string GetValueQuantityPhaseProjected() { return "Phase Projected"; }

    static VisualizationQuantity GetVisualizationQuantity(std::string_view text)
    {
        return findBundleOption<VisualizationQuantity>(text, {GetValueQuantityReal(), GetValueQuantityImag(),
                                                              GetValueQuantityMag(), GetValueQuantityPhase(),
                                                              GetValueQuantityPhaseProjected()});
    }
};
