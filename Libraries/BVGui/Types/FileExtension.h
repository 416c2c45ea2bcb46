#pragma once

#include "BVGui/Export.h"
#include "BVGui/Types/ImageFileFormat.h"

#include <initializer_list>
#include <list>
#include <string>
#include <string_view>

namespace bv {

/// The kinds of file that the system knows, with their extensions and file-dialog filters.
class BV_GUI_EXPORT FileExtension {
public:
    enum DefaultFileExtension : int {
        AllFiles,
        Unknown,
        Text,
        CSV,
        Python,
        JSON,
        XML,
        YAML,
        Markdown,
        INI,
        Log,
        HTML,
        JavaScript,
        Batch,
        Shell,
        CppFiles,
        CppSource,
        CppHeader,
        CSharp,
        Java,
        PNG,
        ICO,
        JPEG,
        GIF,
        HEIC,
        BMP,
        TIFF,
        WebP,
        SVG,
        PSD,
        PDF,
        Word,
        Excel,
        PowerPoint,
        RTF,
        Zip,
        Rar,
        SevenZip,
        Tar,
        GZip,
        STEP,
        STL,
        IGES,
        OBJ,
        DXF,
        DWG,
        SolidWorksPart,
        SolidWorksAssembly,
        Fusion360,
        FBX,
        GLB,
        GLTF,
        AMF,
        EagleBoard,
        EagleSchematic,
        SPICE,
        MatlabData,
        SimulinkModel,
        Touchstone,
        MDF4,
        CSTProject,
        CSTModel,
        CSTLegacyProject,
        CSTFieldData,
        CSTSignal,
        CSTSolverDB,
        CSTMaterialCatalog,
        CSTTemplateControl,
        GmshMesh,
        Diffpack,
        IDeasUniversal,
        MED,
        MeditMesh,
        NastranBulkData,
        Plot3D,
        STLSurface,
        VRMLSurface,
        VTK,
        PLY2Surface,
    };

    FileExtension() = delete;

    /// The usual extension, without the dot.
    static std::string toString(DefaultFileExtension kind);

    /// Expects lower case and no dot; anything unrecognised is `Unknown`.
    static DefaultFileExtension stringToFileExtension(std::string_view extension);

    static std::string toFilterString(DefaultFileExtension kind);

    /// The filters joined by ";;", or the filter of all files when there are none.
    static std::string toFilterString(const std::list<DefaultFileExtension>& kinds);
    static std::string toFilterString(std::initializer_list<DefaultFileExtension> kinds);

    /// `success` tells whether the kind is one of the image formats.
    static ImageFileFormat toImageFileFormat(DefaultFileExtension kind, bool& success);
    static DefaultFileExtension fromImageFileFormat(ImageFileFormat format);
};

} // namespace bv
