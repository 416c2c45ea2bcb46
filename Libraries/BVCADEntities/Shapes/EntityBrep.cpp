#include "BVCADEntities/Shapes/EntityBrep.h"

#include "BVCADEntities/Shapes/TransformationMatrix.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVSystem/Exceptions/Exception.h"

#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>

#include <sstream>

BV_REGISTER_ENTITY(EntityBrep);

namespace {

std::string writeBrepText(const TopoDS_Shape& shape)
{
    std::ostringstream text;
    BRepTools::Write(shape, text, /*triangles*/ true, /*normals*/ false, TopTools_FormatVersion_VERSION_3);
    return std::move(text).str();
}

TopoDS_Shape readBrepText(std::string text)
{
    const bool declaresNoShape = text.find("\nTShapes 0") != std::string::npos;
    std::istringstream stream(std::move(text));
    // The reader does not check its stream, and would go on with unset values where the text is cut short.
    stream.exceptions(std::ios::failbit | std::ios::badbit);

    TopoDS_Shape shape;
    std::string reason = "it holds no shape";
    try {
        BRepTools::Read(shape, stream, BRep_Builder());
        if (!shape.IsNull() || declaresNoShape)
            return shape;
    } catch (const Standard_Failure& failure) {
        reason = failure.GetMessageString();
    } catch (const std::ios::failure&) {
        reason = "its text is incomplete";
    }
    throw bv::DeserializationException("The stored shape is damaged: " + reason);
}

/// Empty for a member that is missing or holds anything else.
template <class Entry>
std::vector<Entry> readOptionalArray(const bv::bson::Element& member)
{
    try {
        return member.get<std::vector<Entry>>();
    } catch (const bv::bson::Exception&) {
        return {};
    }
}

} // namespace

void EntityBrep::setBrep(const TopoDS_Shape& shape)
{
    m_shape = shape;
    setModified();
}

std::string EntityBrep::getFaceName(const TopoDS_Shape& face) const
{
    const auto found = m_faceNames.find(face.TShape());
    return found == m_faceNames.end() ? std::string() : found->second;
}

bool EntityBrep::getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax)
{
    Bnd_Box box;
    if (!m_shape.IsNull())
        BRepBndLib::Add(m_shape, box, /*useTriangulation*/ true);
    if (box.IsVoid())
        return false;
    box.Get(xmin, ymin, zmin, xmax, ymax, zmax);
    return true;
}

bool EntityBrep::deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation&,
                                     EntityMap& entityMap)
{
    return pasteDocument("EntityBrep::deserialiseFromJSON", object, entityMap,
                         [&] { entityMap[getEntityID()] = this; });
}

void EntityBrep::addStorageData(bv::bson::Builder& storage)
{
    DataEntity::addStorageData(storage);
    std::vector<std::string> names;
    for (TopExp_Explorer faces(m_shape, TopAbs_FACE); faces.More(); faces.Next())
        names.push_back(getFaceName(faces.Current()));
    storage.append("Brep", writeBrepText(m_shape))
        .append("Transform", bv::toMatrixRows(m_transform))
        .append("FaceNames", names);
}

void EntityBrep::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    DataEntity::readSpecificDataFromDataBase(document, entityMap);
    m_shape = readBrepText(document["Brep"].get<std::string>());
    const std::vector<double> rows = readOptionalArray<double>(document["Transform"]);
    m_transform = rows.size() < 12 ? gp_Trsf() : bv::fromMatrixRows(rows);
    readFaceNames(readOptionalArray<std::string>(document["FaceNames"]));
}

void EntityBrep::readFaceNames(const std::vector<std::string>& names)
{
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer explorer(m_shape, TopAbs_FACE); explorer.More(); explorer.Next())
        faces.push_back(explorer.Current());

    // The names go by position, so a list of another length would name the wrong faces.
    m_faceNames.clear();
    for (size_t index = 0; faces.size() == names.size() && index < faces.size(); ++index)
        setFaceName(faces[index], names[index]);
}
