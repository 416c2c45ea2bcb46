/*
 * Carries a request to visualise entities to and from JSON. The constructor fills the main
 * settings, and one field table drives both writing and reading, so the two directions share their
 * keys. Custom view flags are optional and travel as a list of texts, which needs a converter of
 * its own.
 */
#include "BVGui/Views/VisualisationCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

// The chunk, append and custom flag members are not parameters and keep their defaults until set
// otherwise.
VisualisationCfg::VisualisationCfg(std::string visualisationType, bool setAsActiveView,
                                   std::list<UID> visualisingEntities, bool overrideViewerContent,
                                   bool supressViewHandling)
    : m_setAsActiveView(setAsActiveView), m_visualisingEntities(std::move(visualisingEntities)),
      m_overrideViewerContent(overrideViewerContent), m_supressViewHandling(supressViewHandling),
      m_visualisationType(std::move(visualisationType))
{}

// The keys are the JSON format and need not match the members, as "OverWriteContent" shows. A
// member can be renamed freely, but a changed key no longer matches JSON written before.
template <>
struct json::FieldTable<VisualisationCfg> {
    static constexpr std::tuple fields{Field{"SetAsActiveView", &VisualisationCfg::m_setAsActiveView},
                                       Field{"OverWriteContent", &VisualisationCfg::m_overrideViewerContent},
                                       Field{"LoadNextChunkOnly", &VisualisationCfg::m_loadNextChunkOnly},
                                       Field{"NextChunkStartIndex", &VisualisationCfg::m_nextChunkStartIndex},
                                       Field{"VisualisingEntities", &VisualisationCfg::m_visualisingEntities},
                                       Field{"SupressViewHandling", &VisualisationCfg::m_supressViewHandling},
                                       Field{"VisualisationType", &VisualisationCfg::m_visualisationType},
                                       Field{"IsAppend", &VisualisationCfg::m_isAppend},
                                       // Null where the view keeps its own flags.
                                       CustomField{"CustomViewFlags", &VisualisationCfg::m_customViewFlags,
                                                   [](Writer& writer, const char* key, const auto& flags) {
                                                       // Stays empty without flags, which keeps "no custom
                                                       // flags" apart from a list that has no entries.
                                                       std::optional<std::list<std::string>> texts;
                                                       if (flags)
                                                           texts = WidgetViewBase::toStringList(*flags);
                                                       writer.add(key, texts);
                                                   },
                                                   [](const ConstJsonObject& object, const char* key, auto& flags) {
                                                       // Clears first, so that an object read a second time
                                                       // does not keep old flags when the key is missing or
                                                       // null.
                                                       flags.reset();
                                                       // The existence check comes first, so the null check
                                                       // runs just for a key that is there. An empty list
                                                       // passes both and is converted like any other.
                                                       if (exists(object, key) && !isNull(object, key))
                                                           flags = WidgetViewBase::stringListToViewFlags(
                                                               getStringList(object, key));
                                                   }}};
};

void VisualisationCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void VisualisationCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
