#pragma once

#include "BVCore/Types/BasicEntityInformation.h"
#include "BVGui/Views/WidgetViewBase.h"

#include <functional>
#include <map>
#include <memory>

namespace bv {

/// What a context menu was asked for: an entity, and the kind of view that shows it.
class BV_GUI_EXPORT MenuRequestData : public BasicEntityInformation {
public:
    using ViewType = WidgetViewBase::ViewType;

    /// Makes the kind T known to `fromJson`. Meant to be a static object.
    template <typename T>
    struct Registrar {
        explicit Registrar(const std::string& className)
        {
            registerClass(className, [] { return std::make_unique<T>(); });
        }
    };

    /// The kind that "ClassName" names, read from the object. Null, with an error in the log, when there is none.
    static std::unique_ptr<MenuRequestData> fromJson(const ConstJsonObject& object);
    static std::unique_ptr<MenuRequestData> fromJson(const std::string& text);

    explicit MenuRequestData(ViewType viewType = ViewType::Custom) : m_viewType(viewType) {}
    MenuRequestData(BasicEntityInformation entity, ViewType viewType)
        : BasicEntityInformation(std::move(entity)), m_viewType(viewType)
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    virtual std::string getClassName() const = 0;

    ViewType getViewType() const { return m_viewType; }
    void setViewType(ViewType viewType) { m_viewType = viewType; }

protected:
    using Creator = std::function<std::unique_ptr<MenuRequestData>()>;

    static void registerClass(const std::string& className, Creator creator);
    static std::map<std::string, Creator>& getRegisteredClasses();

private:
    friend struct json::FieldTable<MenuRequestData>;

    ViewType m_viewType;
};

} // namespace bv
