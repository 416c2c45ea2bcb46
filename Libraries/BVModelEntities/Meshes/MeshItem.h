#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Geometry/BoundingBox.h"

#include <array>
#include <vector>

/// One meshed body in the project tree, bounded by faces of its mesh.
class BV_MODEL_ENTITIES_EXPORT MeshItem : public TopologyEntity {
public:
    explicit MeshItem(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                      ModelState* modelState = nullptr);

    /// Fractions from 0 to 1. Setting them does not mark the item modified.
    const std::array<double, 3>& getColor() const { return m_color; }
    void setColor(double r, double g, double b) { m_color = {r, g, b}; }

    /// Each entry is the number of a face in the mesh's face list, with the face's orientation as its sign.
    const std::vector<int>& getFaceIds() const { return m_faces; }
    size_t getNumberFaces() const { return m_faces.size(); }
    void setNumberFaces(size_t count);
    int getFaceId(size_t index) const { return m_faces.at(index); }
    void setFace(size_t index, int signedNumber) { changeField(m_faces.at(index), signedNumber); }
    bool getFaceOrientation(size_t index) const { return getFaceId(index) > 0; }

    BoundingBox& getBoundingBox() { return m_boundingBox; }
    const BoundingBox& getBoundingBox() const { return m_boundingBox; }
    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override;

    void addVisualizationNodes() override { addVisualizationItem(getInitiallyHidden()); }
    virtual void addVisualizationItem(bool isHidden) = 0;

protected:
    void describeColorAndFaces(StoredFields& fields);

private:
    std::array<double, 3> m_color{};
    std::vector<int> m_faces;
    BoundingBox m_boundingBox;
};
