#include "BVGui/Views/VisualisationCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

VisualisationCfg::VisualisationCfg(std::string visualisationType, bool setAsActiveView,
                                   std::list<UID> visualisingEntities, bool overrideViewerContent,
                                   bool supressViewHandling)
    : m_setAsActiveView(setAsActiveView), m_visualisingEntities(std::move(visualisingEntities)),
      m_overrideViewerContent(overrideViewerContent), m_supressViewHandling(supressViewHandling),
      m_visualisationType(std::move(visualisationType))
{}

void VisualisationCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    std::optional<std::list<std::string>> flagTexts;
    if (m_customViewFlags)
        flagTexts = WidgetViewBase::toStringList(*m_customViewFlags);

    json::Writer(object, allocator)
        .add("SetAsActiveView", m_setAsActiveView)
        .add("OverWriteContent", m_overrideViewerContent)
        .add("LoadNextChunkOnly", m_loadNextChunkOnly)
        .add("NextChunkStartIndex", m_nextChunkStartIndex)
        .add("VisualisingEntities", m_visualisingEntities)
        .add("SupressViewHandling", m_supressViewHandling)
        .add("VisualisationType", m_visualisationType)
        .add("IsAppend", m_isAppend)
        .add("CustomViewFlags", flagTexts);
}

void VisualisationCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("SetAsActiveView", m_setAsActiveView)
        .read("OverWriteContent", m_overrideViewerContent)
        .read("LoadNextChunkOnly", m_loadNextChunkOnly)
        .read("NextChunkStartIndex", m_nextChunkStartIndex)
        .read("VisualisingEntities", m_visualisingEntities)
        .read("SupressViewHandling", m_supressViewHandling)
        .read("VisualisationType", m_visualisationType)
        .read("IsAppend", m_isAppend);

    m_customViewFlags.reset();
    if (json::exists(object, "CustomViewFlags") && !json::isNull(object, "CustomViewFlags"))
        m_customViewFlags = WidgetViewBase::stringListToViewFlags(json::getStringList(object, "CustomViewFlags"));
}

} // namespace bv
