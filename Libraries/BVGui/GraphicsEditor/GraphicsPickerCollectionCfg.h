#pragma once

#include "BVGui/GraphicsEditor/GraphicsPickerItemInfo.h"

#include <list>

namespace bv {

/// A folder of the picker. Adding keeps the names of its folders, and those of its entries, unique.
class BV_GUI_EXPORT GraphicsPickerCollectionCfg : public Serializable {
public:
    GraphicsPickerCollectionCfg() = default;
    GraphicsPickerCollectionCfg(std::string name, std::string title)
        : m_name(std::move(name)), m_title(std::move(title))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    const std::list<GraphicsPickerCollectionCfg>& getChildCollections() const { return m_collections; }

    /// Merges into the child of the same name, if there is one. Returns the child that has the content now.
    GraphicsPickerCollectionCfg& addChildCollection(GraphicsPickerCollectionCfg child);
    GraphicsPickerCollectionCfg& addChildCollection(const std::string& name, const std::string& title)
    {
        return addChildCollection(GraphicsPickerCollectionCfg(name, title));
    }
    GraphicsPickerCollectionCfg& addChildCollection(const std::string& name) { return addChildCollection(name, name); }

    const std::list<GraphicsPickerItemInfo>& getItems() const { return m_items; }

    /// An entry of the same name stays as it is, with a warning, and is returned.
    GraphicsPickerItemInfo& addItem(GraphicsPickerItemInfo item);
    GraphicsPickerItemInfo& addItem(const std::string& name, const std::string& title, const std::string& previewIcon)
    {
        return addItem(GraphicsPickerItemInfo(name, title, previewIcon));
    }

    /// Takes over what this collection lacks, at every depth.
    void mergeWith(GraphicsPickerCollectionCfg other);

    /// Keeps the name and the title.
    void clear();

    /// Whether there is no entry at any depth.
    bool isEmpty() const;

private:
    friend struct json::FieldTable<GraphicsPickerCollectionCfg>;

    std::string m_name;
    std::string m_title;
    std::list<GraphicsPickerCollectionCfg> m_collections;
    std::list<GraphicsPickerItemInfo> m_items;
};

} // namespace bv
