/*
 * Puts an event object into a request under one key and rebuilds it from the same key, so that the
 * two ends of a UI event agree on the layout.
 */
#pragma once

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Json/Json.h"

namespace bv::intern {

inline JsonDocument createEventDocument(const char* action, const Serializable& event)
{
    JsonDocument request;
    request.add(keys::Action, action).add(keys::uiEvent::Event, event);
    return request;
}

template <typename Event>
Event readEvent(const JsonDocument& request)
{
    return Event(json::getObject(request, keys::uiEvent::Event));
}

} // namespace bv::intern
