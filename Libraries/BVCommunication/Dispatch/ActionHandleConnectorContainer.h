#pragma once

#include "BVCommunication/Dispatch/ActionHandleConnector.h"

#include <utility>
#include <vector>

namespace bv {

/// Keeps connectors alive, and unregisters them all at once, even those that others still hold.
class ActionHandleConnectorContainer {
public:
    ActionHandleConnectorContainer() = default;
    ActionHandleConnectorContainer(ActionHandleConnectorContainer&&) noexcept = default;
    ~ActionHandleConnectorContainer() { clear(); }

    ActionHandleConnectorContainer& operator=(ActionHandleConnectorContainer&& other) noexcept
    {
        if (this != &other) {
            clear();
            m_connectors = std::exchange(other.m_connectors, {});
        }
        return *this;
    }

    void store(std::shared_ptr<ActionHandleConnector> connector) { m_connectors.push_back(std::move(connector)); }

    void clear()
    {
        for (const std::shared_ptr<ActionHandleConnector>& connector : m_connectors)
            connector->removeFromDispatcher();
        m_connectors.clear();
    }

private:
    std::vector<std::shared_ptr<ActionHandleConnector>> m_connectors;
};

} // namespace bv
