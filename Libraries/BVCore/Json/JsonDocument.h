#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonWriter.h"

#include <string>

namespace bv {

/// A JSON value together with the memory of everything in it. Copies are deep; a move leaves an empty object.
///
///     JsonDocument request;
///     request.add("action", "Ping").add("IDs", ids);
class BV_CORE_EXPORT JsonDocument : public rapidjson::Document {
public:
    /// Texts that nest deeper are refused, so that no walk over a document can overflow the stack.
    static constexpr int maxDepth = 512;

    /// An empty object.
    JsonDocument();
    explicit JsonDocument(rapidjson::Type rootType);
    JsonDocument(const JsonDocument& other);
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(const JsonDocument& other);
    JsonDocument& operator=(JsonDocument&& other) noexcept;

    /// A new document of anything that json::makeValue takes: a record, a range, or a copy of a value or view.
    template <typename T>
    static JsonDocument of(const T& content)
    {
        JsonDocument document;
        document.getRoot() = json::makeValue(content, document.GetAllocator());
        return document;
    }

    /// Replaces the content by that of the text, which may be any one JSON value. After an error the root is null.
    /// Logs nothing; json::toErrorString words the result.
    rapidjson::ParseResult parse(std::string_view text);

    /// Like parse. True when the text is an object or an array.
    bool fromJson(std::string_view text);

    /// The compact text.
    std::string toJson() const;

    /// Appends a member to the root object; see json::Writer.
    template <typename T>
    JsonDocument& add(std::string_view name, T&& value)
    {
        getWriter().add(name, std::forward<T>(value));
        return *this;
    }

    json::Writer getWriter() { return {*this, GetAllocator()}; }

    JsonValue& getRoot() { return *this; }
    const JsonValue& getRoot() const { return *this; }

    /// A view of the root, or an empty one when the root is of another kind.
    ConstJsonObject getConstObject() const;
    ConstJsonArray getConstArray() const;

    /// rapidjson's own parsing loses digits and overflows the stack on deep nesting. Use parse or fromJson.
    void Parse(...) = delete;
    void HasParseError() = delete;
};

} // namespace bv
