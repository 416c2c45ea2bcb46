#pragma once

#include <array>
#include <list>
#include <vector>

class EntityGeometry;
class EntityMeshCartesian;
class TopoDS_Shape;

namespace bv::orthogrid {

class ProblemType;

/// Places the mesh lines along x, y and z: on the faces of the shapes that are perpendicular to an axis, no wider
/// than the global, the shapes' and the wavelength's steps, refined at the edges of perfect conductors, and graded.
class CartesianMeshLineDistribution {
public:
    struct Box {
        std::array<double, 3> min{};
        std::array<double, 3> max{};
        bool empty = true;
        void extend(double x, double y, double z);
        double extent(int axis) const { return empty ? 0 : max[axis] - min[axis]; }
    };
    struct CandidatePlane {
        double position;
        double weight;
        double priority;
    };
    struct StepInterval {
        double start;
        double end;
        double step;
    };
    struct EdgeRefinement {
        Box box;
        std::array<double, 3> steps;
        int alignedAxis;
    };
    using Candidates = std::vector<CandidatePlane>;
    using Intervals = std::vector<StepInterval>;

    CartesianMeshLineDistribution(EntityMeshCartesian* mesh, double maximumEdgeLength, double stepsAlongDiagonal,
                                  double smallestStepRatio, double equilibrationRatio,
                                  std::list<EntityGeometry*> shapes, const ProblemType* problemType);

    void distribute();
    const std::vector<double>& getLines(int axis) const { return m_lines[axis]; }

    Box computeModelBox() const;
    Box computeExtendedBox(const Box& model) const;
    Candidates collectCandidatePlanes(int axis, double low, double high) const;
    static Candidates mergeCoincidentPlanes(const Candidates& candidates, double tolerance);
    static Candidates filterClosePlanes(const Candidates& candidates, double smallestStep);
    void collectEdgeRefinements(double baseStep);
    void addEdgeRefinements(const TopoDS_Shape& shape, double hx, double hy, double hz);
    double getShapeStepWidth(int axis, EntityGeometry& shape, double baseStep) const;
    Intervals buildStepIntervals(int axis, double low, double high, double baseStep) const;
    void addStepInterval(Intervals& intervals, double start, double end, double step) const;
    std::vector<double> placeMeshLines(std::vector<double> fixed, const Intervals& intervals) const;
    double positionAtCellCount(double left, double right, double count, const Intervals& intervals) const;
    std::vector<double> equilibrate(std::vector<double> lines, double ratio) const;
    std::vector<double> gradedSteps(double gap, double step, double ratio) const;

private:
    EntityMeshCartesian* m_mesh;
    double m_maximumEdgeLength;
    double m_stepsAlongDiagonal;
    double m_smallestStepRatio;
    double m_equilibrationRatio;
    double m_angleTolerance = 0.1;
    /// The comparisons of positions and steps use this, at most 1e-5 and less in small models.
    double m_absoluteTolerance = 1e-5;
    std::vector<EdgeRefinement> m_edgeRefinements;
    std::list<EntityGeometry*> m_shapes;
    const ProblemType* m_problemType;
    std::array<std::vector<double>, 3> m_lines;
};

} // namespace bv::orthogrid
