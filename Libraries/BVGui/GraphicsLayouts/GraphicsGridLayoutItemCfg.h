#pragma once

#include "BVGui/GraphicsLayouts/GraphicsLayoutItemCfg.h"

#include <vector>

namespace bv {

/// Places its children in the cells of a fixed number of rows and columns. What does not fit is logged and dropped.
class BV_GUI_EXPORT GraphicsGridLayoutItemCfg : public GraphicsLayoutItemCfg {
public:
    using Row = std::vector<ClonePtr<GraphicsItemCfg>>;

    /// Keeps a few bytes of a message from claiming all memory.
    static constexpr int maxCellCount = 65536;

    /// Negative counts and too many cells are logged, and give a grid without rows or columns.
    explicit GraphicsGridLayoutItemCfg(int rows = 0, int columns = 0) { clearAndResize(rows, columns); }

    static std::string className() { return "GraphicsGridLayoutItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsGridLayoutItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    int getRowCount() const { return static_cast<int>(m_rowStretch.size()); }
    int getColumnCount() const { return static_cast<int>(m_columnStretch.size()); }

    /// By row, then by column. Free cells are empty.
    const std::vector<Row>& getItems() const { return m_items; }

    /// Fills the grid row by row.
    void addChildItem(std::unique_ptr<GraphicsItemCfg> item) override;
    void addChildItem(int row, int column, std::unique_ptr<GraphicsItemCfg> item);

    const std::vector<int>& getRowStretch() const { return m_rowStretch; }
    void setRowStretch(int row, int stretch);
    const std::vector<int>& getColumnStretch() const { return m_columnStretch; }
    void setColumnStretch(int column, int stretch);

private:
    void clearAndResize(int rows, int columns);

    std::vector<int> m_rowStretch;
    std::vector<int> m_columnStretch;
    std::vector<Row> m_items;
};

} // namespace bv
