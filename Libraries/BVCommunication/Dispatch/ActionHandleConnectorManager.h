#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"

namespace bv {

/// Connects member functions of one object, for a class that holds its registrations instead of inheriting them.
template <typename Owner>
class ActionHandleConnectorManager {
public:
    explicit ActionHandleConnectorManager(Owner* owner, ActionDispatcherBase* dispatcher = nullptr)
        : m_owner(owner), m_handler(dispatcher)
    {}

    template <typename Member>
    bool connect(Member member, ActionNames actions, MessageTypes types = {})
    {
        return m_handler.connectAction(std::move(actions), m_owner, member, types);
    }

private:
    Owner* m_owner;
    ActionHandler m_handler;
};

} // namespace bv
