#pragma once

#include <array>
#include <list>
#include <string>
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
        /// The setting that asks for the step, as a refusal names it.
        std::string cause = {};
    };
    struct EdgeRefinement {
        Box box;
        std::array<double, 3> steps;
        int alignedAxis;
        std::string cause = {};
    };
    using Candidates = std::vector<CandidatePlane>;
    using Intervals = std::vector<StepInterval>;

    CartesianMeshLineDistribution(EntityMeshCartesian* mesh, double maximumEdgeLength, double stepsAlongDiagonal,
                                  double smallestStepRatio, double equilibrationRatio,
                                  std::list<EntityGeometry*> shapes, const ProblemType* problemType);

    /// Throws std::runtime_error, naming the setting, when the steps ask for more cells than can be meshed.
    void distribute();
    const std::vector<double>& getLines(int axis) const { return m_lines[axis]; }

    Box computeModelBox() const;
    Box computeExtendedBox(const Box& model) const;
    Candidates collectCandidatePlanes(int axis, double low, double high) const;
    static Candidates mergeCoincidentPlanes(const Candidates& candidates, double tolerance);
    static Candidates filterClosePlanes(const Candidates& candidates, double smallestStep);
    void collectEdgeRefinements(double baseStep);
    void addEdgeRefinements(const TopoDS_Shape& shape, double hx, double hy, double hz,
                            const std::string& cause = {});
    double getShapeStepWidth(int axis, EntityGeometry& shape, double baseStep) const;
    /// The setting that decides `getShapeStepWidth`, or `baseCause` when the shape has no step of its own.
    std::string describeShapeStepWidth(int axis, EntityGeometry& shape, double baseStep,
                                       const std::string& baseCause) const;
    Intervals buildStepIntervals(int axis, double low, double high, double baseStep) const;
    void addStepInterval(Intervals& intervals, double start, double end, double step,
                         const std::string& cause = {}) const;
    /// The lines that `placeMeshLines` lays, counted without laying them, and the interval that asks for most.
    double countMeshLines(std::vector<double> fixed, const Intervals& intervals, const StepInterval** most) const;
    std::vector<double> placeMeshLines(std::vector<double> fixed, const Intervals& intervals) const;
    double positionAtCellCount(double left, double right, double count, const Intervals& intervals) const;
    std::vector<double> equilibrate(std::vector<double> lines, double ratio) const;
    std::vector<double> gradedSteps(double gap, double step, double ratio) const;
    /// Lines added to the sorted lines so that no step exceeds the size that grows from every step by the ratio per
    /// step; with a ratio of 1 every step is at most the smallest. `count` only counts the lines, and lays none.
    std::vector<double> limitGrowth(const std::vector<double>& lines, double ratio, double* count = nullptr) const;

    /// The cells that one run may mesh: the memory that a run may hold (BRAVINE_RUN_MEMORY_MIB), at the bytes of a cell.
    static double getMostCells();
    /// Throws std::runtime_error, naming the cause, when the cells are more than `getMostCells`.
    static void refuseCells(double cells, const std::string& cause);

private:
    EntityMeshCartesian* m_mesh;
    double m_maximumEdgeLength;
    double m_stepsAlongDiagonal;
    double m_smallestStepRatio;
    double m_equilibrationRatio;
    /// The settings that limit the base step, as a refusal names them.
    std::string m_baseStepCause;
    double m_angleTolerance = 0.1;
    /// The comparisons of positions and steps use this, at most 1e-5 and less in small models.
    double m_absoluteTolerance = 1e-5;
    std::vector<EdgeRefinement> m_edgeRefinements;
    std::list<EntityGeometry*> m_shapes;
    const ProblemType* m_problemType;
    std::array<std::vector<double>, 3> m_lines;
};

} // namespace bv::orthogrid
