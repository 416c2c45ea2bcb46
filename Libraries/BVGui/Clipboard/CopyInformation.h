#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVGui/Clipboard/CopyEntityInformation.h"
#include "BVGui/Views/WidgetViewBase.h"

#include <list>

namespace bv {

/// What travels through the clipboard when entities are copied between views and projects.
class BV_GUI_EXPORT CopyInformation : public Serializable {
public:
    static constexpr const char* getCopyVersionJsonKey() { return "CopyVersion"; }

    /// Never fails: a text that is not copy information becomes the raw data.
    static CopyInformation fromRawString(const std::string& text);

    CopyInformation() = default;
    explicit CopyInformation(const ConstJsonObject& object) { CopyInformation::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// False, changing and logging nothing, when the object does not have the shape of copy information.
    bool tryToSetFromJson(const ConstJsonObject& object);

    int getCopyVersion() const { return 1; }

    const std::string& getRawData() const { return m_rawData; }
    void setRawData(std::string data) { m_rawData = std::move(data); }

    const std::string& getOriginProjectName() const { return m_originProject; }
    void setOriginProjectName(std::string name) { m_originProject = std::move(name); }
    const WidgetViewBase& getOriginViewInfo() const { return m_originView; }
    void setOriginViewInfo(const WidgetViewBase& view) { m_originView = view; }

    const std::string& getDestinationProjectName() const { return m_destinationProject; }
    void setDestinationProjectName(std::string name) { m_destinationProject = std::move(name); }
    const WidgetViewBase& getDestinationViewInfo() const { return m_destinationView; }
    void setDestinationViewInfo(const WidgetViewBase& view) { m_destinationView = view; }

    /// Where to paste in a graphics editor.
    const Point2DD& getDestinationScenePos() const { return m_scenePos; }
    bool getDestinationScenePosSet() const { return m_isScenePosSet; }
    void setDestinationScenePos(const Point2DD& position);

    std::list<CopyEntityInformation>& getEntities() { return m_entities; }
    const std::list<CopyEntityInformation>& getEntities() const { return m_entities; }
    void setEntities(std::list<CopyEntityInformation> entities) { m_entities = std::move(entities); }
    void addEntity(CopyEntityInformation entity) { m_entities.push_back(std::move(entity)); }
    void addEntity(UID uid, std::string name, std::string rawData)
    {
        addEntity({uid, std::move(name), std::move(rawData)});
    }
    void clearEntities() { m_entities.clear(); }

private:
    friend struct json::FieldTable<CopyInformation>;

    std::string m_rawData;
    std::string m_originProject;
    std::string m_destinationProject;
    WidgetViewBase m_originView{WidgetViewBase::ViewType::Custom};
    WidgetViewBase m_destinationView{WidgetViewBase::ViewType::Custom};
    Point2DD m_scenePos;
    bool m_isScenePosSet = false;
    std::list<CopyEntityInformation> m_entities;
};

} // namespace bv
