/*
 * Brings files from the user's machine into the project as text, CSV or Python script entities. A
 * toolbar button or a service request makes the client open a file dialog, and the client's answer
 * arrives as a separate request that import() handles. Nothing is remembered in between: the name
 * of the entity to create travels through the dialog and is read from the answer. import() checks
 * all uploads first, then takes their contents, then adds the entities, and commits once at the
 * end.
 */
#include "ModelService/Topics/Files.h"

#include "ModelService/Core/ProjectType.h"
#include "ModelService/Topics/ToolBar.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVDataStorage/GridFS/Uploads.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Scripts/EntityPythonScript.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv::modelService {

namespace {

constexpr char importAction[] = "Model.Files.Import";
// Also compared with the mask in the client's answer, so "data.txt" chosen through a table dialog
// still becomes a CSV entity.
constexpr char tableMask[] = "CSV Files (*.csv *.CSV);;All Files (*)";

void requireOwnUpload(const GridFSFileInfo& upload)
{
    // The record comes with the client's request and names its own collection, so it is compared
    // with the open one before anything is read or deleted.
    if (upload.getCollectionName() != DataBase::instance().getCollectionName())
        throw std::invalid_argument("The file does not lie in the store of this project");
}

/// The client has put it into the project's file store, from which it is deleted.
std::string takeUpload(const GridFSFileInfo& upload)
{
    requireOwnUpload(upload);
    return uploads::takeUpload(upload);
}

} // namespace

Files::Files(Model& model) : Topic(model)
{
    model.onClient(importAction, this, &Files::import);
    model.onService(actions::model::ImportTableFile, this, &Files::askForTable);

    constexpr struct {
        const char *name, *icon, *mask;
    } kinds[] = {{"Import Text File", "ImportText", "Text Files (*.txt *.py *.log);;All Files (*)"},
                 {"Import CSV File", "ImportTable", tableMask},
                 {"Import JSON File", "ImportJson", "JSON Files (*.json);;All Files (*)"}};
    for (const auto& kind : kinds) {
        // The lambda copies `kind`, because the click comes long after the loop has ended. The
        // pointers in it stay valid, as they point to string literals and a constant.
        model.topic<ToolBar>().add({"Import", kind.name, kind.icon, "Copy files from this computer into the project.",
                                    [this, kind] { askForFiles(kind.name, kind.mask); }});
    }
}

void Files::askForFiles(const std::string& title, const std::string& mask, const std::string& entityName)
{
    Client& client = m_model.client();
    // Info takes the entity name along; addFile() reads it from the answer, and derives a name
    // from the file when it is empty.
    client.send(client.createDialogRequest(actions::ui::RequestFileForReading, importAction)
                    .add(keys::ui::DialogTitle, title)
                    .add(keys::ui::FileMask, mask)
                    .add(keys::ui::LoadContent, true)
                    .add(keys::ui::LoadMultiple, entityName.empty())
                    .add(keys::ui::Info, entityName));
}

void Files::askForTable(const Request& request)
{
    askForFiles("Import Table", tableMask, request.text(keys::model::Name));
}

void Files::import(const Request& request)
{
    const JsonDocument& members = request.getDocument();
    // The answer holds either lists or single values. The form of the file name decides for the
    // contents too, and both end as vectors.
    const bool isList = json::isArray(members, keys::ui::FileName);
    const auto paths = isList ? request.texts(keys::ui::FileName) : std::vector{request.text(keys::ui::FileName)};
    const auto uploads = isList ? json::get<std::vector<GridFSFileInfo>>(members, keys::ui::FileContent)
                                : std::vector{request.record<GridFSFileInfo>(keys::ui::FileContent)};
    // Paths and uploads belong together by index.
    Request::requireSameLength(paths, uploads);

    // A refused request leaves all its files where they are.
    std::ranges::for_each(uploads, requireOwnUpload);
    bv::uploads::requireBoundedUploads(uploads);
    // All contents are taken before the first entity is created, so a failure while taking them
    // leaves the tree as it was.
    std::vector<std::string> contents;
    for (const GridFSFileInfo& upload : uploads)
        contents.push_back(takeUpload(upload));
    for (size_t index = 0; index < paths.size(); ++index)
        addFile(paths[index], contents[index], request);
    m_model.commit(paths.size() == 1 ? "Imported a file" : "Imported " + std::to_string(paths.size()) + " files");
}

void Files::addFile(const std::string& path, const std::string& content, const Request& request)
{
    // The path is one of the user's machine, which may write it with either slash.
    const std::string fileName = path.substr(path.find_last_of("/\\") + 1);
    // The last dot counts: "a.tar.gz" has the type "gz" and the name "a.tar". Without a dot the
    // type is empty and the whole name is kept.
    const size_t dot = fileName.rfind('.');
    const std::string type = dot == std::string::npos ? "" : String::toLower(fileName.substr(dot + 1));
    const bool isTable = type == "csv" || request.textOr(keys::ui::FileMask) == tableMask;
    const bool isScript = type == "py" && !isTable;

    EntityTree& tree = m_model.tree();
    std::string name = request.textOr(keys::ui::Info);
    // A name from the request is used as it stands; only a derived one is made unique.
    if (name.empty()) {
        const std::string folder = isScript ? sharedNames::PythonScriptsFolder : folders::TextFiles;
        name = tree.makeUnique(folder + '/' + (fileName.empty() ? "file" : fileName));
    }
    std::unique_ptr<EntityFileText> file;
    if (isTable)
        file = tree.create<EntityFileCSV>(name);
    else if (isScript)
        file = tree.create<EntityPythonScript>(name);
    else
        file = tree.create<EntityFileText>(name);

    // The content lives in an entity of its own, which is stored before the file entity refers to
    // it.
    EntityBinaryData data(EntityBase::createEntityUID(), file.get(), nullptr, &m_model.state());
    data.setData(content.data(), content.size());
    data.storeToDataBase();
    // `data` ends with this function while the file lives on, so the link between the two is cut.
    data.setParent(nullptr);

    file->setTreeItemEditable(true);
    file->setDataEntity(data);
    file->setFileProperties(path, fileName.substr(0, dot), type);
    file->setTextEncoding(EncodingGuesser()(content.data(), content.size()));
    // The entity's default is the semicolon; a table written with commas or tabs says so in its first line.
    if (auto* table = dynamic_cast<EntityFileCSV*>(file.get()))
        table->setColumnDelimiter(CsvFormat::guessColumnDelimiter(content));
    // Ownership passes to the tree here, so everything has to be set on the entity before.
    tree.place(std::move(file));
}

} // namespace bv::modelService
