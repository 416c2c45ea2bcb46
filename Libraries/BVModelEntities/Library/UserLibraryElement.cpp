/*
 * Adds the owner's name and ID to the JSON form of a shelf element. The field table lists the base
 * fields first, so one pass handles the whole element.
 */
#include "BVModelEntities/Library/UserLibraryElement.h"

#include "BVCore/Json/Json.h"

namespace bv {

UserLibraryElement UserLibraryElement::fromJson(const std::string& text)
{
    JsonDocument document;
    document.fromJson(text);
    UserLibraryElement element;
    element.setFromJsonObject(document.getConstObject());
    return element;
}

template <>
struct json::FieldTable<UserLibraryElement> {
    static constexpr std::tuple fields{BaseFields<LibraryElement>{},
                                       FieldIfPresent{"Owner", &UserLibraryElement::m_owner},
                                       FieldIfPresent{"OwnerID", &UserLibraryElement::m_ownerID}};
};

void UserLibraryElement::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void UserLibraryElement::setFromJsonObject(const ConstJsonObject& object)
{
    // An element without an owner has none, whatever was read before.
    m_owner.clear();
    // An optional field leaves its member alone when the key is absent, so without clearing, a
    // reused object would keep the former owner's ID.
    m_ownerID.clear();
    json::readFields(object, *this);
}

} // namespace bv
