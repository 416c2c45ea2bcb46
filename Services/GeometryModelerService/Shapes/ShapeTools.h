#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Types/UID.h"

#include <gp_Trsf.hxx>

#include <list>
#include <string>
#include <vector>

class EntityGeometry;
class TopoDS_Shape;

namespace bv::components {
class ModelComponent;
}

namespace bv::geometry {

class EntityCache;

/// The number in the stream's default notation with that many significant digits, in the "C" locale.
std::string formatNumber(double value, int precision);
/// As the C format "%f".
std::string formatFixed(double value);

/// A computed value as the property grid shows it beside its hidden number: 15 significant digits, so that the
/// rounding of the arithmetic that computed it drops away ("1.5" for 1.4999999999999998), and the number that this
/// text reads back as, which is what is stored, so that what is shown and what is used are equal.
struct ShownNumber {
    std::string text;
    double value;
};
ShownNumber toShownNumber(double value);

/// What follows the last "/", or the whole name.
std::string lastNameComponent(const std::string& name);

/// The name, or the name with "_1", "_2", ... appended, whichever is not among the taken ones.
std::string makeUniqueName(const std::string& name, const std::list<std::string>& taken);

/// The rigid placement of the first twelve values of a matrix, by rows. A viewer's matrix carries rounding that
/// would make the kernel copy shapes, so the rotation is made orthonormal. Throws std::invalid_argument for fewer than
/// twelve values or a singular rotation.
gp_Trsf rigidPlacement(const std::vector<double>& rows);

/// Moves the shape without copying it, so that its faces keep their names.
TopoDS_Shape moveShape(const TopoDS_Shape& shape, const gp_Trsf& transform);

/// One solid from all shells of the shape; the shape itself when it has none.
TopoDS_Shape solidFromShells(const TopoDS_Shape& shape);

/// The versions under which the new B-rep and facets were stored.
struct StoredGeometry {
    UID brepVersion = 0;
    UID facetsVersion = 0;
};

/// Gives the body the shape in a new B-rep and new facets under new IDs, stores both, and hands the B-rep to the
/// cache. The body itself is left for the model service to store.
StoredGeometry replaceGeometry(EntityGeometry& geometry, const TopoDS_Shape& shape, const gp_Trsf& transform,
                               const EntityBrep::FaceNameMap& faceNames, components::ModelComponent& model,
                               EntityCache& cache);

/// Tells the model service about the new shape of a body, with its properties when asked to.
void sendGeometryUpdate(components::ModelComponent& model, EntityGeometry& geometry, const StoredGeometry& stored,
                        bool overrideGeometry, bool withProperties);

/// The member's array of numbers, integers among them; empty when it is missing or holds anything else.
std::vector<double> readNumbers(const JsonValue& object, const char* key);

/// The text of an Open CASCADE failure, or of any other exception, for a report.
std::string describeCurrentException();

} // namespace bv::geometry
