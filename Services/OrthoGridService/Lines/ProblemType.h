#pragma once

namespace bv::orthogrid {

class CartesianMeshMaterial;

/// What a kind of simulation demands of the mesh lines.
class ProblemType {
public:
    virtual ~ProblemType() = default;

    /// The largest step anywhere, in model length units; 0 for no limit.
    virtual double getMaximumStepWidth() const = 0;
    virtual double getMaximumStepWidthInMaterial(const CartesianMeshMaterial& material) const = 0;
    virtual bool isPerfectConductor(const CartesianMeshMaterial& material) const = 0;
};

/// High-frequency electromagnetics: a number of steps per wavelength at the highest frequency, in every material.
class ProblemTypeElectromagneticHF : public ProblemType {
public:
    /// The frequency in Hz, the dimension scale in metres per model length unit.
    ProblemTypeElectromagneticHF(double maximumFrequency, double stepsPerWavelength, double dimensionScale)
        : m_maximumFrequency(maximumFrequency), m_stepsPerWavelength(stepsPerWavelength),
          m_dimensionScale(dimensionScale)
    {}

    double getMaximumStepWidth() const override;
    double getMaximumStepWidthInMaterial(const CartesianMeshMaterial& material) const override;
    bool isPerfectConductor(const CartesianMeshMaterial& material) const override;

private:
    double m_speedOfLight = 299792458;
    double m_maximumFrequency;
    double m_stepsPerWavelength;
    double m_dimensionScale;
};

} // namespace bv::orthogrid
