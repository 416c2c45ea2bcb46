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

void UserLibraryElement::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    LibraryElement::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Owner", m_owner).add("OwnerID", m_ownerID);
}

void UserLibraryElement::setFromJsonObject(const ConstJsonObject& object)
{
    LibraryElement::setFromJsonObject(object);
    m_owner.clear();
    m_ownerID.clear();
    json::Reader(object).readIfPresent("Owner", m_owner).readIfPresent("OwnerID", m_ownerID);
}

} // namespace bv
