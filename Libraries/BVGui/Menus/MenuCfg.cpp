#include "BVGui/Menus/MenuCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Menus/MenuEntryCfgFactory.h"
#include "BVGui/Menus/MenuSeparatorCfg.h"

#include <algorithm>

namespace bv {

MenuCfg::MenuCfg(const MenuCfg& other) : MenuClickableEntryCfg(other)
{
    for (const auto& entry : other.m_entries)
        add(entry->createCopy());
}

template <>
struct json::FieldTable<MenuCfg> {
    // Entries of no known kind are left out.
    static constexpr auto writeEntries = [](Writer& writer, const char* key, const MenuCfg::Entries& entries) {
        writer.add(key, entries);
    };
    static constexpr auto readEntries = [](const ConstJsonObject& object, const char* key, MenuCfg::Entries& entries) {
        entries.clear();
        for (const ConstJsonObject& child : getObjectList(object, key)) {
            if (std::unique_ptr<MenuEntryCfg> entry = MenuEntryCfgFactory::create(child))
                entries.push_back(std::move(entry));
        }
    };
    static constexpr std::tuple fields{BaseFields<MenuClickableEntryCfg>{},
                                       CustomField{"Childs", &MenuCfg::m_entries, writeEntries, readEntries}};
};

void MenuCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MenuCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool MenuCfg::isEqual(const MenuEntryCfg* other) const
{
    const auto* menu = dynamic_cast<const MenuCfg*>(other);
    return menu && MenuClickableEntryCfg::isEqual(other) &&
           std::ranges::all_of(m_entries, [menu](const auto& entry) { return menu->contains(*entry); });
}

MenuButtonCfg* MenuCfg::addButton(std::string name, std::string text, std::string iconPath,
                                  MenuButtonCfg::ButtonAction action)
{
    add(std::make_unique<MenuButtonCfg>(std::move(name), std::move(text), std::move(iconPath), action));
    return static_cast<MenuButtonCfg*>(m_entries.back().get());
}

MenuCfg* MenuCfg::addMenu(std::string name, std::string text, std::string iconPath)
{
    add(std::make_unique<MenuCfg>(std::move(name), std::move(text), std::move(iconPath)));
    return static_cast<MenuCfg*>(m_entries.back().get());
}

void MenuCfg::addSeparator()
{
    add(std::make_unique<MenuSeparatorCfg>());
}

std::list<MenuEntryCfg*> MenuCfg::getAllEntries() const
{
    std::list<MenuEntryCfg*> all;
    for (const auto& entry : m_entries) {
        all.push_back(entry.get());
        if (const auto* menu = dynamic_cast<const MenuCfg*>(entry.get()))
            all.splice(all.end(), menu->getAllEntries());
    }
    return all;
}

MenuButtonCfg* MenuCfg::findMenuButton(std::string_view name) const
{
    for (MenuEntryCfg* entry : getAllEntries()) {
        if (auto* button = dynamic_cast<MenuButtonCfg*>(entry); button && button->getName() == name)
            return button;
    }
    return nullptr;
}

bool MenuCfg::isEmpty() const
{
    return std::ranges::none_of(getAllEntries(),
                                [](MenuEntryCfg* entry) { return dynamic_cast<MenuButtonCfg*>(entry) != nullptr; });
}

MenuCfg MenuCfg::intersect(const MenuCfg& other) const
{
    MenuCfg common(*this);
    common.m_entries.remove_if([&other](const auto& entry) { return !other.contains(*entry); });
    return common;
}

bool MenuCfg::contains(const MenuEntryCfg& entry) const
{
    return std::ranges::any_of(m_entries, [&entry](const auto& own) { return entry.isEqual(own.get()); });
}

} // namespace bv
