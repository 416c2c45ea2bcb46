/*
 * Ties the ends of notifiers and registered objects to the object manager, so that it keeps no
 * pointer to either.
 */
#include "WidgetShell/Objects/Object.h"

#include "WidgetShell/Objects/Notifier.h"
#include "WidgetShell/uiAPI.h"

namespace wsk {

aNotifier::~aNotifier()
{
    uiAPI::getObjectManager().removeNotifier(this);
}

aObject::aObject(objectType type, UID uid, UID creator) : m_type(type), m_uid(uid), m_creator(creator)
{}

aObject::~aObject()
{
    if (m_isRegistered)
        uiAPI::getObjectManager().forget(*this);
}

} // namespace wsk
