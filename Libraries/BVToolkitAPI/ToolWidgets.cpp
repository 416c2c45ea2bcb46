/*
 * Copies and moves a bundle of borrowed widget pointers; no widget is created or deleted here. A
 * moved-from bundle ends with empty lists but keeps its tool bar pointer.
 */
#include "BVToolkitAPI/ToolWidgets.h"

namespace bvtoolkit {

ToolWidgets::ToolWidgets(ToolWidgets&& other) noexcept
    : m_toolBar(other.m_toolBar), m_views(std::move(other.m_views)), m_statusWidgets(std::move(other.m_statusWidgets))
{
    // The standard leaves a moved-from list's content unspecified, so clearing it makes the
    // emptiness certain.
    other.m_views.clear();
    other.m_statusWidgets.clear();
}

ToolWidgets& ToolWidgets::operator=(const ToolWidgets& other)
{
    if (this != &other) {
        m_toolBar = other.m_toolBar;
        m_views = other.m_views;
        m_statusWidgets = other.m_statusWidgets;
    }
    return *this;
}

ToolWidgets& ToolWidgets::operator=(ToolWidgets&& other) noexcept
{
    if (this != &other) {
        m_toolBar = other.m_toolBar;
        m_views = std::move(other.m_views);
        m_statusWidgets = std::move(other.m_statusWidgets);
        other.m_views.clear();
        other.m_statusWidgets.clear();
    }
    return *this;
}

ToolWidgets::~ToolWidgets() = default;

} // namespace bvtoolkit
