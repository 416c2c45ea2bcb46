/*
 * Describes each kind of file in one table row and answers the conversions by scanning it. Kinds
 * lead to an extension or a dialog filter, and extensions lead back to a kind through a separate
 * list of accepted spellings. A second, smaller table pairs the kinds that are also image formats,
 * and is read in both directions. Kinds without a row are logged and give empty text, whereas
 * unrecognised extensions give Unknown without a log entry.
 */
#include "BVGui/Types/FileExtension.h"

#include "BVGui/Types/EnumNames.h"

#include <algorithm>

namespace bv {

namespace {

using enum FileExtension::DefaultFileExtension;

// One row per kind. What is written and what is accepted are separate: YAML gives "yaml" but is
// parsed from "yaml" and "yml".
struct FileKind {
    FileExtension::DefaultFileExtension kind;
    // The single extension that toString answers with, without the dot.
    std::string_view extension;
    // The label and patterns for a file dialog. It is free text, so a change to the accepted
    // extensions does not reach it.
    std::string_view filter;
    // The extensions that parse to this kind. Unused places hold empty views, and a row with none
    // is never a result of parsing by match.
    std::array<std::string_view, 4> parsedFrom;
};

// Kinds may share an extension as long as one of them accepts it. CppFiles and CppSource both give
// "cpp", but only CppSource is parsed from it; likewise "stl" parses to STL and not to STLSurface.
constexpr FileKind fileKinds[] = {
    {AllFiles, "*", "All Files (*.*)", {}},
    {Unknown, "", "All Files (*.*)", {}},
    {Text, "txt", "Text Files (*.txt)", {"txt"}},
    {CSV, "csv", "Comma-Separated Values (*.csv)", {"csv"}},
    {Python, "py", "Python Scripts (*.py)", {"py"}},
    {JSON, "json", "JSON Files (*.json)", {"json"}},
    {XML, "xml", "XML Files (*.xml)", {"xml"}},
    {YAML, "yaml", "YAML Files (*.yaml *.yml)", {"yaml", "yml"}},
    {Markdown, "md", "Markdown (*.md)", {"md"}},
    {INI, "ini", "INI Config (*.ini)", {"ini"}},
    {Log, "log", "Log Files (*.log)", {"log"}},
    {HTML, "html", "HTML Files (*.html *.htm)", {"html", "htm"}},
    {JavaScript, "js", "JavaScript (*.js)", {"js"}},
    {Batch, "bat", "Batch Files (*.bat)", {"bat"}},
    {Shell, "sh", "Shell Scripts (*.sh)", {"sh"}},
    {CppFiles, "cpp", "C++ Files (*.cpp *.h *.hpp)", {}},
    {CppSource, "cpp", "C++ Source (*.cpp)", {"cpp", "cc", "cxx"}},
    {CppHeader, "h", "C++ Header (*.h *.hpp)", {"h", "hpp", "hh"}},
    {CSharp, "cs", "C# Source (*.cs)", {"cs"}},
    {Java, "java", "Java Source (*.java)", {"java"}},
    {PNG, "png", "PNG Image (*.png)", {"png"}},
    {ICO, "ico", "Icon (*.ico)", {"ico"}},
    {JPEG, "jpg", "JPEG Image (*.jpg *.jpeg *.jpe *.jiff)", {"jpg", "jpeg", "jpe", "jiff"}},
    {GIF, "gif", "GIF Image (*.gif)", {"gif"}},
    {HEIC, "heic", "HEIC Image (*.heic)", {"heic"}},
    {BMP, "bmp", "Bitmap (*.bmp *.dib)", {"bmp"}},
    {TIFF, "tif", "TIFF Image (*.tif *.tiff)", {"tif", "tiff"}},
    {WebP, "webp", "WebP Image (*.webp)", {"webp"}},
    {SVG, "svg", "SVG Image (*.svg)", {"svg"}},
    {PSD, "psd", "Photoshop Document (*.psd)", {"psd"}},
    {PDF, "pdf", "PDF Documents (*.pdf)", {"pdf"}},
    {Word, "docx", "Word Documents (*.doc *.docx)", {"doc", "docx"}},
    {Excel, "xlsx", "Excel Spreadsheets (*.xls *.xlsx)", {"xls", "xlsx"}},
    {PowerPoint, "pptx", "PowerPoint Presentations (*.ppt *.pptx)", {"ppt", "pptx"}},
    {RTF, "rtf", "Rich Text Format (*.rtf)", {"rtf"}},
    {Zip, "zip", "ZIP Archive (*.zip)", {"zip"}},
    {Rar, "rar", "RAR Archive (*.rar)", {"rar"}},
    {SevenZip, "7z", "7-Zip Archive (*.7z)", {"7z"}},
    {Tar, "tar", "TAR Archive (*.tar)", {"tar"}},
    {GZip, "gz", "GZip Archive (*.gz)", {"gz"}},
    {STEP, "step", "STEP Files (*.step *.stp)", {"step", "stp"}},
    {STL, "stl", "STL Files (*.stl)", {"stl"}},
    {IGES, "iges", "IGES Files (*.iges *.igs)", {"iges", "igs"}},
    {OBJ, "obj", "Wavefront OBJ (*.obj)", {"obj"}},
    {DXF, "dxf", "DXF Drawings (*.dxf)", {"dxf"}},
    {DWG, "dwg", "DWG Drawings (*.dwg)", {"dwg"}},
    {SolidWorksPart, "sldprt", "SolidWorks Part (*.sldprt)", {"sldprt"}},
    {SolidWorksAssembly, "sldasm", "SolidWorks Assembly (*.sldasm)", {"sldasm"}},
    {Fusion360, "f3d", "Fusion 360 Files (*.f3d)", {"f3d"}},
    {FBX, "fbx", "FBX 3D (*.fbx)", {"fbx"}},
    {GLB, "glb", "glTF Binary (*.glb)", {"glb"}},
    {GLTF, "gltf", "glTF Text (*.gltf)", {"gltf"}},
    {AMF, "amf", "Additive Manufacturing Format (*.amf)", {"amf"}},
    {EagleBoard, "brd", "EAGLE Board (*.brd)", {"brd"}},
    {EagleSchematic, "sch", "EAGLE Schematic (*.sch)", {"sch"}},
    {SPICE, "cir", "SPICE Files (*.cir *.sp)", {"cir", "sp"}},
    {MatlabData, "mat", "MATLAB Data Files (*.mat)", {"mat"}},
    {SimulinkModel, "mdl", "Simulink Model (*.mdl)", {"mdl"}},
    {Touchstone, "s*p", "Touchstone files (*.s*p)", {}},
    {MDF4, "mf4", "MDF 4 (*.mf4)", {}},
    {CSTProject, "cst", "CST Project (*.cst)", {"cst"}},
    {CSTModel, "mod", "CST Model (*.mod)", {"mod"}},
    {CSTLegacyProject, "prj", "CST Legacy Project (*.prj)", {"prj"}},
    {CSTFieldData, "fld", "CST Field Data (*.fld)", {"fld"}},
    {CSTSignal, "sig", "CST Signal (*.sig)", {"sig"}},
    {CSTSolverDB, "sdb", "CST Solver DB (*.sdb)", {"sdb"}},
    {CSTMaterialCatalog, "mcs", "CST Material Catalog (*.mcs)", {"mcs"}},
    {CSTTemplateControl, "tcf", "CST Template Control (*.tcf)", {"tcf"}},
    {GmshMesh, "msh", "Gmsh MSH (*.msh)", {"msh"}},
    {Diffpack, "diff", "Diffpack 3D (*.diff)", {"diff"}},
    {IDeasUniversal, "unv", "I-deas Universal (*.unv)", {"unv"}},
    {MED, "med", "MED (*.med)", {"med"}},
    {MeditMesh, "mesh", "INRIA Medit (*.mesh)", {"mesh"}},
    {NastranBulkData, "bdf", "Nastran Bulk Data File (*.bdf)", {"bdf"}},
    {Plot3D, "p3d", "Plot3D Structured Mesh (*.p3d)", {"p3d"}},
    {STLSurface, "stl", "STL Surface (*.stl)", {}},
    {VRMLSurface, "wrl", "VRML Surface (*.wrl)", {"wrl"}},
    {VTK, "vtk", "VTK (*.vtk)", {"vtk"}},
    {PLY2Surface, "ply2", "PLY2 Surface (*.ply2)", {"ply2"}},
};

// Read from left to right by toImageFileFormat and from right to left by fromImageFileFormat, so a
// new pair serves both.
constexpr std::pair<FileExtension::DefaultFileExtension, ImageFileFormat> imageKinds[] = {
    {PNG, ImageFileFormat::PNG}, {JPEG, ImageFileFormat::JPEG}, {SVG, ImageFileFormat::SVG}};

// Returns a pointer into the constant table, or null after logging when the kind has no row. The
// default argument makes the log name the conversion that called, not this helper.
const FileKind* findKind(FileExtension::DefaultFileExtension kind,
                         std::source_location caller = std::source_location::current())
{
    for (const FileKind& row : fileKinds) {
        if (row.kind == kind)
            return &row;
    }
    logUnknownValue("Unknown file extension", kind, caller);
    return nullptr;
}

} // namespace

std::string FileExtension::toString(DefaultFileExtension kind)
{
    // Its extension is the pattern "s*p", not a literal ending. The warning does not stop the
    // conversion, which still returns that pattern.
    if (kind == Touchstone)
        BV_LOG_WARNING("Touchstone file extension is ambiguous");
    const FileKind* row = findKind(kind);
    // Unknown has a row with an empty extension, so it gives empty text without an error; a kind
    // without a row gives the same text but is logged.
    return std::string(row ? row->extension : "");
}

FileExtension::DefaultFileExtension FileExtension::stringToFileExtension(std::string_view extension)
{
    // Must come before the search: the unused places of parsedFrom are empty views, so empty text
    // would match the very first row and come out as AllFiles.
    if (extension.empty())
        return Unknown;
    for (const FileKind& row : fileKinds) {
        // An exact comparison, so "TXT" and ".txt" both end as Unknown.
        if (std::ranges::count(row.parsedFrom, extension) != 0)
            return row.kind;
    }
    return Unknown;
}

std::string FileExtension::toFilterString(DefaultFileExtension kind)
{
    const FileKind* row = findKind(kind);
    return std::string(row ? row->filter : "");
}

// Text and CSV give "Text Files (*.txt);;Comma-Separated Values (*.csv)".
std::string FileExtension::toFilterString(const std::list<DefaultFileExtension>& kinds)
{
    std::string filters;
    for (const DefaultFileExtension kind : kinds) {
        if (!filters.empty())
            filters += ";;";
        filters += toFilterString(kind);
    }
    // Reached with empty text when the list is empty, so that a dialog still gets a filter.
    return filters.empty() ? toFilterString(AllFiles) : filters;
}

std::string FileExtension::toFilterString(std::initializer_list<DefaultFileExtension> kinds)
{
    // Building the list picks the other overload; handing on the initializer list itself would
    // call this function again.
    return toFilterString(std::list<DefaultFileExtension>(kinds));
}

ImageFileFormat FileExtension::toImageFileFormat(DefaultFileExtension kind, bool& success)
{
    for (const auto& [imageKind, format] : imageKinds) {
        if (imageKind == kind) {
            success = true;
            return format;
        }
    }
    success = false;
    // Only a placeholder, since PNG is also a valid result. Callers have to look at success before
    // they use it.
    return ImageFileFormat::PNG;
}

// The inverse of toImageFileFormat, but a format without a pair is logged and comes back as
// Unknown instead of setting a flag.
FileExtension::DefaultFileExtension FileExtension::fromImageFileFormat(ImageFileFormat format)
{
    for (const auto& [kind, imageFormat] : imageKinds) {
        if (imageFormat == format)
            return kind;
    }
    logUnknownValue("Unknown image file format", format);
    return Unknown;
}

} // namespace bv
