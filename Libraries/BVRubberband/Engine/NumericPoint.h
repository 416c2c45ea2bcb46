/*
 * Stores a position as three plain numbers behind the interface that computed points share, so
 * connections and distances can use either kind.
 */
#pragma once

#include "BVRubberband/Engine/AbstractPoint.h"

namespace rbeCore {

/// A point whose coordinates are stored numbers.
class BV_RUBBERBAND_EXPORT NumericPoint : public AbstractPoint {
public:
    // Starts at zero on every axis. Neither constructor sets the id, which stays 0 until setId is
    // called.
    NumericPoint() = default;
    NumericPoint(float u, float v, float w) : m_u(u), m_v(v), m_w(w) {}

    float u() const override { return m_u; }
    float v() const override { return m_v; }
    float w() const override { return m_w; }

    void setU(float u) { m_u = u; }
    void setV(float v) { m_v = v; }
    void setW(float w) { m_w = w; }

    void set(float u, float v, float w)
    {
        m_u = u;
        m_v = v;
        m_w = w;
    }

private:
    float m_u = 0;
    float m_v = 0;
    float m_w = 0;
};

} // namespace rbeCore
