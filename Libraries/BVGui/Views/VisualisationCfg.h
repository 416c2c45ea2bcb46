#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Views/WidgetViewBase.h"

#include <optional>

namespace bv {

/// A request to see an entity in some way. It comes back with the answer and tells the client how to place the view.
class BV_GUI_EXPORT VisualisationCfg : public Serializable {
public:
    VisualisationCfg() = default;
    VisualisationCfg(std::string visualisationType, bool setAsActiveView, std::list<UID> visualisingEntities,
                     bool overrideViewerContent, bool supressViewHandling);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The name of the action that sets the view up, such as "UI.Table.Setup".
    const std::string& getVisualisationType() const { return m_visualisationType; }
    void setVisualisationType(std::string type) { m_visualisationType = std::move(type); }

    bool getSetAsActiveView() const { return m_setAsActiveView; }
    void setAsActiveView(bool active) { m_setAsActiveView = active; }

    /// The entities that the view shows, by which an open view is found.
    const std::list<UID>& getVisualisingEntities() const { return m_visualisingEntities; }
    void setVisualisingEntities(std::list<UID> entities) { m_visualisingEntities = std::move(entities); }
    void addVisualisingEntity(UID entity) { m_visualisingEntities.push_back(entity); }

    /// Whether the answer carries content that replaces that of an open view.
    bool getOverrideViewerContent() const { return m_overrideViewerContent; }
    void setOverrideViewerContent(bool content) { m_overrideViewerContent = content; }

    bool getLoadNextChunkOnly() const { return m_loadNextChunkOnly; }
    void setLoadNextChunkOnly(bool only) { m_loadNextChunkOnly = only; }
    bool getIsAppend() const { return m_isAppend; }
    void setIsAppend(bool isAppend) { m_isAppend = isAppend; }
    uint64_t getNextChunkStartIndex() const { return m_nextChunkStartIndex; }
    void setNextChunkStartIndex(uint64_t index) { m_nextChunkStartIndex = index; }
    bool getSupressViewHandling() const { return m_supressViewHandling; }
    void setSupressViewHandling(bool handling) { m_supressViewHandling = handling; }

    const std::optional<WidgetViewBase::ViewFlags>& getCustomViewFlags() const { return m_customViewFlags; }
    void setCustomViewFlags(WidgetViewBase::ViewFlags flags) { m_customViewFlags = flags; }

private:
    friend struct json::FieldTable<VisualisationCfg>;

    bool m_setAsActiveView = true;
    std::list<UID> m_visualisingEntities;
    bool m_overrideViewerContent = true;
    bool m_loadNextChunkOnly = false;
    bool m_isAppend = false;
    uint64_t m_nextChunkStartIndex = 0;
    bool m_supressViewHandling = false;
    std::string m_visualisationType;
    std::optional<WidgetViewBase::ViewFlags> m_customViewFlags;
};

} // namespace bv
