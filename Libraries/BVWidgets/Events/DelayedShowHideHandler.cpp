/*
 * Holds one delayed call for showing and one for hiding, and stops both before arming either, so
 * the last request wins. With a zero delay the request signal is emitted at once.
 */
#include "BVWidgets/Events/DelayedShowHideHandler.h"

namespace bv {

DelayedShowHideHandler::DelayedShowHideHandler()
{
    connect(&m_show, &DelayedCallHandler::timeout, this, &DelayedShowHideHandler::showRequest);
    connect(&m_hide, &DelayedCallHandler::timeout, this, &DelayedShowHideHandler::hideRequest);
}

void DelayedShowHideHandler::show()
{
    stop();
    m_show.callDelayed();
}

void DelayedShowHideHandler::hide()
{
    stop();
    m_hide.callDelayed();
}

void DelayedShowHideHandler::stop()
{
    m_show.stop();
    m_hide.stop();
}

} // namespace bv
