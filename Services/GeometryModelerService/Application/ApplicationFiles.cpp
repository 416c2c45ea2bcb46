/*
 * Brings STEP files into the modeller and writes the model out as STEP, STL or OBJ. Each direction
 * takes two steps: a request method asks the client for a file and names an action, and
 * importSTEPFile or exportCADFile works on the data of the answer. An import gives the STEP reader
 * a path, either the one in the request or that of a temporary file filled from the project's file
 * store. An export picks its writer by the extension, builds the whole content in memory and sends
 * it compressed to the client.
 */
#include "BVCommunication/Actions/Modeller.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVDataStorage/GridFS/Uploads.h"
#include "BVGui/Types/FileExtension.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Exchange/CADWriters.h"
#include "GeometryModelerService/Exchange/STEPReader.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <algorithm>
#include <fstream>

namespace bv::geometry {

namespace {

constexpr char importTitle[] = "Import STEP File";

/// The uploaded file, taken out of the project's file store. Throws std::runtime_error with the reason.
std::string takeUpload(const GridFSFileInfo& upload)
{
    // Compared first, so that an upload of another collection is refused before its content is
    // taken.
    if (upload.getCollectionName() != DataBase::instance().getCollectionName())
        throw std::runtime_error("the uploaded file does not lie in the store of this project");
    return uploads::takeUpload(upload);
}

std::string writeTemporaryFile(const std::string& content)
{
    const std::string path = DataBase::getTmpFileName();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at the end, as on a full disk.
    file.close();
    if (!file)
        throw std::runtime_error("the temporary file " + path + " cannot be written");
    return path;
}

} // namespace

void Application::requestImportSTEPFile()
{
    Frontend::requestFileForReading(actions::modeller::ImportSTEPFile, importTitle,
                                    FileExtension::toFilterString({FileExtension::STEP, FileExtension::AllFiles}), true,
                                    false);
}

void Application::requestExportCADFile()
{
    Frontend::requestFileForWriting(actions::modeller::ExportCADFile, "Export CAD File",
                                    FileExtension::toFilterString({FileExtension::STEP, FileExtension::OBJ,
                                                                   FileExtension::STL, FileExtension::AllFiles}));
}

// A mode that is neither of the two passes both branches, and nothing is imported.
void Application::importSTEPFile(JsonDocument& request)
{
    const std::string mode = json::getString(request, keys::modeller::FileMode, std::string());
    const std::string originalName = json::getString(request, keys::ui::FileName, std::string());
    if (mode == keys::modeller::FileModeName) {
        getSTEPReader().importSTEPFile(json::getString(request, keys::modeller::FilePath, std::string()), false,
                                       originalName);
    } else if (mode == keys::modeller::FileModeContent) {
        std::string path;
        // The try covers the upload's record, the store check and the temporary file. The reader
        // runs outside it, so its exceptions go to the caller.
        try {
            const GridFSFileInfo upload(json::getObject(request, keys::ui::FileContent));
            path = writeTemporaryFile(takeUpload(upload));
        } catch (...) {
            std::string reason = describeCurrentException();
            // Adds a full stop only where one is missing: "disk full" becomes "disk full.", and
            // "disk full." stays.
            if (!reason.ends_with('.'))
                reason += '.';
            if (components::UiComponent* ui = getUiComponent())
                ui->displayErrorPrompt("ERROR: The STEP file " + originalName + " cannot be imported: " + reason, "");
            return;
        }
        getSTEPReader().importSTEPFile(path, true, originalName);
    }
}

void Application::exportCADFile(JsonDocument& request)
{
    const std::string name = json::getString(request, keys::ui::FileName, std::string());
    components::UiComponent* const ui = getUiComponent();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        if (!ui)
            throw std::runtime_error("UI is not connected");
        ui->displayMessage("\nERROR: The export file type has not been specified. Please make sure to specify a valid "
                           "file extension.\n");
        return;
    }
    // Runs from the last dot to the end, dot included: "part.v2.STEP" gives ".STEP", lowered below
    // to ".step". A name that ends in a dot gives "." and finds no writer.
    std::string extension = name.substr(dot);
    // The parameter is unsigned because std::tolower is undefined for the negative values that a
    // plain char can hold.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });

    std::unique_ptr<CADWriter> writer;
    if (extension == ".step" || extension == ".stp")
        writer = std::make_unique<STEPWriter>(*this);
    else if (extension == ".stl")
        writer = std::make_unique<STLWriter>(*this);
    else if (extension == ".obj")
        writer = std::make_unique<OBJWriter>(*this);
    if (!writer) {
        if (!ui)
            throw std::runtime_error("UI is not connected");
        ui->displayMessage(
            "\nERROR: The export file type \"" + extension +
            "\" is an unsupported CAD file format. Please make sure to specify a valid file extension.\n");
        return;
    }

    std::string content;
    std::string encoded;
    // Writing and encoding share the try: if either throws, the return below keeps partial content
    // from the client.
    try {
        writer->write(content);
        encoded = String::compressBase64(content);
    } catch (...) {
        if (ui)
            ui->displayErrorPrompt("ERROR: The export to " + name + " has failed: " + describeCurrentException() + ".",
                                   "");
        return;
    }
    // The size is that of the plain content, not of the encoded text.
    Frontend::writeDataToFile("CAD Export", name, encoded, content.size());
}

} // namespace bv::geometry
