// The peer of the benchmark, and the writer of its assembly.
//
//   step-import write FILE COUNT   an assembly of COUNT placed solids, each a part of its own
//   step-import read FILE          reads the file and facets every placed solid, and prints the seconds taken

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Builds one assembly, "Board", from count parts laid out on a square grid and writes it as STEP.
// The result is the exit code of the process: 0 if the file was written, otherwise 1.
int write(const char* path, int count)
{
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const TDF_Label board = shapes->NewShape();
    TDataStd_Name::Set(board, "Board");

    // Every solid is a part of its own, so that neither side can reuse the facets of another.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int index = 0; index < count; ++index) {
        // The growing size keeps parts of one kind different: the plate at index 0 uses 1.0, the
        // next one, at index 3, uses 1.003.
        const double size = 1.0 + 0.001 * index;
        TopoDS_Shape part;
        switch (index % 3) {
        case 0:
            // The cylinder spans z from -1 to 2 and the box only 0 to 1, so the cut goes right
            // through and leaves no coincident end faces.
            part = BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(4 * size, 4, 1).Shape(),
                                   BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, 2, -1), gp::DZ()), size, 3).Shape())
                       .Shape();
            break;
        case 1: part = BRepPrimAPI_MakeCylinder(size, 3).Shape(); break;
        default: part = BRepPrimAPI_MakeSphere(1.5 * size).Shape();
        }
        // With false the shape is stored as one part; a compound, such as a cut can return, is not
        // split into an assembly.
        const TDF_Label label = shapes->AddShape(part, false);
        const char* names[] = {"Plate", "Pin", "Ball"};
        TDataStd_Name::Set(label, names[index % 3]);
        gp_Trsf place;
        // Fills row by row: 10 parts give 4 columns, so index 6 sits in column 2 of row 1, at (12,
        // 6, 0).
        place.SetTranslation(gp_Vec(6.0 * (index % columns), 6.0 * (index / columns), 0));
        shapes->AddComponent(board, label, TopLoc_Location(place));
    }
    // Rebuilds the board's compound from its components, which the transfer below then reads.
    shapes->UpdateAssemblies();
    STEPCAFControl_Writer writer;
    writer.SetNameMode(true);
    const bool written = writer.Transfer(document, STEPControl_AsIs) && writer.Write(path) == IFSelect_RetDone;
    XCAFApp_Application::GetApplication()->Close(document);
    return written ? 0 : 1;
}

/// What the modeller does with each placed solid, without storing it: a clean copy, meshed with the same settings
/// (its faces side by side), its triangles counted.
size_t facet(const TopoDS_Shape& solid)
{
    // Copying a TopoDS_Shape copies a reference to shared geometry, so the cleaning and the new
    // mesh also reach the solid held by the document.
    TopoDS_Shape shape = solid;
    // Drops triangles left from earlier meshing, which the mesher might otherwise keep instead of
    // working.
    BRepTools::Clean(shape, false);
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    // The allowed deviation follows the size of the solid: a bounding box with a diagonal of 10
    // gives 0.008. The first flag keeps this an absolute length, 0.5 is the angle in radians, and
    // the last flag meshes the faces in parallel.
    BRepMesh_IncrementalMesh mesh(shape, 8e-4 * std::sqrt(box.SquareExtent()), false, 0.5, true);
    size_t triangles = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        TopLoc_Location location;
        const Handle(Poly_Triangulation) triangulation =
            BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location);
        // A face that could not be meshed has no triangulation and adds nothing to the count.
        if (!triangulation.IsNull())
            triangles += static_cast<size_t>(triangulation->NbTriangles());
    }
    return triangles;
}

// The time printed covers reading, transfer, faceting and closing the document. If reading or
// transfer fails, nothing is printed and the exit code is 1.
int read(const char* path)
{
    const auto start = std::chrono::steady_clock::now();
    STEPCAFControl_Reader reader;
    reader.SetNameMode(true);
    reader.SetColorMode(true);
    if (reader.ReadFile(path) != IFSelect_RetDone)
        return 1;
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    if (!reader.Transfer(document))
        return 1;
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    size_t solids = 0, triangles = 0;
    TDF_LabelSequence roots;
    // Free shapes are those that no assembly uses, so a part placed in the board is reached
    // through the board only and not counted a second time.
    shapes->GetFreeShapes(roots);
    for (const TDF_Label& root : roots) {
        // The explorer yields a solid once per placement, with its location applied.
        for (TopExp_Explorer explorer(XCAFDoc_ShapeTool::GetShape(root), TopAbs_SOLID); explorer.More();
             explorer.Next(), ++solids)
            triangles += facet(explorer.Current());
    }
    XCAFApp_Application::GetApplication()->Close(document);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::cout << seconds.count() << ' ' << solids << ' ' << triangles << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a file argument the command stays empty, so neither branch below matches and the
    // usage is printed.
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "write" && argc == 4)
        return write(argv[2], std::stoi(argv[3]));
    if (command == "read")
        return read(argv[2]);
    std::cerr << "Usage: step-import write FILE COUNT | read FILE\n";
    return 2;
}
