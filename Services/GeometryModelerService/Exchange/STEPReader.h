#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCore/Types/UID.h"

#include <Quantity_Color.hxx>
#include <TDF_Label.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

class EntityGeometry;
class STEPCAFControl_Reader;

namespace bv::geometry {

class Application;

/// Turns a STEP file into bodies: one for every placed solid, named from the assembly path and the file's names and
/// coloured from the file, all added to the model as one change. The import runs on a worker while the client is
/// locked.
class STEPReader {
public:
    explicit STEPReader(Application& application);
    virtual ~STEPReader();

    /// Returns at once. With `removeFile` the file is deleted when it has been read.
    void importSTEPFile(const std::string& fileName, bool removeFile, const std::string& userFileName);

    /// "Geometry/" and the stem of the user's file name, made unique in the folder.
    std::string determineUniqueRootName(const std::string& userFileName) const;
    /// The stem of a path of Windows or Linux, in UTF-8: without folders, stream and last extension.
    static std::string fileStem(const std::string& fileName);

    /// The largest ratio of a B-spline face's longest edge to its box's diagonal; 0 without such faces.
    static double splineRatio(const TopoDS_Shape& shape);
    /// Splits the faces of that ratio or more, heals the result and gives its faces names. False when ten passes do
    /// not suffice, and the shape then stays.
    static bool splitComplexSplineFaces(TopoDS_Shape& shape, EntityBrep::FaceNameMap& faceNames,
                                        const std::string& name, double threshold);

private:
    struct Import;

    void importSTEPFileWorker(const std::string& fileName, bool removeFile, const std::string& userFileName);
    void readSTEPFile(Import& import, const std::string& fileName, bool removeFile);
    void readLabel(Import& import, const TDF_Label& label, std::string prefix, TopLoc_Location location, bool store);
    void storeSolids(Import& import, const TDF_Label& label, const TopoDS_Shape& shape, const std::string& prefix,
                     const TopLoc_Location& location);
    void storeSolid(Import& import, const TopoDS_Shape& solid, const std::string& name, const Quantity_Color& color);
    void simplifyComplexSplines(EntityGeometry& geometry, std::string& messages) const;
    void facetBodies(Import& import);
    void storeBodies(Import& import);

    static std::string getLabelName(const TDF_Label& label);
    /// The STEP name of the shape, or else the label's.
    std::string readName(Import& import, const TDF_Label& label, const TopoDS_Shape& shape) const;
    /// "|" in the name separates folders; any other name goes below the prefix of its assemblies. A "/" of the name
    /// itself is kept as a look-alike that separates nothing.
    static std::string composeName(const std::string& prefix, const std::string& name);
    Quantity_Color getShapeColor(const TDF_Label& label, const TopoDS_Shape& shape) const;
    static std::list<TopoDS_Shape> collectSolids(const TopoDS_Shape& shape);

    Application& m_application;
    Handle(XCAFDoc_ColorTool) m_colorTool;
    Handle(XCAFDoc_ShapeTool) m_shapeTool;
};

} // namespace bv::geometry
