/*
 * Imports a STEP file in the background and turns its solids into named, coloured and facetted
 * bodies of the project. The task reads the file into an XCAF document, walks the label tree once
 * to count the parts and once to make the bodies, then facets them on several threads and stores
 * them. One Import object carries the state between these steps, from the names given out to the
 * ID lists for the model service. The shape and colour tools are members that are set for the
 * walk, so one reader must not run two imports at once.
 */
#include "GeometryModelerService/Exchange/STEPReader.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Exchange/ExchangeLock.h"
#include "GeometryModelerService/Exchange/XcafDocument.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <BRepTools.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <StepRepr_RepresentationItem.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

namespace bv::geometry {

namespace {

/// Stands for a "/" of a name from the file: it looks alike, and the project's names are not split at it.
constexpr char divisionSlash[] = "\u2215";

/// The name as one component of a project name.
std::string keepWhole(const std::string& name)
{
    // Going byte by byte is enough for UTF-8, where the byte of "/" never occurs inside a longer
    // character. The replacement itself takes several bytes, so the result can be longer than the
    // input.
    std::string kept;
    for (const char character : name)
        kept += character == '/' ? divisionSlash : std::string(1, character);
    return kept;
}

constexpr char rule[] = "____________________________________________________________\n\n";

int toByte(double linear)
{
    // Quantity_Color holds linear components, while the properties take sRGB bytes. Adding 0.5
    // before the floor rounds to the nearest: 0.0 gives 0 and 1.0 gives 255.
    return static_cast<int>(std::floor(255.0 * Quantity_Color::Convert_LinearRGB_To_sRGB(linear) + 0.5));
}

} // namespace

// The state of one import, created on the worker's stack and passed through all steps. It owns the
// bodies until storeBodies has written them.
struct STEPReader::Import {
    components::UiComponent* ui = nullptr;
    components::ModelComponent* model = nullptr;
    STEPCAFControl_Reader reader;
    std::string rootName;
    // The full names given out in this import. Clashes with the project are avoided one level
    // higher, by the unique root name that each of them starts with.
    std::set<std::string> names;
    /// The next suffix to try for each base name, so that many instances of a part are named in linear time.
    std::map<std::string, int> nextSuffix;
    std::string messages;
    int labelCounter = 0;
    int labelTotal = 0;
    int lastPercentage = -1;
    UID geometryFolderID = 0;
    UID materialsFolderID = 0;
    // Parallel lists. A body adds one entry to each topology list and two to each data list, B-rep
    // first and facets second, with its own ID twice as the parent: 3 bodies give 3 topology IDs
    // and 6 data IDs.
    UIDList topologyIDs, topologyVersions, dataIDs, dataVersions, dataParents;
    /// The bodies made so far, facetted and stored once the file has been walked.
    std::vector<std::unique_ptr<EntityGeometry>> bodies;
    /// The colour and the name of each part, which all its placed instances share.
    std::map<std::string, std::pair<Quantity_Color, std::string>> parts;

    void setProgress(int percentage)
    {
        // Repeated values are not sent, which matters when thousands of parts share a percentage.
        // The start value of -1 lets the first 0 through.
        if (ui && percentage != lastPercentage)
            ui->setProgress(percentage);
        lastPercentage = percentage;
    }
};

STEPReader::STEPReader(Application& application) : m_application(application)
{}

STEPReader::~STEPReader() = default;

void STEPReader::importSTEPFile(const std::string& fileName, bool removeFile, const std::string& userFileName)
{
    BackgroundTask task;
    task.locks = Application::OperationLocks;
    // Captures the user's file name by value, since the handler can run after importSTEPFile has
    // returned. The user interface is fetched at that moment and may be absent.
    task.onFailure = [this, userFileName](const std::string& failure) {
        if (components::UiComponent* ui = m_application.getUiComponent())
            ui->displayErrorPrompt("ERROR: The STEP file " + userFileName + " cannot be imported: " + failure + ".",
                                   "");
    };
    // The strings are copied into the task, but the reader is captured as a bare pointer and must
    // outlive it.
    m_application.runInBackground(
        [this, fileName, removeFile, userFileName] {
            try {
                importSTEPFileWorker(fileName, removeFile, userFileName);
            } catch (...) {
                // Covers failures that come before readSTEPFile has deleted the file. If it is
                // already gone, the second remove merely returns an error code, which is ignored.
                if (removeFile)
                    std::remove(fileName.c_str());
                throw std::runtime_error(describeCurrentException());
            }
        },
        std::move(task));
}

void STEPReader::importSTEPFileWorker(const std::string& fileName, bool removeFile, const std::string& userFileName)
{
    Import import;
    import.ui = m_application.getUiComponent();
    import.model = m_application.getModelComponent();
    if (!import.model)
        throw std::runtime_error("the model service is not connected");
    if (import.ui) {
        import.ui->setProgressInformation("Read STEP file", false);
        import.setProgress(0);
        import.ui->displayMessage(std::string(rule) + "Reading STEP file\n\n");
    }
    // Undoes the global switches and closes the progress display on the normal path and on an
    // exception alike. It is declared after the import data, so it runs while that still exists.
    struct Cleanup {
        components::UiComponent* ui;
        bool queueing = false;
        ~Cleanup()
        {
            DataBase::instance().setWritingQueueEnabled(false);
            // Queueing is ended only if it was started: a failure while the root name is
            // determined comes before that.
            if (queueing)
                ModelServiceAPI::enableMessageQueueing(false);
            if (ui) {
                ui->refreshAllViews(ModelServiceAPI::getCurrentVisualizationModelID());
                ui->setProgress(100);
                ui->closeProgressInformation();
            }
        }
    } cleanup{import.ui};

    import.rootName = determineUniqueRootName(userFileName);
    DataBase::instance().setWritingQueueEnabled(true);
    ModelServiceAPI::enableMessageQueueing(true);
    cleanup.queueing = true;

    readSTEPFile(import, fileName, removeFile);
    // The queue is switched off before the model is told about the entities. The destructor
    // repeats this call, which is what ends the queue when reading throws.
    DataBase::instance().setWritingQueueEnabled(false);
    import.setProgress(95);

    // A file without solids adds nothing to the model and still ends with the message of 0 shapes.
    if (!import.topologyIDs.empty()) {
        ModelServiceAPI::addEntitiesToModel(
            import.topologyIDs, import.topologyVersions, std::list<bool>(import.topologyIDs.size(), false),
            import.dataIDs, import.dataVersions, import.dataParents, "import STEP file", true, true, true);
    }
    if (import.ui)
        import.ui->displayMessage(std::to_string(import.topologyIDs.size()) + " shape(s) imported.\n\n" +
                                  import.messages);
}

// Cuts a path of either Windows or Unix style down to its name without the last extension,
// whatever the platform: "C:\parts\bolt.v2.step" loses the drive, then the folders, then ".step",
// and gives "bolt.v2".
std::string STEPReader::fileStem(const std::string& fileName)
{
    std::string element = fileName;
    if (element.size() >= 2 && element[1] == ':' && std::isalpha(static_cast<unsigned char>(element[0])))
        element.erase(0, 2);
    if (const size_t separator = element.find_last_of("/\\"); separator != std::string::npos)
        element.erase(0, separator + 1);
    // What follows a later colon is dropped as well, as in "part.step:extra".
    if (const size_t stream = element.find(':'); stream != std::string::npos)
        element.erase(stream);
    if (element == "." || element == "..")
        return element;
    // A dot in first place starts a hidden name and no extension, so ".step" stays whole.
    if (const size_t dot = element.rfind('.'); dot != std::string::npos && dot != 0)
        element.erase(dot);
    return element;
}

std::string STEPReader::determineUniqueRootName(const std::string& userFileName) const
{
    const std::string base = "Geometry/" + fileStem(userFileName);
    // Compared with what the Geometry folder holds at this moment, so that a second import of the
    // same file gets a folder of its own.
    return makeUniqueName(base, ModelServiceAPI::getListOfFolderItems("Geometry", false));
}

void STEPReader::readSTEPFile(Import& import, const std::string& fileName, bool removeFile)
{
    // Held to the end of the function, so facetting and storing also run under the lock, and a
    // STEP export waits until they are done.
    const std::lock_guard exchange(stepExchangeMutex());
    import.reader.SetNameMode(true);
    import.reader.SetColorMode(true);
    // ReadFile loads the whole file into the reader, so the file can be deleted before the status
    // is checked and goes away on failure too.
    const IFSelect_ReturnStatus status = import.reader.ReadFile(fileName.c_str());
    if (removeFile)
        std::remove(fileName.c_str());
    if (status != IFSelect_RetDone)
        throw std::runtime_error("it is no readable STEP file");
    import.setProgress(5);

    const XcafDocument document;
    Handle(TDocStd_Document) handle = document.get();
    if (!import.reader.Transfer(handle))
        throw std::runtime_error("its content cannot be transferred");
    import.setProgress(20);

    // Both tools refer to data of the local document. They are released after the walk, before the
    // document goes out of scope.
    m_shapeTool = XCAFDoc_DocumentTool::ShapeTool(document.get()->Main());
    m_colorTool = XCAFDoc_DocumentTool::ColorTool(document.get()->Main());
    TDF_LabelSequence freeShapes;
    m_shapeTool->GetFreeShapes(freeShapes);

    // The first walk only counts the parts, which gives the second one a total for its progress.
    // The two must take the same branches, or the percentages drift.
    for (const TDF_Label& label : freeShapes)
        readLabel(import, label, "", TopLoc_Location(), false);
    import.labelTotal = import.labelCounter;
    import.labelCounter = 0;
    const auto [geometryFolder, materialsFolder] = ShapesBase::getFolderIDs();
    import.geometryFolderID = geometryFolder;
    import.materialsFolderID = materialsFolder;
    for (const TDF_Label& label : freeShapes)
        readLabel(import, label, "", TopLoc_Location(), true);
    m_shapeTool.Nullify();
    m_colorTool.Nullify();
    import.setProgress(50);
    facetBodies(import);
    import.setProgress(70);
    storeBodies(import);
}

// Descends from a label to its parts and collects the folder path and the placement on the way.
// Both are passed by value, so siblings do not see each other's additions. An assembly extends the
// path, a reference adds its location, and a plain shape is counted and, in the second walk,
// stored.
void STEPReader::readLabel(Import& import, const TDF_Label& label, std::string prefix, TopLoc_Location location,
                           bool store)
{
    const std::string name = getLabelName(label);
    TopoDS_Shape shape;
    if (XCAFDoc_ShapeTool::IsAssembly(label)) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(label, components, false);
        // An empty assembly contributes neither a part nor a folder.
        if (components.IsEmpty())
            return;
        prefix += keepWhole(name) + "/";
        for (const TDF_Label& component : components)
            readLabel(import, component, prefix, location, store);
    } else if (XCAFDoc_ShapeTool::IsReference(label)) {
        TDF_Label referred;
        XCAFDoc_ShapeTool::GetReferredShape(label, referred);
        // The outer location stands on the left, so the component's own placement is applied
        // first: a part shifted by 2 in an assembly shifted by 10 ends up at 12. The name comes
        // from the referred label, not from the reference.
        readLabel(import, referred, prefix, location.Multiplied(XCAFDoc_ShapeTool::GetLocation(label)), store);
    } else if (XCAFDoc_ShapeTool::GetShape(label, shape)) {
        if (store) {
            // Storing comes before the count goes up, so the progress shows finished parts: with 4
            // parts it reads 20, 27, 35 and 42.
            storeSolids(import, label, shape, prefix, location);
            import.setProgress(
                20 + static_cast<int>(std::floor(30.0 * import.labelCounter / std::max(import.labelTotal, 1))));
        }
        ++import.labelCounter;
    }
}

void STEPReader::storeSolids(Import& import, const TDF_Label& label, const TopoDS_Shape& shape,
                             const std::string& prefix, const TopLoc_Location& location)
{
    // The label's entry identifies the part within the document. Name and colour are looked up at
    // its first instance and reused for the others, whose prefix and location may differ.
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    auto part = import.parts.find(entry.ToCString());
    if (part == import.parts.end()) {
        const std::pair<Quantity_Color, std::string> found(getShapeColor(label, shape), readName(import, label, shape));
        part = import.parts.emplace(entry.ToCString(), found).first;
    }
    const Quantity_Color& color = part->second.first;
    const std::string name = composeName(prefix, part->second.second);
    const TopoDS_Shape placed = location.IsIdentity() ? shape : moveShape(shape, location.Transformation());

    const std::string base = import.rootName + "/" + name;
    // One part can hold several solids, and each becomes a body of its own. A part without solids,
    // such as a loose surface, yields none.
    for (const TopoDS_Shape& solid : collectSolids(placed)) {
        std::string unique = base;
        if (import.names.contains(unique)) {
            // The first body keeps the plain name and later ones get "_1", "_2" and so on. The
            // loop also steps over a suffixed name that another part already bears. Since the
            // counter is remembered for each base, the search does not start from 1 again.
            int& suffix = import.nextSuffix.try_emplace(base, 1).first->second;
            do
                unique = base + "_" + std::to_string(suffix++);
            while (import.names.contains(unique));
        }
        storeSolid(import, solid, unique, color);
        import.names.insert(unique);
    }
}

void STEPReader::storeSolid(Import& import, const TopoDS_Shape& solid, const std::string& name,
                            const Quantity_Color& color)
{
    // Copying a TopoDS_Shape shares the underlying geometry, so Clean also removes the
    // triangulation from other instances of the part. That is why it happens here, before
    // facetBodies makes new facets for all bodies.
    TopoDS_Shape cleaned = solid;
    BRepTools::Clean(cleaned, false);

    components::ModelComponent& model = *import.model;
    auto geometry = std::make_unique<EntityGeometry>(model.createEntityUID(), nullptr, nullptr, nullptr);
    geometry->setName(name);
    geometry->setTreeItemEditable(true);
    geometry->setBrep(cleaned);
    geometry->registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName(), false);

    EntityBrep::FaceNameMap faceNames;
    int number = 0;
    // Names follow the explorer's order, so a box gets f1 to f6. The key is the TShape without
    // location or orientation; a face met twice would keep the later number.
    for (TopExp_Explorer faces(cleaned, TopAbs_FACE); faces.More(); faces.Next())
        faceNames[faces.Current().TShape()] = "f" + std::to_string(++number);
    geometry->getBrepEntity()->setFaceNameMap(faceNames);

    geometry->createProperties(toByte(color.Red()), toByte(color.Green()), toByte(color.Blue()), "Geometry",
                               import.geometryFolderID, "Materials", import.materialsFolderID);
    simplifyComplexSplines(*geometry, import.messages);

    // B-rep and facets are stored as entities of their own and need IDs before storeBodies runs.
    // The facets are still to be computed at this point.
    geometry->getBrepEntity()->setEntityID(model.createEntityUID());
    geometry->getFacets()->setEntityID(model.createEntityUID());
    import.bodies.push_back(std::move(geometry));
}

void STEPReader::facetBodies(Import& import)
{
    // Bodies that share no shape are facetted side by side; the instances of one part take turns on its faces.
    std::map<Handle(TopoDS_TShape), std::vector<EntityGeometry*>> parts;
    // Grouped by TShape, which placed copies of one solid share. Facetting writes the
    // triangulation into the shared faces, so a group must stay on one thread.
    for (const std::unique_ptr<EntityGeometry>& body : import.bodies)
        parts[body->getBrep().TShape()].push_back(body.get());
    std::vector<std::vector<EntityGeometry*>> groups;
    for (auto& [shape, bodies] : parts)
        groups.push_back(std::move(bodies));

    std::atomic<size_t> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        // The atomic counter deals out the groups: each worker takes the next free one, so a large
        // part does not hold up the rest.
        for (size_t group = next++; group < groups.size(); group = next++) {
            try {
                for (EntityGeometry* body : groups[group])
                    body->facetEntity(false);
            } catch (...) {
                // An exception that left a thread's function would end the process, so it is kept
                // for the caller. The first one wins; the rest of its group is skipped, while
                // other groups go on.
                const std::lock_guard lock(failureMutex);
                failure = failure ? failure : std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0, hence the minimum of 1. With 8 cores and 3 groups there
    // are 3 workers: two new threads and the calling one.
    const size_t workers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), groups.size());
    std::vector<std::thread> threads;
    for (size_t index = 1; index < workers; ++index)
        threads.emplace_back(work);
    work();
    // Joining before the check makes reading the failure without the mutex correct, and keeps the
    // captured locals alive as long as a thread uses them.
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

void STEPReader::storeBodies(Import& import)
{
    const size_t total = import.bodies.size();
    for (size_t index = 0; index < total; ++index) {
        // Takes the body out of the list, so its memory is released at the end of each round and
        // not after the last one.
        std::unique_ptr<EntityGeometry> geometry = std::move(import.bodies[index]);
        // Comes first, so that the storage versions collected below are those after the write.
        geometry->storeToDataBase();
        const UID id = geometry->getEntityID();
        import.topologyIDs.push_back(id);
        import.topologyVersions.push_back(geometry->getEntityStorageVersion());
        import.dataIDs.insert(import.dataIDs.end(),
                              {geometry->getBrepStorageObjectID(), geometry->getFacetsStorageObjectID()});
        import.dataVersions.insert(import.dataVersions.end(), {geometry->getBrepEntity()->getEntityStorageVersion(),
                                                               geometry->getFacets()->getEntityStorageVersion()});
        import.dataParents.insert(import.dataParents.end(), {id, id});
        import.setProgress(70 + static_cast<int>(25 * index / std::max<size_t>(total, 1)));
    }
    import.bodies.clear();
}

std::string STEPReader::getLabelName(const TDF_Label& label)
{
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name))
        return {};
    const TCollection_ExtendedString& text = name->Get();
    // The string is sized for the UTF-8 bytes, and ToUTF8CString returns how many it wrote. It
    // takes its pointer by reference, which is why the buffer needs a variable.
    std::string utf8(static_cast<size_t>(text.LengthOfCString()), '\0');
    char* buffer = utf8.data();
    utf8.resize(static_cast<size_t>(text.ToUTF8CString(buffer)));
    return utf8;
}

// Prefers the name that the STEP file gives to the shape's own representation item, and uses the
// label's name if there is none or it is empty.
std::string STEPReader::readName(Import& import, const TDF_Label& label, const TopoDS_Shape& shape) const
{
    std::string name;
    const Handle(XSControl_TransferReader) transfer = import.reader.Reader().WS()->TransferReader();
    Handle(Standard_Transient) entity;
    // The lookup modes are tried in this order, and the first that finds an entity decides.
    for (const int mode : {1, -1, 4}) {
        if (!entity.IsNull())
            break;
        entity = transfer->EntityFromShapeResult(shape, mode);
    }
    if (!entity.IsNull()) {
        // DownCast gives a null handle for an entity of another type, so the name then stays
        // empty.
        const Handle(StepRepr_RepresentationItem) item = Handle(StepRepr_RepresentationItem)::DownCast(entity);
        if (!item.IsNull() && !item->Name().IsNull())
            name = item->Name()->ToCString();
    }
    return name.empty() ? getLabelName(label) : name;
}

std::string STEPReader::composeName(const std::string& prefix, const std::string& name)
{
    // A name with "|" is a path of its own; any other is placed below its assemblies. A "/" that a part's own name
    // holds ("M3x8 / DIN 912") is no folder of the project: it becomes the division slash, which looks alike.
    std::string composed;
    bool replaced = false;
    for (const char character : name) {
        // "Frame|Left" becomes "Frame/Left" and loses the prefix, while "Left" below the assembly
        // "Frame" gets the same result through its prefix "Frame/".
        if (character == '|') {
            composed += '/';
            replaced = true;
        } else {
            composed += character == '/' ? divisionSlash : std::string(1, character);
        }
    }
    // A part without a name is "import", also below its assemblies, where the name would end with "/".
    if (composed.empty())
        composed = "import";
    return replaced ? composed : prefix + composed;
}

Quantity_Color STEPReader::getShapeColor(const TDF_Label& label, const TopoDS_Shape& shape) const
{
    constexpr XCAFDoc_ColorType types[] = {XCAFDoc_ColorGen, XCAFDoc_ColorSurf, XCAFDoc_ColorCurv};
    Quantity_Color color;
    // Searches from the specific to the general: the shape itself, then its label, then its direct
    // sub-shapes. Within each step the generic colour goes before the surface and the curve
    // colour.
    for (const XCAFDoc_ColorType type : types) {
        if (m_colorTool->GetColor(shape, type, color))
            return color;
    }
    for (const XCAFDoc_ColorType type : types) {
        if (m_colorTool->GetColor(label, type, color))
            return color;
    }
    bool found = false;
    // Reached only when neither shape nor label has a colour. The break leaves only the inner
    // loop, so the last coloured sub-shape decides. Without any, the part becomes yellow.
    for (TopoDS_Iterator parts(shape, true, true); parts.More(); parts.Next()) {
        for (const XCAFDoc_ColorType type : types) {
            Quantity_Color partColor;
            if (m_colorTool->GetColor(parts.Value(), type, partColor)) {
                color = partColor;
                found = true;
                break;
            }
        }
    }
    return found ? color : Quantity_Color(Quantity_NOC_YELLOW);
}

std::list<TopoDS_Shape> STEPReader::collectSolids(const TopoDS_Shape& shape)
{
    std::list<TopoDS_Shape> solids;
    for (TopExp_Explorer explorer(shape, TopAbs_SOLID); explorer.More(); explorer.Next())
        solids.push_back(explorer.Current());
    return solids;
}

// A local static is created at the first call, and the language makes that creation thread-safe.
// The mutex is not recursive, so code that runs under it must not lock it again.
std::mutex& stepExchangeMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace bv::geometry
