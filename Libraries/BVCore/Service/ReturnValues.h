#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/Serializable.h"

#include <map>
#include <string>

namespace bv {

/// The named JSON values of a reply.
class BV_CORE_EXPORT ReturnValues : public Serializable {
public:
    ReturnValues() = default;
    ReturnValues(const ReturnValues&) = default;
    ReturnValues& operator=(const ReturnValues&) = default;

    /// The source is left empty.
    ReturnValues(ReturnValues&& other) noexcept;
    ReturnValues& operator=(ReturnValues&& other) noexcept;

    /// Appends anything that json::makeValue takes. A temporary JSON value must live in getAllocator().
    template <typename T>
    requires(!std::is_convertible_v<T, const JsonValue*>) void addData(std::string_view name, T&& value)
    {
        m_document.add(name, std::forward<T>(value));
    }

    /// Refers to a value that lives elsewhere, and that must outlive every writing of these values. Such values are
    /// written after the others, ordered by name.
    void addData(std::string_view name, const JsonValue* value);

    /// The object of the values that were added by value or read.
    JsonDocument& getValues() { return m_document; }
    const JsonDocument& getValues() const { return m_document; }
    JsonAllocator& getAllocator() { return m_document.GetAllocator(); }

    /// Counts only the values that are referred to.
    std::size_t getNumberOfEntries() const { return m_references.size(); }

    /// Compares the values that are held by content, and those that are referred to by address.
    bool operator==(const ReturnValues& other) const;

    /// Writes and reads the one member "ReturnValues", which peers may leave out.
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    std::map<std::string, const JsonValue*> m_references;
    JsonDocument m_document;
};

} // namespace bv
