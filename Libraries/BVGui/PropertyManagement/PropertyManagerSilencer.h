#pragma once

#include "BVGui/PropertyManagement/PropertyManager.h"

#include <utility>

namespace bv {

/// Silences a manager while it lives, and then restores what was set before.
class PropertyManagerSilencer {
public:
    explicit PropertyManagerSilencer(PropertyManager* manager)
        : m_manager(manager), m_wasSilenced(manager->getSilenceNotifications())
    {
        manager->setSilenceNotifications(true);
    }

    PropertyManagerSilencer(PropertyManagerSilencer&& other) noexcept
        : m_manager(std::exchange(other.m_manager, nullptr)), m_wasSilenced(other.m_wasSilenced)
    {}

    /// A different manager that was held so far is restored. The same one stays silent until this silencer ends.
    PropertyManagerSilencer& operator=(PropertyManagerSilencer&& other) noexcept
    {
        PropertyManagerSilencer taken(std::move(other));
        if (taken.m_manager == m_manager) {
            m_wasSilenced = m_wasSilenced && taken.m_wasSilenced;
            taken.forgetManager();
        } else {
            std::swap(m_manager, taken.m_manager);
            std::swap(m_wasSilenced, taken.m_wasSilenced);
        }
        return *this;
    }

    ~PropertyManagerSilencer()
    {
        if (m_manager)
            m_manager->setSilenceNotifications(m_wasSilenced);
    }

    /// Leaves the manager as it is.
    void forgetManager() { m_manager = nullptr; }

private:
    PropertyManager* m_manager;
    bool m_wasSilenced;
};

} // namespace bv
