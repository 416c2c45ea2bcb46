#pragma once

#include "BVModelEntities/Library/LibraryElement.h"

namespace bv {

/// An element that a user has added to the shelf. `isSameElement` does not look at the owner. The owner is shown by
/// the account's name, and known by its ID, which stays the account's when it is renamed and is never another's.
class BV_MODEL_ENTITIES_EXPORT UserLibraryElement : public LibraryElement {
public:
    /// A default element when the text is no JSON object.
    static UserLibraryElement fromJson(const std::string& text);

    const std::string& getOwner() const { return m_owner; }
    void setOwner(std::string value) { m_owner = std::move(value); }
    const std::string& getOwnerID() const { return m_ownerID; }
    void setOwnerID(std::string value) { m_ownerID = std::move(value); }

    bool operator==(const UserLibraryElement&) const = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<UserLibraryElement>;

    std::string m_owner;
    std::string m_ownerID;
};

} // namespace bv
