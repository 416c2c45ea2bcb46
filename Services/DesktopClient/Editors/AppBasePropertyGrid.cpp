/*
 * Forwards edits from the property grid to the session, once the viewer has had the chance to take
 * changed values for itself. Calls without a session are dropped silently, as are single
 * properties that are null.
 */
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

void AppBase::slotPropertyGridValuesChanged(const std::list<const bv::Property*>& properties)
{
    // A running transformation in the viewer takes its own values.
    if (m_viewerComponent && m_viewerComponent->propertyGridValuesChanged(properties))
        return;
    if (m_session)
        m_session->propertiesChanged(properties);
}

// Temporary values go straight to the session; the viewer is not asked first.
void AppBase::slotPropertyGridValueTemporarlyChanged(const bv::Property* property)
{
    if (m_session && property)
        m_session->propertyChangedTemporarily(*property);
}

void AppBase::slotPropertyGridValueDeleteRequested(const bv::Property* property)
{
    if (m_session && property)
        m_session->propertyDeleteRequested(*property);
}

void AppBase::slotPropertyGridTemporaryChangesCleared()
{
    if (m_session)
        m_session->temporaryPropertyChangesCleared();
}
