/*
 * Moves tetrahedral meshes between the model and mesh files by way of gmsh. The import checks the
 * extension and content, has gmsh write the file anew in a copy, opens that result and lets
 * GmshMeshConverter turn it into entities. The export goes the other way: loadStoredMesh opens the
 * stored gmsh file, writeMeshFile writes it in the format asked for, and close ends the session.
 * gmsh keeps one state for the whole process, so a finalize has to follow each initialize, also
 * after a failure.
 */
#include "VolumeMesherService/Files/MeshFiles.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Text/String.h"
#include "BVGui/Types/FileExtension.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Entities/GmshMeshConverter.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"
#include "VolumeMesherService/Gmsh/MeshingProcess.h"
#include "VolumeMesherService/Pipeline/WorkingFolder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

namespace bv::tetMesher {

namespace {

// One constant for both lockUI and unlockUI in importMesh, so that the locks released are exactly
// the ones taken.
constexpr LockTypes importLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

std::string lower(std::string text)
{
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char above 127 can give.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string afterSeparators(const std::string& fileName)
{
    // Both separators count, whatever the platform: "C:\parts/a.msh" gives "a.msh", and a name
    // that ends in a separator gives an empty string.
    const size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

/// The first non-blank line, and the content with leading blanks removed.
std::string_view skipBlanks(std::string_view text)
{
    // Line breaks count as blanks too, so leading empty lines go as well. The result is a view
    // into the caller's text and must not outlive it.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

// Compares a prefix without regard to case and does not ask for a word boundary after it: "SOL"
// also matches "solid".
bool startsWithWord(std::string_view text, std::string_view word)
{
    text = skipBlanks(text);
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

/// Numbers, signs and blanks only, as the lines of a plain numeric format hold.
bool isNumericLine(std::string_view line)
{
    if (skipBlanks(line).empty())
        return false;
    // The letters e and E pass for exponents such as 1.5e-3, and a trailing carriage return passes
    // as a blank. Only the characters are checked, not whether they form numbers.
    return std::ranges::all_of(line, [](unsigned char c) {
        return std::isdigit(c) || std::isspace(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end-of-file bit, so it
    // throws here, while an empty file gives an empty string.
    if (file.bad() || (!file && !file.eof()))
        throw std::runtime_error("The file " + path + " cannot be read");
    return content;
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), std::streamsize(content.size()));
    // Closing before the test flushes the buffer, so that a failure in the last write, such as a
    // full disk, is noticed too.
    file.close();
    if (!file)
        throw std::runtime_error("The file " + path + " cannot be written");
}

/// gmsh's reason, which names the file by the path that it read here, with the user's own name of it.
std::string describeRefusal(std::string reason, const std::string& path, const std::string& fileName)
{
    // The search goes on behind the inserted name. Starting again at the front would never end if
    // the user's name itself contained the path.
    for (size_t at = reason.find(path); at != std::string::npos; at = reason.find(path, at + fileName.size()))
        reason.replace(at, path.size(), fileName);
    // Blanks and full stops at the end go, since the message adds its own: "Unknown format. " ends
    // as ": Unknown format.", and a reason of nothing else counts as empty.
    while (!reason.empty() && (std::isspace(static_cast<unsigned char>(reason.back())) || reason.back() == '.'))
        reason.pop_back();
    const std::string message = "ERROR: Importing mesh failed (unsupported format or corrupted file)";
    return reason.empty() ? message + "." : message + ": " + reason + ".";
}

std::array<double, 3> importedItemColor(size_t usedNames)
{
    static constexpr int palette[5][3] = {{0, 255, 255}, {76, 255, 0}, {255, 216, 0}, {178, 0, 255}, {255, 127, 127}};
    // The colours repeat after five items. The count passed in includes the item itself, so the
    // first one gets row 1 and the fifth gets row 0.
    const int* const row = palette[usedNames % 5];
    return {row[0] / 255.0, row[1] / 255.0, row[2] / 255.0};
}

} // namespace

std::string getExportFileFilter()
{
    return "Gmsh MSH(*.msh);;Abaqus INP (*.inp);;LSDYNA KEY (*.key);;CELUM (.celum);;Diffpack 3D (.diff);;I-deas "
           "Universal (*.unv);;Iridium (*ir3);;MED (*.med);;INRIA Medit (*.mesh);;CEA Triangulation (*.mail);;Matlab "
           "(*.m);;Nastran Bulk Data File (*.bdf);;Plot3D Structured Mesh (*.p3d);;STL Surface (*.stl);;VRML Surface "
           "(*.wrl);;VTK (*.vtk);;Tochnog (*.dat);;PLY2 Surface (*.ply2);;SU2 (*.su2);;GAMBIT Neutral File (*.neu)";
}

// Each format offered here needs its branch in isAcceptedMeshFile, which refuses any extension
// that it does not know.
std::string getImportFileFilter()
{
    return FileExtension::toFilterString(
        {FileExtension::GmshMesh, FileExtension::Diffpack, FileExtension::IDeasUniversal, FileExtension::MED,
         FileExtension::MeditMesh, FileExtension::NastranBulkData, FileExtension::Plot3D, FileExtension::STLSurface,
         FileExtension::VRMLSurface, FileExtension::VTK, FileExtension::PLY2Surface});
}

std::string getFileExtension(const std::string& fileName)
{
    const std::string name = afterSeparators(fileName);
    const size_t dot = name.rfind('.');
    // The result includes the dot and keeps its case: "a.b.MSH" gives ".MSH". A name whose only
    // dot comes first, such as ".msh", has no extension, and getFileStem then returns it whole.
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string getFileStem(const std::string& fileName)
{
    const std::string name = afterSeparators(fileName);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A quick check that the content fits its extension, which is given with the dot and in any case.
// Passing it does not mean that the file can be read; gmsh decides that later.
bool isAcceptedMeshFile(const std::string& extension, const std::string& content)
{
    const std::string kind = lower(extension);
    const std::string_view text(content);
    // Without a line break, find returns npos and the whole text is the first line. Unlike the
    // prefix checks, the numeric check does not skip an empty first line, so such a file is
    // refused.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    if (kind == ".msh")
        return startsWithWord(text, "$MeshFormat") || startsWithWord(text, "$NOD");
    if (kind == ".stl")
        return startsWithWord(text, "solid") || content.size() >= 84;
    if (kind == ".vtk")
        return startsWithWord(text, "# vtk DataFile");
    if (kind == ".mesh")
        return startsWithWord(text, "MeshVersionFormatted");
    if (kind == ".unv")
        return startsWithWord(text, "-1");
    if (kind == ".wrl")
        return startsWithWord(text, "#VRML");
    if (kind == ".diff")
        return text.find("Finite element mesh") != std::string_view::npos;
    if (kind == ".bdf")
        return startsWithWord(text, "$") || startsWithWord(text, "BEGIN BULK") || startsWithWord(text, "GRID") ||
               startsWithWord(text, "CEND") || startsWithWord(text, "SOL");
    if (kind == ".p3d" || kind == ".ply2")
        return isNumericLine(firstLine);
    // gmsh is built here without MED, which then fails in gmsh's own way, as a file that it cannot read.
    if (kind == ".med")
        return content.size() >= 8 && content.compare(0, 8, "\x89HDF\r\n\x1a\n") == 0;
    return false;
}

GmshMeshFileExport::GmshMeshFileExport(Application* application) : m_application(application)
{}
// Ends the session when the caller left without calling close, for instance through an exception.
GmshMeshFileExport::~GmshMeshFileExport()
{
    close();
}

// Returns false, with no folder made and gmsh not started, when the mesh data, its file ID or the
// bytes are absent. Only after true may writeMeshFile be called, as it uses m_folder unchecked.
bool GmshMeshFileExport::loadStoredMesh(UID meshDataID)
{
    // The prefetch has to precede the read, which asks for the prefetched version of the same ID.
    m_application->prefetchDocumentsFromStorage(UIDList{meshDataID});
    UID fileID = 0;
    {
        const std::unique_ptr<EntityMeshTetData> data =
            EntityAPI::read<EntityMeshTetData>(meshDataID, m_application->getPrefetchedEntityVersion(meshDataID));
        if (!data)
            return false;
        fileID = data->getGmshDataStorageId();
    }
    if (fileID == 0 || fileID == invalidUID)
        return false;
    m_application->prefetchDocumentsFromStorage(UIDList{fileID});
    std::vector<char> bytes;
    if (const auto binary =
            EntityAPI::read<EntityBinaryData>(fileID, m_application->getPrefetchedEntityVersion(fileID)))
        bytes = binary->getData();
    if (bytes.empty())
        return false;
    // From here on close has work to do, even if one of the next steps throws before gmsh is
    // started.
    m_folder = std::make_unique<WorkingFolder>();
    writeFile(m_folder->getPath() + "/in.msh", std::string(bytes.begin(), bytes.end()));
    // The stored file lies in the project's store, which the project's own login can write.
    gmsh::rewriteInCopy(m_folder->getPath() + "/in.msh", m_folder->getPath() + "/checked.msh");
    gmsh::initialize();
    gmsh::open(m_folder->getPath() + "/checked.msh");
    return true;
}

// Can be called repeatedly for one loaded mesh. The pair holds the compressed Base64 text and the
// size in bytes before compression.
std::optional<std::pair<std::string, uint64_t>> GmshMeshFileExport::writeMeshFile(const std::string& extension)
{
    const std::string path = m_folder->getPath() + "/out" + extension;
    // These two options make gmsh write its own MSH format as text in version 2.2. The output
    // format itself follows from the extension in the path.
    gmsh::setNumber("Mesh.Binary", 0);
    gmsh::setNumber("Mesh.MshFileVersion", 2.2);
    gmsh::write(path);
    std::string content;
    try {
        content = readFile(path);
    } catch (const std::exception&) {
        // No readable output, for example because gmsh wrote no file for this extension, becomes
        // an empty result instead of an exception.
        return std::nullopt;
    }
    return std::make_pair(String::compressBase64(content), uint64_t(content.size()));
}

void GmshMeshFileExport::close()
{
    // The folder doubles as the mark of an open session, so a second call, or the destructor after
    // close, does nothing.
    if (!m_folder)
        return;
    // Finalizing may fail if loading stopped before initialize. The exception is swallowed because
    // the destructor must not throw and the folder still has to go.
    try {
        gmsh::finalize();
    } catch (...) {
    }
    m_folder.reset();
}

// Failures inside the try block are shown to the user and not passed on. Only a missing model
// throws to the caller, before the interface is locked.
void GmshMeshImport::importMesh(const std::string& meshName, const std::string& fileName, const std::string& content)
{
    components::UiComponent* const ui = m_application->getUiComponent();
    components::ModelComponent* const model = m_application->getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    if (ui) {
        ui->lockUI(importLocks);
        ui->setProgressInformation("Reading mesh file", true);
    }
    // Has to run on every way out after the lock, early returns included, or the interface stays
    // locked.
    const auto release = [ui] {
        if (ui) {
            ui->unlockUI(importLocks);
            ui->closeProgressInformation();
        }
    };

    // Tells the handler at the end whether gmsh still has to be finalized.
    bool gmshStarted = false;
    try {
        std::list<EntityInformation> materials;
        ModelServiceAPI::getEntityInformation(std::list<std::string>{"Materials"}, materials);
        const UID materialsID = materials.empty() ? invalidUID : materials.front().getEntityID();

        const std::string extension = getFileExtension(fileName);
        if (!isAcceptedMeshFile(extension, content)) {
            if (ui)
                ui->displayErrorPrompt("ERROR: Importing mesh failed (unsupported format or corrupted file).", "");
            release();
            return;
        }
        {
            const WorkingFolder folder;
            // Only the checked extension comes from the user's file name. gmsh needs it to choose
            // the reader, and lower case makes ".STL" and ".stl" alike.
            const std::string path = folder.getPath() + "/mesh" + lower(extension);
            const std::string checkedPath = folder.getPath() + "/checked.msh";
            writeFile(path, content);
            // gmsh's readers trust the numbers of a file, so a small one can crash them: this process opens only
            // what gmsh wrote again in a copy of it.
            try {
                gmsh::rewriteInCopy(path, checkedPath);
            } catch (const gmsh::GmshCrash& crash) {
                if (ui)
                    ui->displayErrorPrompt(std::string("ERROR: Importing mesh failed: ") + crash.what() +
                                               " while it read the file.",
                                           "");
                release();
                return;
            } catch (const std::exception& refusal) {
                if (ui)
                    ui->displayErrorPrompt(describeRefusal(refusal.what(), path, afterSeparators(fileName)), "");
                release();
                return;
            }
            gmsh::initialize();
            gmshStarted = true;
            gmsh::open(checkedPath);
        }
        if (ui) {
            ui->setProgressInformation("Converting mesh data", false);
            ui->setProgress(0);
        }
        // Comes before the converter is used, because the converter keeps node and surface tags
        // that a later renumbering would make stale.
        gmsh::renumber();

        EntityMeshTet mesh(model->createEntityUID(), nullptr, nullptr, nullptr);
        mesh.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application->getServiceName());
        EntityPropertiesString::createProperty("General", "File name", fileName, "", mesh.getProperties());
        mesh.setName(meshName);
        mesh.setTreeItemEditable(true);
        EntityMeshTetData* const data = mesh.getMeshData();
        data->setName(meshName + "/Mesh");
        data->setEntityID(model->createEntityUID());

        GmshMeshConverter converter(m_application, &mesh);
        // Nodes come first, then faces, then the volumes one by one; the converter carries its
        // tables from step to step.
        converter.convertNodes();
        if (ui)
            ui->setProgress(10);
        converter.convertFaces();
        if (ui)
            ui->setProgress(20);

        const gmsh::DimTags volumes = gmsh::getEntities(3);
        std::set<std::string> used;
        int unnamed = 1;
        for (size_t done = 0; done < volumes.size(); ++done) {
            const int volume = volumes[done].second;
            std::string name;
            // The first physical group with a name decides; further groups of the volume are
            // ignored.
            for (int group : gmsh::getPhysicalGroupsForEntity(3, volume)) {
                std::string groupName = gmsh::getPhysicalName(3, group);
                if (groupName.empty())
                    continue;
                // One leading star is dropped. A name of just "*" becomes empty, so the volume
                // gets a "solid" name below.
                if (groupName.front() == '*')
                    groupName.erase(0, 1);
                name = groupName;
                break;
            }
            if (name.empty())
                name = "solid " + std::to_string(unnamed++);
            if (used.contains(name)) {
                // Three volumes named "coil" become "coil", "coil_1" and "coil_2". The search
                // looks at the names in use, so it also steps over a "coil_1" that came from the
                // file.
                for (int i = 1;; ++i) {
                    if (!used.contains(name + "_" + std::to_string(i))) {
                        name += "_" + std::to_string(i);
                        break;
                    }
                }
            }
            used.insert(name);
            converter.storeImportedMeshItem(meshName + "/Mesh/" + name, volume, importedItemColor(used.size()),
                                            "Materials", materialsID);
            // The volumes share the range from 20 to 70: with four of them the bar shows 32, 45,
            // 57 and 70.
            if (ui)
                ui->setProgress(int(20 + double(done + 1) * 50 / double(volumes.size())));
        }
        converter.storeFaces();
        if (ui)
            ui->setProgress(80);
        // Needs the mesh that gmsh still holds, so it has to come before finalize.
        converter.storeGmshMeshFile();
        if (ui)
            ui->setProgress(90);
        gmsh::finalize();
        gmshStarted = false;

        EntityProperties& properties = data->getProperties();
        EntityPropertiesBoolean::createProperty("Mesh Visualization", EntityMeshTetData::showVolumeMeshProperty, false,
                                                "", properties);
        // The converter counted these itself, so they remain available after gmsh has been
        // finalized.
        const std::pair<const char*, uint64_t> counts[] = {{"Number of nodes", converter.getNodeCount()},
                                                           {"Number of triangles", converter.getTriangleCount()},
                                                           {"Number of tetrahedrons", converter.getTetrahedronCount()}};
        for (const auto& [name, count] : counts)
            EntityPropertiesString::createProperty("Mesh Dimensions", name, std::to_string(count), "", properties)
                ->setReadOnly(true);
        mesh.setMeshValid(true);
        // The data entity is stored before the mesh, and each is announced to the model only after
        // storing, when its storage version is asked for. storeNewEntities then covers both in one
        // step.
        mesh.storeMeshData();
        model->addNewTopologyEntity(data->getEntityID(), data->getEntityStorageVersion(), false);
        mesh.storeToDataBase();
        model->addNewTopologyEntity(mesh.getEntityID(), mesh.getEntityStorageVersion(), false);
        model->storeNewEntities("import mesh: " + fileName, true, true);
        if (ui)
            ui->setProgress(100);
    } catch (...) {
        if (gmshStarted) {
            // A failure here is swallowed so that the user still sees the import's own error: once
            // this inner handler ends, the current exception is the outer one again.
            try {
                gmsh::finalize();
            } catch (...) {
            }
        }
        if (ui)
            ui->displayMessage("ERROR: Importing mesh failed: " + describeCurrentException() + "\n");
        release();
        return;
    }
    release();
}

} // namespace bv::tetMesher
