#pragma once

#include "TimeDomainService/Loop/FieldArrays.h"
#include "TimeDomainService/Ports/ExcitationPort.h"
#include "TimeDomainService/Results/ResultContainers.h"

#include <memory>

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

} // namespace bv::fittd
