#pragma once

#include "TimeDomainService/Loop/FieldArrays.h"
#include "TimeDomainService/Ports/ExcitationPort.h"
#include "TimeDomainService/Results/ResultContainers.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace bv::fittd {

/// Reads a sample on a box of nodes at the steps that its barrier lets through.
class ResultSource {
public:
    /// A sub-volume is taken over; the grid's own volume is only borrowed.
    ResultSource(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                 std::unique_ptr<IGridIteratorVolume> ownedVolume = nullptr);
    virtual ~ResultSource() = default;

    virtual std::unique_ptr<ResultContainer> getResult(int32_t step) = 0;

    const ExecutionBarrier& getBarrier() const { return *barrier; }
    IGridIteratorVolume& getVolume() const { return *volume; }
    IGridIteratorVolume& getLocalVolume() const { return *localVolume; }
    /// Whether the sample reads the field arrays, rather than a port's value.
    virtual bool readsFields() const { return true; }
    /// Whether the fields it reads are the magnetic ones.
    virtual bool readsMagneticField() const { return false; }

protected:
    std::unique_ptr<IGridIteratorVolume> ownedVolume;
    IGridIteratorVolume* volume;
    std::unique_ptr<IGridIteratorVolume> ownedLocalVolume;
    IGridIteratorVolume* localVolume;
    std::unique_ptr<ExecutionBarrier> barrier;
};

/// One field component on its box: n real values.
template <typename T>
class ResultSourceScalar : public ResultSource {
public:
    ResultSourceScalar(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                       std::unique_ptr<IGridIteratorVolume> owned, const FieldArrays& fields, FieldComponent component)
        : ResultSource(std::move(barrier), volume, std::move(owned)), fields(&fields), component(component)
    {}
    std::unique_ptr<ResultContainer> getResult(int32_t step) override;
    bool readsMagneticField() const override { return component >= FieldComponent::Hx; }

    const FieldArrays* fields;
    FieldComponent component;
};

/// The latest value of a port, as a complex value with 0 imaginary part.
template <typename T>
class ResultSourceScalarComplex : public ResultSource {
public:
    ResultSourceScalarComplex(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                              std::unique_ptr<IGridIteratorVolume> owned, const Port<T>& port)
        : ResultSource(std::move(barrier), volume, std::move(owned)), port(&port)
    {}
    std::unique_ptr<ResultContainer> getResult(int32_t step) override;
    bool readsFields() const override { return false; }

    const Port<T>* port;
};

/// Three field components on the box, as complex samples with 0 imaginary parts.
template <typename T>
class ResultSourceVector3DComplex : public ResultSource {
public:
    ResultSourceVector3DComplex(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                                std::unique_ptr<IGridIteratorVolume> owned, const FieldArrays& fields,
                                FieldComponent first)
        : ResultSource(std::move(barrier), volume, std::move(owned)), fields(&fields), first(first)
    {}
    std::unique_ptr<ResultContainer> getResult(int32_t step) override;
    bool readsMagneticField() const override { return first >= FieldComponent::Hx; }

    const FieldArrays* fields;
    FieldComponent first; ///< Ex or Hx; the next two follow
};

/// The field of one node at the node itself: each component the weighted sum of the values around the node where the
/// grid keeps them (the rule of `ResultFilterEdgeToNode`). The values lie on up to four rows of the grid, which the
/// updates of a wavefront finish at different moments; each row is read when it holds the values of the step
/// (`capture`), so that a point on the nodes lets the steps share a pass as one on a single row does.
class ResultSourceNodeValue : public ResultSource {
public:
    struct Term {
        int component; ///< of the sample: 0 for a single component, else x, y, z
        FieldComponent field;
        uint64_t index; ///< padded index in the field arrays
        size_t row;     ///< in `rows`
        double weight;
    };
    struct Row {
        uint64_t y, z;
    };

    /// `components`: 1 for a real sample of one component, 3 for a complex vector sample.
    ResultSourceNodeValue(std::unique_ptr<ExecutionBarrier> barrier, IGridIteratorVolume* volume,
                          std::unique_ptr<IGridIteratorVolume> owned, const FieldArrays& fields, bool magnetic,
                          int components, std::vector<Term> terms, std::vector<Row> rows);
    /// The sample of the step from the rows captured for it, or, for a step whose rows were not captured, from the
    /// field arrays as they are.
    std::unique_ptr<ResultContainer> getResult(int32_t step) override;
    bool readsMagneticField() const override { return magnetic; }

    const std::vector<Row>& getRows() const { return rows; }
    /// Whether any value of the grid goes into the sample's component (0 for a single one).
    bool reads(int component) const
    {
        return std::any_of(terms.begin(), terms.end(), [component](const Term& t) { return t.component == component; });
    }
    /// Adds the terms of the row, which holds the values of the step now. True once every row of the step is in.
    bool capture(int32_t step, size_t row);

private:
    struct Pending {
        std::array<double, 3> values{};
        size_t rows = 0;
    };

    const FieldArrays* fields;
    bool magnetic;
    int components;
    std::vector<Term> terms;
    std::vector<Row> rows;
    std::map<int32_t, Pending> pending;
};

} // namespace bv::fittd
