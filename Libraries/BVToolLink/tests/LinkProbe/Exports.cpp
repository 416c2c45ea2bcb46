/*
 * Serves three actions that store files as entities, read them back and query a curve, each taking
 * a JSON request and answering with JSON text. The constructor ties the action names to the
 * methods, and the macro at the end exports the application. Upload writes each file as a data
 * entity and a file entity that refers to it; the file IDs and versions it answers with are what
 * readFiles expects. readCurve stands apart and finds its entity by name.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Text/String.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"

namespace linkProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("LinkProbe")
    {
        connectAction("LinkProbe.Upload", this, &Application::upload);
        connectAction("LinkProbe.Read", this, &Application::readFiles);
        connectAction("LinkProbe.ReadCurve", this, &Application::readCurve);
    }

private:
    /// As a connector stores a commit's "Files" (each a "Name" and its "Content" in Base64url) with the reserved "IDs"
    /// and "Versions", two pairs a file: the data first, then the file entity that names "Files/<Name>". Answers with
    /// the members of "FilesUploaded".
    std::string upload(JsonDocument& request)
    {
        const std::vector<UID> ids = json::getUInt64Vector(request, "IDs");
        const std::vector<UID> versions = json::getUInt64Vector(request, "Versions");
        const std::string owner = json::getString(request, "Owner");
        std::vector<std::string> names;
        std::vector<UID> fileIDs, fileVersions, dataIDs, dataVersions;
        size_t next = 0;
        DataBase::instance().setWritingQueueEnabled(true);
        for (const ConstJsonObject& file : json::getObjectList(request, "Files")) {
            // Here next is the index of the data's ID and next + 1 that of the file's. Two files
            // need four IDs and four versions; with three, the second file arrives with next = 2,
            // and 3 >= 3 throws.
            if (next + 1 >= ids.size() || next + 1 >= versions.size())
                throw std::runtime_error("Too few reserved IDs");
            const std::string name = json::getString(file, "Name");
            const std::string content = String::fromBase64Url(json::getString(file, "Content"));
            EntityBinaryData data(ids[next]);
            data.setData(content.data(), content.size());
            data.storeToDataBase(versions[next]);
            EntityFile entity(ids[next + 1]);
            entity.registerCallbacks(EntityCallbackBase::ownerCallbacks, owner);
            entity.setName("Files/" + name);
            entity.setFileProperties(name, name, "Absolute");
            // The reference must carry the same ID and version under which the data was stored
            // just above, or the file entity would point to data that does not exist.
            entity.setDataEntity(data.getEntityID(), versions[next]);
            entity.setTreeItemEditable(false);
            entity.storeToDataBase(versions[next + 1]);
            // The five lists grow together, so one index describes one file in all of them. The
            // name goes back as it was sent, without the "Files/" given to the entity.
            names.push_back(name);
            fileIDs.push_back(ids[next + 1]);
            fileVersions.push_back(versions[next + 1]);
            dataIDs.push_back(ids[next]);
            dataVersions.push_back(versions[next]);
            next += 2;
        }
        DataBase::instance().setWritingQueueEnabled(false);
        // With the IDs 10, 11, 12, 13 and two files, the file IDs are 11 and 13 and the data IDs
        // 10 and 12.
        return JsonDocument()
            .add("File.Name", names)
            .add("Model.Entity.ID", fileIDs)
            .add("Model.Entity.Version", fileVersions)
            .add("Model.Entities.DataID", dataIDs)
            .add("Model.Entities.DataVersion", dataVersions)
            .toJson();
    }

    /// The "Names" and Base64url "Contents" of the file entities of the given "IDs" and "Versions".
    std::string readFiles(JsonDocument& request)
    {
        const std::vector<UID> ids = json::getUInt64Vector(request, "IDs");
        const std::vector<UID> versions = json::getUInt64Vector(request, "Versions");
        std::vector<std::string> names, contents;
        // IDs and versions are paired by index, and the shorter list ends the loop, so surplus
        // values are ignored.
        for (size_t index = 0; index < ids.size() && index < versions.size(); ++index) {
            const std::unique_ptr<EntityFile> file = EntityAPI::require<EntityFile>(ids[index], versions[index]);
            const std::vector<char>& bytes = file->getDataEntity()->getData();
            names.push_back(file->getName());
            // The length is passed explicitly, so zero bytes inside the content are encoded too.
            // The encoding happens while the file entity that led to the bytes is still alive.
            contents.push_back(String::toBase64Url(std::string_view(bytes.data(), bytes.size())));
        }
        return JsonDocument().add("Names", names).add("Contents", contents).toJson();
    }

    /// The data-lake answer of the query of the curve entity "Name", as the client's plot asks it.
    std::string readCurve(JsonDocument& request)
    {
        EntityInformation information;
        // The lookup by name fills the information with which the entity is then loaded, so an
        // unknown name must stop here.
        if (!ModelServiceAPI::getEntityInformation(json::getString(request, "Name"), information))
            throw std::runtime_error("No such curve");
        const std::unique_ptr<EntityResult1DCurve> curve = EntityAPI::require<EntityResult1DCurve>(information);
        return DataLakeAccessor::executeQuery(curve->getCurve().getDataAccessConfig()).toJson();
    }
};

} // namespace linkProbe

BV_DEFINE_FOUNDATION_EXPORTS(linkProbe::Application)
