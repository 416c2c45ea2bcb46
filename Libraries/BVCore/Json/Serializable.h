#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"

#include <string>

namespace bv {

/// Something that writes itself into a JSON object and reads itself back. json::Writer and json::Reader make both
/// a line per member.
class BV_CORE_EXPORT Serializable {
public:
    Serializable() = default;
    Serializable(const Serializable&) = default;
    Serializable(Serializable&&) = default;
    Serializable& operator=(const Serializable&) = default;
    Serializable& operator=(Serializable&&) = default;
    virtual ~Serializable();

    /// Appends the members to the object. The allocator is that of the object's document.
    virtual void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const = 0;
    virtual void setFromJsonObject(const ConstJsonObject& object) = 0;

    /// The compact text of a new object that addToJsonObject has filled.
    virtual std::string toJson() const;
};

} // namespace bv
