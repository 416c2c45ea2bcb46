/*
 * Reads samples from the field arrays or a port into containers. A source keeps two volumes: one
 * for reading the field arrays, and a local one of the same size without padding, which describes
 * the samples to filters and sinks. The box sources copy their nodes in one go when `getResult` is
 * called. The node source can also collect a step's weighted terms row by row through `capture`;
 * `getResult` then hands over the total and forgets the step.
 */
#include "TimeDomainService/Results/ResultSources.h"

namespace bv::fittd {

// `ownedVolume` is declared ahead of `volume`, so it is already set when the choice between the
// two is made; an owned volume wins over the borrowed one.
ResultSource::ResultSource(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                           std::unique_ptr<IGridIteratorVolume> owned)
    : ownedVolume(std::move(owned)), volume(ownedVolume ? ownedVolume.get() : volume), barrier(std::move(barrier))
{
    // Samples hold their values one after the other in iteration order, so their own index space has no padding,
    // whatever the rows of the field arrays have.
    if (const auto* sub = dynamic_cast<const GridIteratorSubvolume*>(this->volume)) {
        ownedLocalVolume = sub->createLocalVolume();
    } else {
        const auto count = [](const GridIteratorComponent& axis) {
            return static_cast<uint64_t>(axis.last - axis.first + 1);
        };
        const uint64_t nx = count(this->volume->getComponentX()), ny = count(this->volume->getComponentY()),
                       nz = count(this->volume->getComponentZ());
        // A row stride of nx and a plane stride of nx * ny leave no gaps: in a box of 4 x 3 x 2,
        // node (1, 2, 1) is value 1 + 2 * 4 + 1 * 12 = 21.
        ownedLocalVolume = std::make_unique<GridIteratorVolume>(nx, ny, nz, nx, nx * ny);
    }
    localVolume = ownedLocalVolume.get();
}

namespace {

/// Visits the box in iteration order with the padded index of each node.
template <typename Visit>
void forBox(IGridIteratorVolume& volume, Visit&& visit)
{
    // The first node is visited before the end is tested, so the box must hold at least one node.
    // The volume's own cursor moves, so two walks over it must not overlap.
    volume.reset();
    uint64_t i = 0;
    visit(i++, volume.getCurrent());
    while (!volume.isLast())
        visit(i++, volume.next());
}

} // namespace

template <typename T>
std::unique_ptr<ResultContainer> ResultSourceScalar<T>::getResult(int32_t step)
{
    auto container = std::make_unique<ResultContainerScalar>(step, volume->getCount());
    const float* values = fields->get(component);
    forBox(*volume, [&](uint64_t i, uint64_t n) { container->values[i] = values[n]; });
    return container;
}

template <typename T>
std::unique_ptr<ResultContainer> ResultSourceScalarComplex<T>::getResult(int32_t step)
{
    auto container = std::make_unique<ResultContainerScalarComplex>(step);
    container->values[0] = static_cast<double>(port->lastValue);
    return container;
}

template <typename T>
std::unique_ptr<ResultContainer> ResultSourceVector3DComplex<T>::getResult(int32_t step)
{
    auto container = std::make_unique<ResultContainerVector3DComplex>(step, volume->getCount());
    const int base = static_cast<int>(first);
    const float* x = fields->get(static_cast<FieldComponent>(base));
    const float* y = fields->get(static_cast<FieldComponent>(base + 1));
    const float* z = fields->get(static_cast<FieldComponent>(base + 2));
    forBox(*volume, [&](uint64_t i, uint64_t n) {
        container->x[i] = x[n];
        container->y[i] = y[n];
        container->z[i] = z[n];
    });
    return container;
}

ResultSourceNodeValue::ResultSourceNodeValue(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                                             std::unique_ptr<IGridIteratorVolume> owned, const FieldArrays& fields,
                                             bool magnetic, int components, std::vector<Term> terms,
                                             std::vector<Row> rows)
    : ResultSource(std::move(barrier), volume, std::move(owned)), fields(&fields), magnetic(magnetic),
      components(components), terms(std::move(terms)), rows(std::move(rows))
{}

bool ResultSourceNodeValue::capture(int32_t step, size_t row)
{
    Pending& sample = pending[step];
    for (const Term& term : terms)
        if (term.row == row)
            sample.values[static_cast<size_t>(term.component)] += term.weight * fields->get(term.field)[term.index];
    // Rows are counted, not identified, so each row must be captured once per step: with 4 rows,
    // the fourth call returns true.
    return ++sample.rows == rows.size();
}

std::unique_ptr<ResultContainer> ResultSourceNodeValue::getResult(int32_t step)
{
    // An entry that exists is taken as it stands, so a captured step must have all its rows before
    // this call.
    const auto found = pending.find(step);
    if (found == pending.end()) {
        for (size_t row = 0; row < rows.size(); ++row)
            capture(step, row);
    }
    const std::array<double, 3> values = pending[step].values;
    pending.erase(step);
    if (components == 1) {
        auto container = std::make_unique<ResultContainerScalar>(step, 1);
        container->values[0] = values[0];
        return container;
    }
    auto container = std::make_unique<ResultContainerVector3DComplex>(step, 1);
    container->x[0] = values[0];
    container->y[0] = values[1];
    container->z[0] = values[2];
    return container;
}

// The member templates are defined in this file, so other files link against these instantiations.
template class ResultSourceScalar<float>;
template class ResultSourceScalarComplex<float>;
template class ResultSourceVector3DComplex<float>;

} // namespace bv::fittd
