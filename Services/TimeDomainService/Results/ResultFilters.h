#pragma once

#include "TimeDomainService/Grid/GridIterators.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bv::components {
class UiComponent;
}

namespace bv::fittd {

/// Transforms a sample in place before the sink takes it.
class ResultFilter {
public:
    ResultFilter(int32_t interval, int32_t numberOfSteps) : lastStep(numberOfSteps - 1), interval(interval) {}
    virtual ~ResultFilter() = default;
    virtual void setVolume(IGridIteratorVolume* volume) = 0;
    /// `values` holds count doubles: n real values, or 2n for a complex sample.
    virtual void apply(int32_t step, std::vector<double>& values) = 0;

    /// At every interval-th step and the last; an interval of 0 or less only at the last.
    bool isActive(int32_t step) const { return (interval > 0 && step % interval == 0) || step == lastStep; }

    int32_t lastStep;
    IGridIteratorVolume* volume = nullptr;
    int32_t interval;
};

/// Turns a sample into a term of the discrete Fourier transform at f: value times exp(-j 2 pi f t), with t the time
/// of the sampled step. The sums of these terms over the run are the transform.
class ResultFilterDFT : public ResultFilter {
public:
    /// The field after step k belongs to the time (k + 1 + timeOffset) dt; the magnetic field lags half a step
    /// behind the electric one.
    ResultFilterDFT(int32_t interval, int32_t numberOfSteps, double frequency, double timeStep, double timeOffset = 0);
    void setVolume(IGridIteratorVolume* volume) override;
    void apply(int32_t step, std::vector<double>& values) override;
    /// Computes the terms of the step, once per step.
    void updatePhase(int32_t step);
    /// The cosine and the sine term of a step, as `updatePhase` sets them, for steps in any order.
    std::pair<double, double> termsAt(int32_t step) const;

    int32_t phaseStep = -1;
    double cosineTerm = 1;
    double sineTerm = 0;
    double frequency;
    uint64_t nodes = 0;
    double timeStep;
    double timeOffset;
};

/// A filter that converts each component on its own, told which one it is given.
class IResultFilterEdgeSpecific {
public:
    virtual ~IResultFilterEdgeSpecific() = default;
    virtual void setDirection(int direction) = 0;
};

/// Brings a field component from where the grid keeps it to the nodes.
///
/// The electric component of direction d lives on the edges of d: the value of index p of that axis belongs to the
/// middle between the lines p and p + 1, at the nodes of the two other axes. A node takes the mean of the two edges
/// that it ends.
///
/// The magnetic component of direction d lives on the dual grid: at the lines of d, and at the middles of the two
/// other axes (Hx of index (i, j, k) at (x_i, y_j+1/2, z_k+1/2)). A node takes the mean of the four values around it
/// across those two axes.
///
/// A node on a wall has only the values on the wall's side: the one edge, or the two dual values of the wall's half
/// cell. It takes those, since neither normal E nor tangential H has a slope across a PEC wall: they give the wall's
/// value to second order, where the field is largest. Walls inside the grid, of metal or of cells outside every shape,
/// are told by the values that the updates change (`setStepped`); the grid's own walls are its ends.
class ResultFilterEdgeToNode : public ResultFilter, public IResultFilterEdgeSpecific {
public:
    enum class Location { Edges, DualGrid };

    ResultFilterEdgeToNode(int32_t interval, int32_t numberOfSteps, Location location = Location::Edges)
        : ResultFilter(interval, numberOfSteps), location(location)
    {}
    void setVolume(IGridIteratorVolume* v) override { volume = v; }
    /// For each of the three components, whether the updates change its value of each node of the volume. A node
    /// takes the mean of the values around it that change, or, where none does, of all (which are then 0).
    void setStepped(std::array<std::vector<bool>, 3> values) { stepped = std::move(values); }
    void setDirection(int direction) override;
    void apply(int32_t step, std::vector<double>& values) override;
    /// Converts n real values, or the real and the imaginary halves of a complex sample.
    void convert(double* values, uint64_t n) const;

    Location location;
    int direction = 0;
    std::array<std::vector<bool>, 3> stepped;
};

/// The box of indices of the values around a node from which `ResultFilterEdgeToNode` takes the node's value of a
/// component: along each averaged axis p - 1 and p where they lie inside the grid's `size` - 1 cells, along the others
/// the node's own index. Inclusive on both ends.
struct ValuesAround {
    std::array<int64_t, 3> from, to;
};
ValuesAround valuesAround(ResultFilterEdgeToNode::Location location, int component, const std::array<int64_t, 3>& node,
                          const std::array<int64_t, 3>& size);

/// Shows the progress of the run in the client.
class ResultFilterProgressUpdater : public ResultFilter {
public:
    ResultFilterProgressUpdater(int32_t interval, int32_t numberOfSteps, const components::UiComponent* ui);
    ~ResultFilterProgressUpdater() override;
    void setVolume(IGridIteratorVolume*) override {}
    void apply(int32_t step, std::vector<double>& values) override;

    const components::UiComponent* ui;
    /// Where the percentage goes: to the client's progress bar, unless a run that steps in a copy of the service's
    /// process sends it on to the service.
    std::function<void(int percent)> show;
};

} // namespace bv::fittd
