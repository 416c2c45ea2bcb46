#include "BVGui/Clipboard/CopyInformation.h"

#include "BVCore/Json/Json.h"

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

void CopyInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(getCopyVersionJsonKey(), getCopyVersion())
        .add(rawKey, m_rawData)
        .add(originProjectKey, m_originProject)
        .add(destinationProjectKey, m_destinationProject)
        .add(originViewKey, m_originView)
        .add(destinationViewKey, m_destinationView)
        .add(scenePosKey, m_scenePos)
        .add(scenePosSetKey, m_isScenePosSet)
        .add(entitiesKey, m_entities);
}

void CopyInformation::setFromJsonObject(const ConstJsonObject& object)
{
    m_destinationProject.clear();
    json::Reader(object)
        .read(rawKey, m_rawData)
        .read(originProjectKey, m_originProject)
        .readIfPresent(destinationProjectKey, m_destinationProject)
        .read(originViewKey, m_originView)
        .read(destinationViewKey, m_destinationView)
        .read(scenePosSetKey, m_isScenePosSet)
        .read(scenePosKey, m_scenePos)
        .read(entitiesKey, m_entities);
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
