#pragma once

#include "BVCore/Types/BasicEntityInformation.h"
#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <string>
#include <string_view>

namespace bv {

/// A dockable view that the client is asked to open. The entity name is the view's name.
class BV_GUI_EXPORT WidgetViewBase : public BasicEntityInformation {
public:
    /// Every number from `Custom` upwards is a custom view, and reads back from JSON as `Custom`.
    enum class ViewType : int32_t {
        View3D,
        View1D,
        Text,
        Table,
        Version,
        Graphics,
        GraphicsPicker,
        Properties,
        Navigation,
        PDF,
        Custom = 1000,
    };

    enum ViewFlag : uint64_t {
        NoViewFlags = 0,
        ViewIsCloseable = 0x01,
        ViewDefaultCloseHandling = 0x02,
        ViewIsPinnable = 0x04,
        ViewIsCentral = 0x08,
        ViewIsSide = 0x10,
        ViewIsTool = 0x20,
        NameAsTitle = 0x40,
        ViewCloseOnEmptySelection = 0x80,
    };
    using ViewFlags = Flags<ViewFlag>;
    friend BV_FLAG_OPERATORS(ViewFlag)

    enum class ViewDockLocation : int32_t { Default, Left, Top, Right, Bottom };

    /// The flags of a view that shows an entity for as long as it is selected.
    static constexpr ViewFlags entityViewFlags{ViewIsCloseable, ViewIsPinnable, ViewIsCentral, NameAsTitle,
                                               ViewCloseOnEmptySelection};

    static std::string toString(ViewType type);
    static ViewType stringToViewType(std::string_view text);
    static std::string toString(ViewFlag flag);
    static ViewFlag stringToViewFlag(std::string_view text);
    static std::list<std::string> toStringList(ViewFlags flags);
    static ViewFlags stringListToViewFlags(const std::list<std::string>& texts);
    static std::string toString(ViewDockLocation location);
    static ViewDockLocation stringToDockLocation(std::string_view text);

    explicit WidgetViewBase(ViewType type, ViewFlags flags = {}) : m_viewFlags(flags), m_viewType(type) {}

    /// A named view has the entity ID and version 0.
    WidgetViewBase(const std::string& name, std::string title, ViewType type, ViewFlags flags = {});
    WidgetViewBase(const std::string& name, std::string title, ViewDockLocation location, ViewType type,
                   ViewFlags flags = {});

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool operator==(const WidgetViewBase& other) const;

    /// Also renames the view.
    void setEntityInformation(const BasicEntityInformation& entity) { BasicEntityInformation::operator=(entity); }

    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    ViewType getViewType() const { return m_viewType; }
    void setViewType(ViewType viewType) { m_viewType = viewType; }
    ViewFlags getViewFlags() const { return m_viewFlags; }
    void setViewFlags(ViewFlags viewFlags) { m_viewFlags = viewFlags; }
    void setViewFlag(ViewFlag flag, bool on = true) { m_viewFlags.set(flag, on); }
    ViewDockLocation getDockLocation() const { return m_dockLocation; }
    void setDockLocation(ViewDockLocation dockLocation) { m_dockLocation = dockLocation; }

private:
    friend struct json::FieldTable<WidgetViewBase>;

    std::string m_title;
    ViewFlags m_viewFlags;
    ViewType m_viewType;
    ViewDockLocation m_dockLocation = ViewDockLocation::Default;
};

} // namespace bv
