#include "BVDataStorage/Documents/DataStorageResponse.h"

#include "BVDataStorage/Bson/Json.h"

namespace DataStorageAPI {

DataStorageResponse DataStorageResponse::succeeded(std::string result)
{
    DataStorageResponse response;
    response.updateDataStorageResponse(std::move(result), true, {});
    return response;
}

DataStorageResponse DataStorageResponse::found(const bv::bson::Document& document)
{
    DataStorageResponse response = succeeded();
    response.m_bsonResult = document;
    response.m_unrenderedResult = document;
    return response;
}

DataStorageResponse DataStorageResponse::failed(std::string message)
{
    DataStorageResponse response;
    response.setMessage(std::move(message));
    return response;
}

const std::string& DataStorageResponse::getResult() const
{
    if (m_unrenderedResult) {
        m_result = bv::bson::toJson(*m_unrenderedResult);
        m_unrenderedResult.reset();
    }
    return m_result;
}

void DataStorageResponse::setResult(std::string result)
{
    m_result = std::move(result);
    m_unrenderedResult.reset();
}

void DataStorageResponse::updateDataStorageResponse(std::string result, bool success, std::string message)
{
    setResult(std::move(result));
    setSuccess(success);
    setMessage(std::move(message));
}

} // namespace DataStorageAPI
