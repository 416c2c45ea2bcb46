/*
 * Holds a rotation and a set of mirror flags, and tells whether they change anything. The angle is
 * kept as given and is not reduced to one turn, which matters wherever it is compared.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

namespace bv {

/// How a graphics item is turned: it is mirrored first and then rotated, by an angle in degrees.
class BV_GUI_EXPORT Transform : public Serializable {
public:
    // Each flip has its own bit, so both together are 0x3 and either can be switched without
    // touching the other.
    enum FlipState : uint64_t { NoFlip = 0, FlipVertically = 0x1, FlipHorizontally = 0x2 };
    friend BV_FLAG_OPERATORS(FlipState)
    using FlipStateFlags = Flags<FlipState>;

    Transform() = default;
    Transform(double rotation, FlipStateFlags flipState) : m_rotation(rotation), m_flipState(flipState) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    double getRotation() const { return m_rotation; }
    void setRotation(double degrees) { m_rotation = degrees; }

    FlipStateFlags getFlipStateFlags() const { return m_flipState; }
    void setFlipStateFlags(FlipStateFlags flags) { m_flipState = flags; }
    void setFlipState(FlipState flag, bool active = true) { m_flipState.set(flag, active); }

    // The test is on the stored angle, so a rotation of 360 counts as a transform.
    bool hasTransform() const { return m_rotation != 0.0 || !m_flipState.isEmpty(); }

    bool operator==(const Transform& other) const
    {
        // By the same rule, 0 and 360 degrees are not equal.
        return m_rotation == other.m_rotation && m_flipState == other.m_flipState;
    }

private:
    friend struct json::FieldTable<Transform>;

    double m_rotation = 0.0;
    FlipStateFlags m_flipState;
};

} // namespace bv
