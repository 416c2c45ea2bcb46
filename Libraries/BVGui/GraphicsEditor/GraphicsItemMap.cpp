#include "BVGui/GraphicsEditor/GraphicsItemMap.h"

#include "BVCore/Json/Json.h"

#include <algorithm>
#include <unordered_set>

namespace bv {

namespace {

auto hasUid(UID uid)
{
    return [uid](const GraphicsConnectionInfo& connection) { return connection.getUid() == uid; };
}

} // namespace

void GraphicsItemMap::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeConnector = [](json::Writer& writer, const Connectors::value_type& connector) {
        writer.add("ConnectorName", connector.first).add("Connections", connector.second.connections);
    };
    json::Writer(object, allocator).addObjects("ItemMap", m_items, [&](json::Writer& writer, const auto& item) {
        writer.add("ItemID", item.first).addObjects("Connectors", item.second, writeConnector);
    });
}

void GraphicsItemMap::setFromJsonObject(const ConstJsonObject& object)
{
    clear();
    for (const ConstJsonObject& itemObject : json::getObjectList(object, "ItemMap")) {
        const UID item = json::getUInt64(itemObject, "ItemID");
        if (!m_items.try_emplace(item).second)
            continue;

        for (const ConstJsonObject& connectorObject : json::getObjectList(itemObject, "Connectors")) {
            const std::string connector = json::getString(connectorObject, "ConnectorName");
            if (hasConnector(item, connector))
                continue;

            std::list<GraphicsConnectionInfo>& connections = getConnectionsList(item, connector);
            json::Reader(connectorObject).read("Connections", connections);
            for (const GraphicsConnectionInfo& connection : connections)
                m_itemsByConnection[connection.getUid()].insert(item);
        }
    }
}

void GraphicsItemMap::addItem(UID item, const std::list<std::string>& connectors)
{
    m_items.try_emplace(item);
    for (const std::string& connector : connectors)
        addConnector(item, connector);
}

void GraphicsItemMap::addConnection(const GraphicsConnectionInfo& connection)
{
    if (connection.hasOrigin())
        addConnectionToList(connection.getOriginUid(), connection.getOriginConnectable(), connection);
    if (connection.hasDestination())
        addConnectionToList(connection.getDestinationUid(), connection.getDestinationConnectable(), connection);
}

void GraphicsItemMap::clear()
{
    m_items.clear();
    m_itemsByConnection.clear();
}

void GraphicsItemMap::removeConnection(UID connection)
{
    if (const auto node = m_itemsByConnection.extract(connection)) {
        for (const UID item : node.mapped())
            removeConnectionFromItem(item, connection);
    }
}

void GraphicsItemMap::removeConnectionFromItem(UID item, UID connection)
{
    if (!hasItem(item))
        return;
    for (auto& [name, connector] : m_items[item])
        connector.connections.remove_if(hasUid(connection));
}

void GraphicsItemMap::removeConnectionFromItem(UID item, const std::string& connector, UID connection)
{
    if (hasConnector(item, connector))
        getConnectionsList(item, connector).remove_if(hasUid(connection));
}

bool GraphicsItemMap::hasConnection(UID connection) const
{
    const auto found = m_itemsByConnection.find(connection);
    return found != m_itemsByConnection.end() &&
           std::ranges::any_of(found->second, [&](UID item) { return itemHasConnection(item, connection); });
}

bool GraphicsItemMap::itemHasConnection(UID item, UID connection) const
{
    return std::ranges::any_of(connectorsOf(item), [connection](const Connectors::value_type& connector) {
        return std::ranges::any_of(connector.second.connections, hasUid(connection));
    });
}

bool GraphicsItemMap::itemHasConnection(UID item, const std::string& connector, UID connection) const
{
    return hasConnector(item, connector) &&
           std::ranges::any_of(connectorsOf(item).at(connector).connections, hasUid(connection));
}

std::list<GraphicsConnectionInfo> GraphicsItemMap::getItemConnections(UID item) const
{
    std::list<GraphicsConnectionInfo> connections;
    for (const auto& [name, connector] : connectorsOf(item))
        connections.insert(connections.end(), connector.connections.begin(), connector.connections.end());
    return connections;
}

std::list<GraphicsConnectionInfo> GraphicsItemMap::getItemConnections(UID item, const std::string& connector) const
{
    if (!hasConnector(item, connector))
        return {};
    return connectorsOf(item).at(connector).connections;
}

UIDList GraphicsItemMap::getAllIDs() const
{
    std::set<UID> ids;
    for (const auto& [item, connectors] : m_items) {
        ids.insert(item);
        for (const auto& [name, connector] : connectors) {
            for (const GraphicsConnectionInfo& connection : connector.connections)
                ids.insert(connection.getUid());
        }
    }
    return {ids.begin(), ids.end()};
}

GraphicsItemMap::GraphicsSubTreeResult GraphicsItemMap::findSubTree(UID startItem,
                                                                    const std::string& startConnector) const
{
    GraphicsSubTreeResult result;
    std::unordered_set<UID> visitedItems{startItem};
    std::unordered_set<UID> visitedConnections;

    const auto follow = [&](UID item, const std::list<GraphicsConnectionInfo>& connections) {
        for (const GraphicsConnectionInfo& connection : connections) {
            if (!visitedConnections.insert(connection.getUid()).second)
                continue;
            result.connections.push_back(connection.getUid());

            const bool forward = connection.getOriginUid() == item;
            const UID farItem = forward ? connection.getDestinationUid() : connection.getOriginUid();
            const std::string& farConnector =
                forward ? connection.getDestinationConnectable() : connection.getOriginConnectable();
            if (farItem == startItem && farConnector != startConnector) {
                result.cycleFound = true;
                return;
            }
            if (farItem != invalidUID && visitedItems.insert(farItem).second)
                result.items.push_back(farItem);
        }
    };

    // The items found so far are the queue.
    follow(startItem, getItemConnections(startItem, startConnector));
    for (size_t next = 0; next < result.items.size() && !result.cycleFound; ++next)
        follow(result.items[next], getItemConnections(result.items[next]));
    return result;
}

const GraphicsItemMap::Connectors& GraphicsItemMap::connectorsOf(UID item) const
{
    static const Connectors none;
    const auto found = m_items.find(item);
    return found != m_items.end() ? found->second : none;
}

std::list<GraphicsConnectionInfo>& GraphicsItemMap::getConnectionsList(UID item, const std::string& connector)
{
    return m_items[item].try_emplace(connector, ItemConnectorInfo{connector, {}}).first->second.connections;
}

void GraphicsItemMap::addConnectionToList(UID item, const std::string& connector,
                                          const GraphicsConnectionInfo& connection)
{
    if (itemHasConnection(item, connector, connection.getUid()))
        return;
    getConnectionsList(item, connector).push_back(connection);
    m_itemsByConnection[connection.getUid()].insert(item);
}

} // namespace bv
