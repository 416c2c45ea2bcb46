#pragma once

#include "BVCore/Types/UID.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

class EntityGeometry;
class TopoDS_Shape;

namespace bv::geometry {

class Application;
class EntityCache;
class PrimitiveShapes;

/// Pairs of a parameter's name and the text of its value, in the order in which they become properties.
using ShapeParameters = std::list<std::pair<std::string, std::string>>;

/// What the shape tools share: the service's connections and cache, and the storing of a new shape.
///
/// The connections are those of the moment of use, so a tool made before the client connected still reaches it.
class ShapesBase {
public:
    ShapesBase(Application& application, PrimitiveShapes* primitiveShapes = nullptr);

    components::UiComponent* getUiComponent() const;
    components::ModelComponent* getModelComponent() const;
    /// Throws when the model service is not connected.
    components::ModelComponent& requireModel() const;
    ServiceID getServiceID() const;
    const std::string& getServiceName() const;
    EntityCache& getEntityCache() const;
    Application& getApplication() const { return m_application; }

    /// The folder of a new primitive: the group that the client reported last, if the model knows it.
    std::string getGeometryFolder() const;

    /// Names the entity uniquely in its folder, places the shape by the first three rows of the matrix, stores the
    /// body with its B-rep and facets and adds it to the model. The names are those of the faces in explorer order.
    void storeShapeInModel(const TopoDS_Shape& shape, const std::vector<double>& transform, const std::string& name,
                           const std::string& shapeType, const ShapeParameters& shapeParameters,
                           std::list<std::string> faceNames);

    /// Only when there are as many names as faces.
    static void setFaceNames(EntityGeometry& geometry, const TopoDS_Shape& shape, std::list<std::string> faceNames);

    static bool isSubshapeOfGeometryOperation(const std::string& entityName);

    /// At most 14 significant digits, as shapes and placements show their numbers.
    static std::string doubleToString(double value);

    /// Shows an error prompt, where a client is connected.
    void showError(const std::string& message) const;
    void showMessage(const std::string& message) const;

    /// The IDs of the folders "Geometry" and "Materials", asked for once per process; 0 for one that is missing.
    static std::pair<UID, UID> getFolderIDs();

    /// The process-wide group for new primitives, which the client reports.
    static void setLatestParentGroup(const std::string& group);
    static std::string getLatestParentGroup();

private:
    Application& m_application;
    PrimitiveShapes* m_primitiveShapes;
};

} // namespace bv::geometry
