#pragma once

#include <TopoDS_Shape.hxx>

#include <string>

namespace bv::geometry {

class Application;

/// The switches and the tolerance of one healing run.
struct HealingSettings {
    double tolerance = 1e-6;
    bool fixSmallEdges = true;
    bool fixSmallFaces = true;
    bool sewFaces = true;
    bool makeSolids = true;
};

/// Repairs shapes with a fixed sequence of the kernel's healing tools, and reports what they changed.
class ShapeHealing {
public:
    explicit ShapeHealing(Application& application) : m_application(application) {}
    virtual ~ShapeHealing() = default;

    /// Heals the selected editable bodies and stores them. Runs on a worker; what fails is reported by the caller.
    void healSelectedShapes(const HealingSettings& settings);

    /// Heals the shape in place and appends its report. A valid solid that the tools would spoil is kept as it was.
    static void healShape(const std::string& name, TopoDS_Shape& shape, const HealingSettings& settings,
                          std::string& report);

private:
    Application& m_application;
};

} // namespace bv::geometry
