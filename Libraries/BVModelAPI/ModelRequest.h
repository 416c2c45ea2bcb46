#pragma once

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVModelAPI/ModelAPIManager.h"

#include <optional>

namespace bv::intern {

/// One request of ModelServiceAPI, from its action to its reply.
class ModelRequest {
public:
    explicit ModelRequest(const char* action) : m_document(makeRequest(action)) {}

    template <typename T>
    ModelRequest& add(const char* key, const T& value)
    {
        m_document.add(key, value);
        return *this;
    }

    bool send(std::string& reply) const
    {
        return ModelAPIManager::sendToModel(MessageType::Execute, m_document, reply);
    }

    bool send() const
    {
        std::string reply;
        return send(reply);
    }

    /// None when the request fails. A reply that is no JSON object has no members.
    std::optional<JsonDocument> ask() const
    {
        std::string reply;
        if (!send(reply))
            return {};
        JsonDocument answer;
        answer.parse(reply);
        return answer;
    }

private:
    JsonDocument m_document;
};

} // namespace bv::intern
