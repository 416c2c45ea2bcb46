/*
 * Keeps the model service's state, one of three enum values, beside two independent flags for an
 * open project and for shutting down. setTemporaryState hands out a guard that notes the current
 * state, sets the new one and puts the former back when it is destroyed, overwriting whatever
 * setState did in between. The guard holds a bare pointer, so the ModelServiceState must outlive
 * it.
 */
#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVModelEntities/Export.h"

#include <cstdint>
#include <utility>

namespace bv {

class ModelServiceStateRAII;

/// Where the model service stands.
class BV_MODEL_ENTITIES_EXPORT ModelServiceState {
public:
    enum State : int32_t { Uninitialized, OpeningProject, Running };

    State getState() const { return m_state; }
    void setState(State state) { m_state = state; }
    ModelServiceState& operator=(State state)
    {
        m_state = state;
        return *this;
    }
    bool operator==(State state) const { return m_state == state; }
    // The guard has to be kept in a variable: a discarded one is destroyed at once and restores
    // the former state immediately.
    [[nodiscard]] ModelServiceStateRAII setTemporaryState(State state);

    bool isInitialized() const { return m_state != Uninitialized; }
    bool isOpeningProject() const { return m_state == OpeningProject; }
    bool isRunning() const { return m_state == Running; }

    bool getProjectIsOpen() const { return m_projectIsOpen; }
    void setProjectIsOpen(bool isOpen) { m_projectIsOpen = isOpen; }
    bool getIsShuttingDown() const { return m_isShuttingDown; }
    void setIsShuttingDown(bool isShuttingDown) { m_isShuttingDown = isShuttingDown; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const;

private:
    State m_state = Uninitialized;
    bool m_projectIsOpen = false;
    bool m_isShuttingDown = false;
};

/// Sets a state for the length of a scope.
class ModelServiceStateRAII {
public:
    ModelServiceStateRAII(ModelServiceState& target, ModelServiceState::State state)
        : m_target(&target), m_formerState(target.getState())
    {
        target.setState(state);
    }
    // The source is left with a null target, so the former state is restored once, by the last
    // guard in the chain.
    ModelServiceStateRAII(ModelServiceStateRAII&& other) noexcept
        : m_target(std::exchange(other.m_target, nullptr)), m_formerState(other.m_formerState)
    {}
    ~ModelServiceStateRAII()
    {
        if (m_target)
            m_target->setState(m_formerState);
    }

private:
    ModelServiceState* m_target;
    ModelServiceState::State m_formerState;
};

} // namespace bv
