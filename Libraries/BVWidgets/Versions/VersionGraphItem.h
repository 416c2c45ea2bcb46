#pragma once

#include "BVGui/Versions/VersionGraphVersionCfg.h"
#include "BVWidgets/GraphicsContainers/GraphicsStackItem.h"

#include <list>
#include <memory>

namespace bv {

/// The box of one version, with the connection from the nearest version before it that is shown.
class BV_WIDGETS_EXPORT VersionGraphItem : public GraphicsStackItem {
public:
    /// Adds itself to the scene, unless that is null.
    VersionGraphItem(const VersionGraphVersionCfg& version, int rowIndex, const std::string& activeVersionName,
                     GraphicsScene* scene);
    ~VersionGraphItem() override;

    const VersionGraphVersionCfg& getVersionConfig() const { return m_version; }
    int getRowIndex() const { return m_row; }
    void setRowIndex(int row) { m_row = row; }

    /// Of this version and all that follow from it.
    int getMaxRowIndex() const;
    QSizeF getCurrentSize() const { return boundingRect().size(); }

    VersionGraphItem* getParentVersionItem() const { return m_parentVersion; }
    void setParentVersionItem(VersionGraphItem* parent) { m_parentVersion = parent; }
    const std::list<VersionGraphItem*>& getChildVersions() const { return m_childVersions; }
    void addChildVersion(VersionGraphItem* child) { m_childVersions.push_back(child); }
    void forgetChildVersion(VersionGraphItem* child) { m_childVersions.remove(child); }
    void clearChildVersions() { m_childVersions.clear(); }

    /// Null without a parent.
    const GraphicsConnectionItem* getParentConnection() const { return m_connection.get(); }

    /// Also makes this item a child version of its parent.
    void connectToParent();
    void disconnectFromParent();
    void setIsInActiveBranch();

    /// Places this version and all that follow from it.
    void updateVersionPositionAndSize();

private:
    void buildBox(bool isActive);

    /// This version and all that follow from it, each after its parent.
    std::vector<VersionGraphItem*> withDescendants();

    VersionGraphVersionCfg m_version;
    int m_row;
    VersionGraphItem* m_parentVersion = nullptr;
    std::list<VersionGraphItem*> m_childVersions;
    std::unique_ptr<GraphicsConnectionItem> m_connection;
};

} // namespace bv
