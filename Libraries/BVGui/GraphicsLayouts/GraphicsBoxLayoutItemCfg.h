#pragma once

#include "BVGui/GraphicsLayouts/GraphicsLayoutItemCfg.h"
#include "BVGui/Types/Orientation.h"

namespace bv {

/// Lines its children up in a row or a column. Spare room is shared out by their stretch factors.
class BV_GUI_EXPORT GraphicsBoxLayoutItemCfg : public GraphicsLayoutItemCfg {
public:
    struct Entry {
        ClonePtr<GraphicsItemCfg> item; ///< Empty for a spacer.
        int stretch = 0;
    };

    explicit GraphicsBoxLayoutItemCfg(Orientation orientation = Orientation::Horizontal) : m_orientation(orientation) {}

    static std::string className() { return "GraphicsBoxLayoutItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsBoxLayoutItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws std::runtime_error when the orientation is missing or unknown.
    void setFromJsonObject(const ConstJsonObject& object) override;

    Orientation getOrientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }

    const std::list<Entry>& getItems() const { return m_items; }
    void addChildItem(std::unique_ptr<GraphicsItemCfg> item) override { addChildItem(std::move(item), 0); }
    void addChildItem(std::unique_ptr<GraphicsItemCfg> item, int stretch)
    {
        m_items.push_back({std::move(item), stretch});
    }

    /// Appends a spacer.
    void addStrech(int stretch = 1) { addChildItem(nullptr, stretch); }

private:
    friend struct json::FieldTable<GraphicsBoxLayoutItemCfg>;

    Orientation m_orientation;
    std::list<Entry> m_items;
};

/// A row. It is copied and stored as a plain box.
class BV_GUI_EXPORT GraphicsHBoxLayoutItemCfg : public GraphicsBoxLayoutItemCfg {
public:
    GraphicsHBoxLayoutItemCfg() : GraphicsBoxLayoutItemCfg(Orientation::Horizontal) {}
};

/// A column. It is copied and stored as a plain box.
class BV_GUI_EXPORT GraphicsVBoxLayoutItemCfg : public GraphicsBoxLayoutItemCfg {
public:
    GraphicsVBoxLayoutItemCfg() : GraphicsBoxLayoutItemCfg(Orientation::Vertical) {}
};

} // namespace bv
