#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"

namespace bv {

/// Holds one painter as a value, an opaque black fill by default. Its JSON is the painter's own.
class BV_GUI_EXPORT Painter2DContainer : public Serializable {
public:
    Painter2DContainer();
    explicit Painter2DContainer(std::unique_ptr<Painter2D> painter) : m_painter(std::move(painter)) {}

    /// Holds a copy.
    explicit Painter2DContainer(const Painter2D* painter);

    Painter2DContainer(const Painter2DContainer&) = default;
    Painter2DContainer& operator=(const Painter2DContainer&) = default;

    /// Moving leaves the default painter behind.
    Painter2DContainer(Painter2DContainer&& other);
    Painter2DContainer& operator=(Painter2DContainer&& other);

    /// An empty container is written as the default painter.
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Keeps the held painter when the object describes none.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Null only after the container was given a null painter.
    const Painter2D* getPainter() const { return m_painter.get(); }
    const Painter2D* operator->() const { return getPainter(); }
    const Painter2D* operator*() const { return getPainter(); }
    void setPainter(std::unique_ptr<Painter2D> painter) { m_painter = std::move(painter); }

private:
    ClonePtr<Painter2D> m_painter;
};

} // namespace bv
