/*
 * Creates the guard for a temporary state, and writes the state and both flags to a JSON object.
 */
#include "BVModelEntities/State/ModelServiceState.h"

#include "BVCore/Json/JsonWriter.h"

namespace bv {

ModelServiceStateRAII ModelServiceState::setTemporaryState(State state)
{
    return {*this, state};
}

void ModelServiceState::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    // Indexed by the State value, so the order must follow the enum. A value of 3, or a negative
    // one that wraps to a huge size_t, gives "< Unknown >".
    constexpr const char* names[] = {"Uninitialized", "OpeningProject", "Running"};
    const auto index = static_cast<size_t>(m_state);
    json::Writer(object, allocator)
        .add("State", index < std::size(names) ? names[index] : "< Unknown >")
        .add("ProjectIsOpen", m_projectIsOpen)
        .add("IsShuttingDown", m_isShuttingDown);
}

} // namespace bv
