#pragma once

#include "GeometryModelerService/Primitives/PrimitiveBuilders.h"

#include <memory>

namespace bv::geometry {

/// The six primitive builders, found by the note of a rubberband or by a shape type.
class PrimitiveShapes {
public:
    explicit PrimitiveShapes(Application& application);
    ~PrimitiveShapes();

    /// The builder of the shape type, such as "Cuboid"; null for any other text.
    PrimitiveBuilder* findByType(const std::string& shapeType) const;

    void startRubberband(const std::string& shapeType);
    /// A note that no builder gave is ignored.
    void createFromRubberbandJson(const std::string& note, const std::string& pointDocument,
                                  const std::vector<double>& transform);
    bool isPrimitiveShape(const std::string& shapeType) const { return findByType(shapeType) != nullptr; }
    /// Leaves the shape for a type that is no primitive. Returns why the parameters make no solid, or an empty text.
    std::string updateShape(const std::string& shapeType, EntityGeometry& geometry, TopoDS_Shape& shape);

private:
    std::vector<std::unique_ptr<PrimitiveBuilder>> m_builders;
};

} // namespace bv::geometry
