#pragma once

#include "VisualDataService/Drivers/VtkDriver.h"

#include <string>
#include <vector>

namespace bv::visual {

/// One plane of the face values of a Cartesian result, coloured over the range of all faces, with the plane's mesh
/// drawn in white over it.
class VtkDriverCartesianFaceScalar : public VtkDriver {
public:
    /// Throws std::invalid_argument, naming the property, for a negative plane index.
    void setProperties(EntityBase* visualisation) override;
    /// Throws std::invalid_argument, naming the property, for a plane index beyond the mesh's last line.
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

    int getNormal() const { return m_normal; }
    int getPlaneIndex() const { return m_planeIndex; }

    /// One axis of the plane: its mesh lines and the distance between neighbouring values along it.
    struct Axis {
        const std::vector<double>* lines;
        size_t stride;
    };
    /// The plane at line `index` of the normal axis. The primal layout has a value per face between the lines;
    /// the dual one has a value around each line, on faces that reach half-way to its neighbours.
    static void buildPlane(bool dual, int index, const Axis& first, const Axis& second, const Axis& normal,
                           const std::vector<double>& values, size_t offset, double lower, double upper,
                           osg::Switch& root);

private:
    int m_normal = 0;
    int m_planeIndex = 0;
    std::string m_planeName = "Plane index X";
    std::string m_owner;
};

} // namespace bv::visual
