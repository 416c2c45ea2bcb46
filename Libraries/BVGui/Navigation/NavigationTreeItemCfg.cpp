/*
 * Builds, copies, merges, filters and serialises trees of items. Each item owns its children in a
 * list, and each child points back at its owner, so whatever replaces the list or moves the owner
 * has to call linkChildren() afterwards. merge() works downwards through two functions that call
 * each other: fold() gathers items of equal text in one list, and mergeNamesakes() folds the
 * children of such a group. itemPath() follows the parent pointers the other way, up to the root.
 */
#include "BVGui/Navigation/NavigationTreeItemCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"

#include <unordered_map>

namespace bv {

NavigationTreeItemCfg::NavigationTreeItemCfg(std::string text, const std::string& iconPath, ItemFlags flags)
    : NavigationTreeItemCfg(std::move(text), iconPath, Items(), flags)
{}

NavigationTreeItemCfg::NavigationTreeItemCfg(std::string text, const std::string& iconPath, Items children,
                                             ItemFlags flags)
    : m_text(std::move(text)), m_icon(iconPath, iconPath), m_children(std::move(children)), m_flags(flags)
{
    // The children come from outside and do not know this item yet.
    linkChildren();
}

NavigationTreeItemCfg::NavigationTreeItemCfg(const NavigationTreeItemCfg& other)
    : Serializable(other), m_text(other.m_text), m_icon(other.m_icon), m_children(other.m_children),
      m_flags(other.m_flags)
{
    // The children were copied by this same constructor, which leaves their parent null.
    linkChildren();
}

NavigationTreeItemCfg::NavigationTreeItemCfg(NavigationTreeItemCfg&& other) noexcept
    : m_text(std::move(other.m_text)), m_icon(std::move(other.m_icon)), m_children(std::move(other.m_children)),
      m_flags(other.m_flags)
{
    // The list hands over its nodes, whose parent pointers still name the item moved from.
    linkChildren();
}

// The argument is taken by value and is thus a separate item before the old children are
// destroyed. An item can therefore be assigned from one of its own children.
NavigationTreeItemCfg& NavigationTreeItemCfg::operator=(NavigationTreeItemCfg other) noexcept
{
    m_text = std::move(other.m_text);
    m_icon = std::move(other.m_icon);
    m_flags = other.m_flags;
    setChildItems(std::move(other.m_children));
    return *this;
}

template <>
struct json::FieldTable<NavigationTreeItemCfg> {
    using Item = NavigationTreeItemCfg;
    // The flags are stored as a number, so the values of ItemFlag are part of the format. The
    // parent is not stored.
    static constexpr std::tuple fields{
        Field{"Text", &Item::m_text}, Field{"Icon", &Item::m_icon}, Field{"Childs", &Item::m_children},
        ConvertedField{"Flags", &Item::m_flags, [](Item::ItemFlags flags) { return uint64_t(flags.toUnderlying()); },
                       [](uint64_t bits) { return Item::ItemFlags(bits); }}};
};

void NavigationTreeItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void NavigationTreeItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
    // The table fills m_children directly and knows nothing of parents.
    linkChildren();
}

void NavigationTreeItemCfg::merge(const NavigationTreeItemCfg& other)
{
    // Without sources the call still folds the children this item already has, so a differing text
    // does not mean that nothing changes.
    mergeNamesakes(other.m_text == m_text ? Sources{&other} : Sources());
}

// All namesakes of an item are gathered and merged in one go. Merging them one by one would index its children anew
// each time, which is quadratic for the usual input of one root-to-leaf chain per entity.
void NavigationTreeItemCfg::fold(Items& items, const Sources& additions)
{
    // Maps each text to the items that follow the first one of that text. Roots A(x), B, A(y) give
    // A one later namesake and B none; the second A leaves the list and its y is merged into the
    // first, which results in A(x, y), B. The keys are views into the items' texts, so those must
    // not change or go away before the end.
    std::unordered_map<std::string_view, Sources> laterNamesakes;
    Items duplicates;
    for (auto next = items.begin(); next != items.end();) {
        // The iterator moves on first, because splicing takes the current node into the other
        // list.
        const auto item = next++;
        if (const auto [entry, isFirst] = laterNamesakes.try_emplace(item->m_text); !isFirst) {
            entry->second.push_back(&*item);
            // Splicing moves the node without copying it, so the pointer just stored and the views
            // into its text stay valid. The list keeps the duplicates alive until their children
            // have been merged.
            duplicates.splice(duplicates.end(), items, item);
        }
    }

    for (const NavigationTreeItemCfg* addition : additions) {
        // Additions belong to another tree and are copied. A further addition of the same text is
        // then merged into that copy.
        if (const auto [entry, isFirst] = laterNamesakes.try_emplace(addition->m_text); isFirst)
            items.push_back(*addition);
        else
            entry->second.push_back(addition);
    }

    for (NavigationTreeItemCfg& item : items) {
        // The loops above entered the text of each item left in the list, so at() finds it. Items
        // without namesakes are not descended into.
        if (const Sources& namesakes = laterNamesakes.at(item.m_text); !namesakes.empty())
            item.mergeNamesakes(namesakes);
    }
}

void NavigationTreeItemCfg::mergeNamesakes(const Sources& namesakes)
{
    Sources children;
    for (const NavigationTreeItemCfg* namesake : namesakes) {
        // merge() may be given the item itself; then only its own children are folded.
        if (namesake == this)
            continue;
        if (namesake->m_icon != m_icon)
            BV_LOG_AS("bv::NavigationTreeItemCfg::merge", WARNING_LOG, "Icon path differs on merge. Ignoring");
        for (const NavigationTreeItemCfg& child : namesake->m_children)
            children.push_back(&child);
    }
    fold(m_children, children);
    // Children copied in by fold() have no parent yet.
    linkChildren();
}

bool NavigationTreeItemCfg::filter(ItemFlags flags)
{
    // Children are filtered before this item is judged, since it may stay for their sake alone.
    // erase() returns the next child, which keeps the loop going.
    for (auto child = m_children.begin(); child != m_children.end();)
        child = child->filter(flags) ? std::next(child) : m_children.erase(child);
    // An item without the flags stays as long as one child is left. The item on which the caller
    // started is not removed, only reported on.
    return m_flags.hasAny(flags) || !m_children.empty();
}

std::string NavigationTreeItemCfg::itemPath(char delimiter, const std::string& suffix) const
{
    // The path is built from the end: for B below A with the suffix "!", B passes "/B!" up and A,
    // having no parent, returns "A/B!".
    return m_parent ? m_parent->itemPath(delimiter, delimiter + m_text + suffix) : m_text + suffix;
}

void NavigationTreeItemCfg::setChildItems(Items children)
{
    m_children = std::move(children);
    linkChildren();
}

void NavigationTreeItemCfg::addChildItem(NavigationTreeItemCfg child)
{
    // The parent is set on the stored item, since moving the argument into the list does not carry
    // one over.
    m_children.emplace_back(std::move(child)).m_parent = this;
}

void NavigationTreeItemCfg::linkChildren()
{
    // One level is enough, as the children have already linked their own.
    for (NavigationTreeItemCfg& child : m_children)
        child.m_parent = this;
}

} // namespace bv
