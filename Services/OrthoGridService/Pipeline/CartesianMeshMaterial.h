#pragma once

namespace bv::orthogrid {

/// What the mesher needs of one material of the model. Every shape that uses the material points at the same record.
class CartesianMeshMaterial {
public:
    virtual ~CartesianMeshMaterial() = default;

    bool isPEC = false;
    double permittivity = 1;
    double permeability = 1;
    double conductivity = 0;
    double meshPriority = 0;
};

} // namespace bv::orthogrid
