#pragma once

#include "BVDataStorage/Bson/Value.h"
#include "BVDataStorage/Mongo/Client.h"

#include <iosfwd>

namespace bv::mongo {

/// A cheap handle of a GridFS bucket, which stores files of any size in chunks. Every operation throws
/// mongo::Exception when it fails, also for a file that does not exist or lacks a chunk.
class BV_DATA_STORAGE_EXPORT Bucket {
public:
    Bucket(Client client, std::string databaseName, std::string name);

    /// Both return the ID of the new file. A failed upload leaves no file.
    bson::ObjectId upload(const std::string& fileName, bson::Binary content) const;
    bson::ObjectId upload(const std::string& fileName, std::istream& content) const;

    std::vector<uint8_t> download(const bson::Value& id) const;
    void download(const bson::Value& id, std::ostream& target) const;

    void remove(const bson::Value& id) const;

    /// In bytes, without reading the file.
    size_t getFileLength(const bson::Value& id) const;

private:
    class Opened;

    Client m_client;
    std::string m_databaseName;
    std::string m_name;
};

} // namespace bv::mongo
