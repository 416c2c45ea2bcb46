/*
 * Copies a project inside the database: the credential service gets a new catalog entry, the
 * server then copies the source's collections to names derived from the new entry's collection,
 * and the indexes follow last. The documents never pass through the client. A refused request or a
 * failed collection copy gives false, whereas a failed index is just logged.
 */
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "DesktopClient/Projects/ProjectManagement.h"

bool ProjectManagement::copyProject(const std::string& sourceName, const std::string& newName)
{
    const std::string projectType = getProjectType(sourceName);
    // createProject refuses a taken name, so a caller that overwrites a project has to remove it
    // first.
    if (!createProject(newName, projectType, {}))
        return false;

    // An empty name means that the service refused to say: a copy of nothing is no copy.
    const std::string source = getProjectCollection(sourceName);
    const std::string target = getProjectCollection(newName);
    if (source.empty() || target.empty()) {
        BV_LOG_ERROR("The collections of \"" << sourceName << "\" and \"" << newName << "\" are not known");
        return false;
    }
    // A source "p7" gives "p7", "p7.files", "p7.chunks" and "p7.results". Copied documents keep
    // their "_id", so a "FileId" still finds its file in the copied bucket.
    for (const char* ending : {"", ".files", ".chunks", ".results"})
        if (!copyCollection(source + ending, target + ending))
            return false;

    // A server-side copy creates no indexes, and the readers of results and files depend on them.
    try {
        const auto& connection = DataStorageAPI::ConnectionAPI::getInstance();
        // MongoDB creates a missing collection when it is given an index, so without these checks
        // a project with no results or files would gain empty collections.
        if (connection.checkCollectionExists(projectsDatabase, target + ".results"))
            DataLakeHelper::createDefaultIndexes(target);
        if (connection.checkCollectionExists(projectsDatabase, target + ".files"))
            connection.getCollection(projectsDatabase, target + ".files")
                .createIndex(bv::bson::document("filename", 1, "uploadDate", 1));
        if (connection.checkCollectionExists(projectsDatabase, target + ".chunks"))
            connection.getCollection(projectsDatabase, target + ".chunks")
                .createIndex(bv::bson::document("files_id", 1, "n", 1), bv::bson::document("unique", true));
    } catch (const std::exception& error) {
        BV_LOG_ERROR("The indexes of the copy were not created: " << error.what());
    }
    return true;
}

bool ProjectManagement::copyCollection(const std::string& sourceName, const std::string& targetName)
{
    try {
        const auto& connection = DataStorageAPI::ConnectionAPI::getInstance();
        if (sourceName.empty() || !connection.checkCollectionExists(projectsDatabase, sourceName))
            return true;
        bv::bson::ArrayBuilder stages;
        stages.append(bv::bson::document("$match", bv::bson::document()))
            .append(bv::bson::document("$out", targetName));
        const bv::bson::Array pipeline = stages.extract();
        // A pipeline that ends in $out returns no documents, hence the empty body; $out replaces a
        // collection that already has the target name.
        for ([[maybe_unused]] const bv::bson::Document& written :
             connection.getCollection(projectsDatabase, sourceName).aggregate(pipeline)) {
        }
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Exception during collection copy: " << error.what());
        return false;
    }
}
