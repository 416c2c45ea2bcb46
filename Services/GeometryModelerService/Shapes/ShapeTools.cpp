/*
 * Gathers helpers that the shape tools share: number and name texts, placements, solids from
 * shells, JSON number lists and exception texts. The central pair is replaceGeometry, which stores
 * a new brep and facets for a body and returns their versions, and sendGeometryUpdate, which
 * reports these versions to the model. They are called in that order, because the message carries
 * the IDs and versions that storing has settled.
 */
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "GeometryModelerService/Shapes/EntityCache.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cstdio>
#include <locale>
#include <set>
#include <sstream>

namespace bv::geometry {

std::string formatNumber(double value, int precision)
{
    std::ostringstream stream;
    // The classic locale keeps the decimal point and leaves out digit grouping, whatever the
    // global locale is.
    stream.imbue(std::locale::classic());
    stream.precision(precision);
    stream << value;
    return stream.str();
}

ShownNumber toShownNumber(double value)
{
    const std::string text = formatNumber(value, 15);
    // The value is read back from the text so that the two agree: 0.1 + 0.2 is shown as "0.3" and
    // becomes exactly the double 0.3. If the text cannot be parsed, the value stays as given.
    return {text, NumberText::parse<double>(text).value_or(value)};
}

std::string formatFixed(double value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.setf(std::ios::fixed, std::ios::floatfield);
    // Six decimals are written in any case: 1.5 gives "1.500000", and 1e-7 gives "0.000000".
    stream.precision(6);
    stream << value;
    return stream.str();
}

std::string lastNameComponent(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string makeUniqueName(const std::string& name, const std::list<std::string>& taken)
{
    const std::set<std::string> names(taken.begin(), taken.end());
    std::string candidate = name;
    // The number is put after the original name, not after the last candidate: with "Box" and
    // "Box_1" taken, the result is "Box_2".
    for (int number = 1; names.contains(candidate); ++number)
        candidate = name + '_' + std::to_string(number);
    return candidate;
}

gp_Trsf rigidPlacement(const std::vector<double>& rows)
{
    if (rows.size() < 12)
        throw std::invalid_argument("A placement needs the three upper rows of its matrix");
    // The matrix is stored row by row, so a column takes every fourth entry. The y column is not
    // read: y follows from z and x, which drops scale, shear and mirroring.
    const gp_Vec x(rows[0], rows[4], rows[8]);
    const gp_Vec z(rows[2], rows[6], rows[10]);
    // The cross product is compared with the product of the lengths, so this tests the angle
    // between the axes whatever their scale; parallel axes would leave x undefined.
    if (x.Magnitude() < 1e-12 || z.Magnitude() < 1e-12 ||
        x.Crossed(z).Magnitude() < 1e-12 * x.Magnitude() * z.Magnitude())
        throw std::invalid_argument("The placement's matrix is singular");

    // The z axis is kept, and x is made perpendicular to it.
    const gp_Ax3 system(gp_Pnt(rows[3], rows[7], rows[11]), gp_Dir(z), gp_Dir(x));
    gp_Trsf placement;
    placement.SetDisplacement(gp_Ax3(), system);
    return placement;
}

TopoDS_Shape moveShape(const TopoDS_Shape& shape, const gp_Trsf& transform)
{
    if (shape.IsNull())
        return shape;
    BRepBuilderAPI_Transform mover(transform);
    mover.Perform(shape, false);
    return mover.Shape();
}

TopoDS_Shape solidFromShells(const TopoDS_Shape& shape)
{
    BRepBuilderAPI_MakeSolid maker;
    bool hasShells = false;
    // All shells go into one solid. A shape without shells is returned unchanged, so the result
    // need not be a solid.
    for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next()) {
        maker.Add(TopoDS::Shell(shells.Current()));
        hasShells = true;
    }
    return hasShells ? maker.Shape() : shape;
}

StoredGeometry replaceGeometry(EntityGeometry& geometry, const TopoDS_Shape& shape, const gp_Trsf& transform,
                               const EntityBrep::FaceNameMap& faceNames, components::ModelComponent& model,
                               EntityCache& cache)
{
    geometry.resetBrep();
    geometry.resetFacets();
    // The new brep and facets get IDs of their own, so the stored entities of the old geometry are
    // not overwritten.
    geometry.getBrepEntity()->setEntityID(model.createEntityUID());
    geometry.getFacets()->setEntityID(model.createEntityUID());
    geometry.setBrep(shape);
    geometry.getBrepEntity()->setTransform(transform);
    geometry.getBrepEntity()->setFaceNameMap(faceNames);
    geometry.facetEntity(false);

    StoredGeometry stored;
    geometry.storeBrep();
    stored.brepVersion = geometry.getBrepEntity()->getEntityStorageVersion();
    // The cache takes ownership, so the geometry no longer holds its brep afterwards. This has to
    // follow storing and reading the version, since the cache files the brep under its storage
    // version.
    cache.cacheEntity(geometry.detachBrep());
    geometry.storeFacets();
    stored.facetsVersion = geometry.getFacets()->getEntityStorageVersion();
    // The facets are stored already, so releasing them writes nothing more.
    geometry.releaseFacets();
    return stored;
}

void sendGeometryUpdate(components::ModelComponent& model, EntityGeometry& geometry, const StoredGeometry& stored,
                        bool overrideGeometry, bool withProperties)
{
    JsonDocument update;
    update.add("action", actions::modelSession::UpdateGeometry)
        .add(keys::model::EntityID, geometry.getEntityID())
        .add(keys::modelSession::BrepID, geometry.getBrepStorageObjectID())
        .add(keys::modelSession::FacetsID, geometry.getFacetsStorageObjectID())
        .add(keys::modelSession::BrepVersion, stored.brepVersion)
        .add(keys::modelSession::FacetsVersion, stored.facetsVersion)
        .add(keys::modelSession::OverrideGeometry, overrideGeometry);
    // The reply is not evaluated, so a caller does not learn from here whether the update was
    // accepted.
    if (withProperties) {
        PropertyGridCfg grid;
        geometry.getProperties().addToConfiguration(nullptr, false, grid);
        update.add(keys::modelSession::NewProperties, grid);
    }
    std::string reply;
    model.sendMessage(false, update, reply);
}

std::vector<double> readNumbers(const JsonValue& object, const char* key)
{
    std::vector<double> numbers;
    if (!object.IsObject() || !object.HasMember(key) || !object[key].IsArray())
        return numbers;
    for (const JsonValue& entry : object[key].GetArray()) {
        // One entry that is no number discards the whole list, so later values cannot slip to a
        // wrong index: [1, "a", 3] gives an empty list, not [1, 3].
        if (!entry.IsNumber())
            return {};
        numbers.push_back(entry.GetDouble());
    }
    return numbers;
}

std::string describeCurrentException()
{
    try {
        // Rethrows the exception being handled to find its type, so this must be called from
        // within a catch block; elsewhere the bare throw ends the program.
        throw;
    } catch (const Standard_Failure& failure) {
        const char* text = failure.GetMessageString();
        // Kernel exceptions may come without a message, in which case the type name stands alone.
        return std::string(failure.DynamicType()->Name()) + (text && *text ? std::string(": ") + text : "");
    } catch (...) {
        return ::bv::describeCurrentException();
    }
}

} // namespace bv::geometry
