#pragma once

#include "BVDataStorage/Bson/Document.h"

#include <optional>

namespace DataStorageAPI {

/// The outcome of a storage call. It belongs to one thread at a time, also for reading.
class BV_DATA_STORAGE_EXPORT DataStorageResponse {
public:
    static DataStorageResponse succeeded(std::string result = {});
    /// A success with the document as BSON result and its JSON text as result.
    static DataStorageResponse found(const bv::bson::Document& document);
    static DataStorageResponse failed(std::string message);

    bool getSuccess() const { return m_success; }
    void setSuccess(bool success) { m_success = success; }

    /// The JSON text of what was read, or the object ID of what was inserted.
    const std::string& getResult() const;
    void setResult(std::string result);

    const std::string& getMessage() const { return m_message; }
    void setMessage(std::string message) { m_message = std::move(message); }

    std::optional<bv::bson::Document> getBsonResult() const { return m_bsonResult; }
    void setBsonResult(std::optional<bv::bson::Document> document) { m_bsonResult = std::move(document); }

    const std::string& getFilePath() const { return m_filePath; }
    void setFilePath(std::string path) { m_filePath = std::move(path); }

    /// How an entity document is stored; set only by DocumentManager::GetDocument.
    int32_t getInsertType() const { return m_insertType; }
    void setInsertType(int32_t insertType) { m_insertType = insertType; }

    void updateDataStorageResponse(std::string result, bool success, std::string message);

private:
    bool m_success = false;
    mutable std::string m_result;
    /// Most readers want only the BSON, so a document becomes the result text when that is first asked for.
    mutable std::optional<bv::bson::Document> m_unrenderedResult;
    std::string m_message;
    std::optional<bv::bson::Document> m_bsonResult;
    std::string m_filePath;
    int32_t m_insertType = 0;
};

} // namespace DataStorageAPI
