/*
 * Takes one entity through DocumentManager and back again as a process of its own, which reports
 * through its exit code: 0 for an unchanged entity, 1 for a failure or difference, 2 for a wrong
 * number of arguments.
 */
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVSystem/Files/FileSystem.h"

#include <iostream>

using namespace bv;
using namespace DataStorageAPI;

/// EntityWriter <address> <user> <password> <collection> <file>: stores the file's BSON document as an entity, reads it
/// back, and fails unless every member is unchanged.
int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    ConnectionAPI::establishConnection(argv[1], argv[2], argv[3]);
    const std::string collection = argv[4];
    const std::string bytes = FileSystem::readFile(argv[5]);
    const bson::Document entity(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const uint64_t id = entity[c_entityIdKey].getUInt64();
    const uint64_t version = entity[c_versionKey].getUInt64();

    bson::Builder builder(entity);
    DataStorageResponse response =
        DocumentManager::InsertDocumentToDatabaseOrFileStorage(id, version, collection, builder, false, false);
    // Reads only after a successful insert, so the message printed below belongs to the step that
    // failed.
    if (response.getSuccess())
        response = DocumentManager::GetDocument(collection, {{c_entityIdKey, id}, {c_versionKey, version}});
    if (!response.getSuccess()) {
        std::cerr << response.getMessage() << '\n';
        return 1;
    }

    const bson::Document read = *response.getBsonResult();
    // Walks the members of the input, not of the result, so members that storing has added are not
    // counted as a difference.
    for (const bson::Element& member : entity) {
        if (bson::Value(read[member.getKey()]) != bson::Value(member))
            return 1;
    }
    return 0;
}
