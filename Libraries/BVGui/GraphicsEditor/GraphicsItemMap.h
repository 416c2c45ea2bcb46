#pragma once

#include "BVGui/GraphicsEditor/GraphicsConnectionInfo.h"

#include <map>
#include <set>
#include <vector>

namespace bv {

/// Which items a scene has, which connectors each of them has, and which connections end there. A connection is
/// listed at both of its ends. Queries about what is absent give empty results.
class BV_GUI_EXPORT GraphicsItemMap : public Serializable {
public:
    struct ItemConnectorInfo {
        std::string connectorName;
        std::list<GraphicsConnectionInfo> connections;
    };
    using Connectors = std::map<std::string, ItemConnectorInfo>;

    struct GraphicsSubTreeResult {
        std::vector<UID> items; ///< Without the start item.
        std::vector<UID> connections;
        bool cycleFound = false; ///< A path led back to another connector of the start item, which ended the search.
    };

    GraphicsItemMap() = default;
    explicit GraphicsItemMap(const ConstJsonObject& object) { GraphicsItemMap::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Each adds whatever is missing, items and connectors too, and keeps what is there.
    void addItem(UID item, const std::list<std::string>& connectors = {});
    void addConnector(UID item, const std::string& connector) { getConnectionsList(item, connector); }
    void addConnection(const GraphicsConnectionInfo& connection);

    void clear();

    /// The connections stay listed at their other ends.
    void removeItem(UID item) { m_items.erase(item); }

    /// The item exists afterwards, even if it did not before.
    void removeConnector(UID item, const std::string& connector) { m_items[item].erase(connector); }

    void removeConnection(UID connection);
    void removeConnectionFromItem(UID item, UID connection);
    void removeConnectionFromItem(UID item, const std::string& connector, UID connection);

    bool hasItem(UID item) const { return m_items.contains(item); }
    bool hasConnector(UID item, const std::string& connector) const { return connectorsOf(item).contains(connector); }
    bool hasConnection(UID connection) const;
    bool itemHasConnection(UID item, UID connection) const;
    bool itemHasConnection(UID item, const std::string& connector, UID connection) const;

    Connectors getItemConnectors(UID item) const { return connectorsOf(item); }
    std::list<GraphicsConnectionInfo> getItemConnections(UID item) const;
    std::list<GraphicsConnectionInfo> getItemConnections(UID item, const std::string& connector) const;

    /// Of all items and connections, in ascending order.
    UIDList getAllIDs() const;

    /// Everything that hangs off one connector, breadth first.
    GraphicsSubTreeResult findSubTree(UID startItem, const std::string& startConnector) const;

private:
    const Connectors& connectorsOf(UID item) const;
    std::list<GraphicsConnectionInfo>& getConnectionsList(UID item, const std::string& connector);
    void addConnectionToList(UID item, const std::string& connector, const GraphicsConnectionInfo& connection);

    std::map<UID, Connectors> m_items;

    /// For each connection the items that it was added to, so that it is found without a walk over the whole scene.
    /// An item may have lost the connection since.
    std::map<UID, std::set<UID>> m_itemsByConnection;
};

} // namespace bv
