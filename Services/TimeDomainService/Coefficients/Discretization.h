#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bv::fittd {

/// The relative material values of a grid, composed of an x, a y and a z block of N values each, seen as absolute
/// values. A zero component marks a perfect conductor: PEC for permittivity, PMC for permeability.
struct MaterialProperties {
    const double* relativePermeability = nullptr;
    const double* relativePermittivity = nullptr;
    uint64_t numberOfNodes = 0;
    double vacuumPermittivity = 8.854187817e-12;
    double vacuumPermeability = 1.256637061e-6;
    uint64_t yOffset = 0;
    uint64_t zOffset = 0;
};

using MaterialAccessor = double (*)(const MaterialProperties&, uint64_t);

double permeabilityX(const MaterialProperties& m, uint64_t i);
double permeabilityY(const MaterialProperties& m, uint64_t i);
double permeabilityZ(const MaterialProperties& m, uint64_t i);
double permittivityX(const MaterialProperties& m, uint64_t i);
double permittivityY(const MaterialProperties& m, uint64_t i);
double permittivityZ(const MaterialProperties& m, uint64_t i);

/// A view of a composed vector of 3N values: x block, y block, z block, each by node index. The vector is not copied
/// and must outlive the view.
class MeshDiscretization {
public:
    virtual ~MeshDiscretization() = default;

    /// std::invalid_argument when the length is no multiple of 3.
    virtual void setVector(const std::vector<double>& composed) = 0;

    /// std::out_of_range beyond the nodes.
    double getX(uint64_t i) const { return at(x, i); }
    double getY(uint64_t i) const { return at(y, i); }
    double getZ(uint64_t i) const { return at(z, i); }
    uint64_t getNumberOfNodes() const { return numberOfNodes; }

protected:
    void assign(const std::vector<double>& composed);
    double at(const double* block, uint64_t i) const;

    uint64_t numberOfNodes = 0;
    std::string rangeMessage = "Index is larger then the numberOfNodes in the discretization vector.";
    std::string sizeMessage = "Composed surface vector requires to be a multiple of 3.";
    const double* x = nullptr;
    const double* y = nullptr;
    const double* z = nullptr;
};

/// Edge lengths, of the grid (Ds) or of its dual (DualDs); an empty vector is refused.
class EdgeDiscretization : public MeshDiscretization {
public:
    void setVector(const std::vector<double>& composed) override;
};

/// Face areas, of the grid (Da) or of its dual (DualDa), the faces normal to x first; an empty vector has no nodes.
class SurfaceDiscretization : public MeshDiscretization {
public:
    void setVector(const std::vector<double>& composed) override;
};

} // namespace bv::fittd
