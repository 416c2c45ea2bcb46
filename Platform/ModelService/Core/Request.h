#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Types/UID.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bv::modelService {

/// Something that the user wanted and cannot have. Besides failing the request, its text is shown in a prompt.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the members of a request. One that is missing or of another type throws, so a handler that reads all of them
/// first changes nothing on a bad request.
class Request {
public:
    explicit Request(const JsonDocument& document) : m_document(document) {}

    const JsonDocument& getDocument() const { return m_document; }
    bool has(const char* key) const { return json::exists(m_document, key); }

    bool flag(const char* key) const;
    bool flagOr(const char* key, bool fallback) const { return has(key) ? flag(key) : fallback; }
    /// Also for versions and other unsigned numbers.
    UID id(const char* key) const;
    std::string text(const char* key) const;
    std::string textOr(const char* key, const std::string& fallback = {}) const
    {
        return has(key) ? text(key) : fallback;
    }

    std::vector<bool> flags(const char* key) const;
    std::vector<UID> ids(const char* key) const;
    std::vector<std::string> texts(const char* key) const;

    ConstJsonObject object(const char* key) const;

    /// Anything with setFromJsonObject.
    template <class Record>
    Record record(const char* key) const
    {
        Record result;
        result.setFromJsonObject(object(key));
        return result;
    }

    template <class First, class... Others>
    static void requireSameLength(const First& first, const Others&... others)
    {
        if (((first.size() != others.size()) || ...))
            throw std::invalid_argument("Lists that belong together have different lengths");
    }

private:
    using TypeTest = bool (JsonValue::*)() const;

    void require(const char* key, TypeTest test) const;
    void requireList(const char* key, TypeTest test) const;

    const JsonDocument& m_document;
};

} // namespace bv::modelService
