#pragma once

#include "BVResultDataAccess/Datasets/ParameterDescription.h"
#include "BVResultDataAccess/Datasets/QuantityDescription.h"

#include <list>
#include <memory>

/// One quantity with its values, and the parameters on which they depend. Datasets can share parameters.
class DatasetDescription {
public:
    using Parameters = std::list<std::shared_ptr<ParameterDescription>>;

    void addParameterDescription(std::shared_ptr<ParameterDescription> parameter)
    {
        m_parameters.push_back(std::move(parameter));
    }
    void addParameterDescriptions(Parameters parameters) { m_parameters.splice(m_parameters.end(), parameters); }
    const Parameters& getParameters() const { return m_parameters; }

    void setQuantityDescription(std::unique_ptr<QuantityDescription> quantity) { m_quantity = std::move(quantity); }
    /// Null until one is set. It stays in place when the dataset is moved.
    QuantityDescription* getQuantityDescription() { return m_quantity.get(); }
    const QuantityDescription* getQuantityDescription() const { return m_quantity.get(); }

private:
    Parameters m_parameters;
    std::unique_ptr<QuantityDescription> m_quantity;
};
