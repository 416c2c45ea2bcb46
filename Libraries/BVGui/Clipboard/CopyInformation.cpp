#include "BVGui/Clipboard/CopyInformation.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

namespace {

constexpr const char* rawKey = "Raw";
constexpr const char* originProjectKey = "OriginProject";
constexpr const char* destinationProjectKey = "DestinationProject";
constexpr const char* originViewKey = "OriginView";
constexpr const char* destinationViewKey = "DestinationView";
constexpr const char* entitiesKey = "Entities";

// The spelling of these two is part of the clipboard format.
constexpr const char* scenePosKey = "DestionationScenePos";
constexpr const char* scenePosSetKey = "DestionationScenePosSet";

} // namespace

CopyInformation CopyInformation::fromRawString(const std::string& text)
{
    CopyInformation information;
    JsonDocument document;
    if (!document.fromJson(text) || !information.tryToSetFromJson(document.getConstObject()))
        information.setRawData(text);
    return information;
}

template <>
struct json::FieldTable<CopyInformation> {
    static constexpr std::tuple fields{
        WrittenValue{CopyInformation::getCopyVersionJsonKey(), &CopyInformation::getCopyVersion},
        Field{rawKey, &CopyInformation::m_rawData},
        Field{originProjectKey, &CopyInformation::m_originProject},
        FieldIfPresentOr{destinationProjectKey, &CopyInformation::m_destinationProject, ""},
        Field{originViewKey, &CopyInformation::m_originView},
        Field{destinationViewKey, &CopyInformation::m_destinationView},
        Field{scenePosKey, &CopyInformation::m_scenePos},
        Field{scenePosSetKey, &CopyInformation::m_isScenePosSet},
        Field{entitiesKey, &CopyInformation::m_entities}};
    // Whether the position is set is read before the position.
    static constexpr std::array readOrder{0, 1, 2, 3, 4, 5, 7, 6, 8};
};

void CopyInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void CopyInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool CopyInformation::tryToSetFromJson(const ConstJsonObject& object)
{
    const bool hasShape = json::isString(object, rawKey) && json::isString(object, originProjectKey) &&
                          json::isObject(object, originViewKey) && json::isObject(object, destinationViewKey) &&
                          json::isBool(object, scenePosSetKey) && json::isObject(object, scenePosKey) &&
                          json::isArray(object, entitiesKey);
    if (hasShape)
        setFromJsonObject(object);
    return hasShape;
}

void CopyInformation::setDestinationScenePos(const Point2DD& position)
{
    m_scenePos = position;
    m_isScenePosSet = true;
}

} // namespace bv
