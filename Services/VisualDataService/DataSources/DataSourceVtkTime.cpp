/*
 * Serves a vector field over time while keeping the grid of one step. loadData stores the
 * identifiers and times of the steps through setSteps without reading a field; setTime then finds
 * the nearest step, fetches its binary entity and lets readStep parse it and mark the arrays of
 * the wanted quantity. Each read replaces the grid object, so a pointer from getGrid has to be
 * fetched again after setTime.
 */
#include "VisualDataService/DataSources/DataSourceVtkTime.h"

#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Results/EntityResultVtkTime.h"
#include "BVModelEntities/Storage/EntityAPI.h"

#include <vtkCellData.h>
#include <vtkPointData.h>
#include <vtkXMLRectilinearGridReader.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace bv::visual {

DataSourceVtkTime::DataSourceVtkTime() : m_grid(vtkSmartPointer<vtkRectilinearGrid>::New())
{}

bool DataSourceVtkTime::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase>)
{
    auto* result = dynamic_cast<EntityResultVtkTime*>(data.get());
    if (!result)
        return false;
    const EntityVersions steps = result->getDataList();
    setSteps(result->getQuantityName(), {steps.begin(), steps.end()},
             {result->getTimeList().begin(), result->getTimeList().end()}, result->getScaleFactor());
    return true;
}

// The step and the time at the same index belong together: setTime searches the times and uses the
// index it finds for the steps.
void DataSourceVtkTime::setSteps(std::string quantity, std::vector<std::pair<UID, UID>> steps,
                                 std::vector<double> times, double scaleFactor)
{
    reset();
    m_quantity = std::move(quantity);
    m_steps = std::move(steps);
    m_times = std::move(times);
    m_scaleFactor = scaleFactor;
}

void DataSourceVtkTime::reset()
{
    m_grid = vtkSmartPointer<vtkRectilinearGrid>::New();
    m_pointVectors = m_cellVectors = false;
}

double DataSourceVtkTime::bound(int index) const
{
    double bounds[6];
    m_grid->GetBounds(bounds);
    return bounds[index] * m_scaleFactor;
}

void DataSourceVtkTime::setTime(double time)
{
    // The tolerance is relative to the last time: with times up to 10, requests less than 1e-9
    // apart count as the same and keep the grid.
    if (m_times.empty() || std::abs(time - m_currentTime) < m_times.back() * 1e-10)
        return;
    size_t nearest = 0;
    for (size_t i = 1; i < m_times.size(); ++i) {
        if (std::abs(m_times[i] - time) < std::abs(m_times[nearest] - time))
            nearest = i;
    }

    std::unique_ptr<EntityBase> step;
    // A time without a step leaves the pointer null and ends in the same exception as an
    // unreadable entity.
    if (nearest < m_steps.size())
        step = EntityAPI::readEntityFromEntityIDandVersion(m_steps[nearest].first, m_steps[nearest].second);
    const auto* bytes = dynamic_cast<const EntityBinaryData*>(step.get());
    if (!bytes)
        throw std::runtime_error("The field of the time step " + std::to_string(m_times[nearest]) + " cannot be read");
    const std::vector<char>& data = bytes->getData();
    // The text ends at the first null byte, or with the data if there is none.
    readStep({data.data(), strnlen(data.data(), data.size())});
    m_currentTime = time;
}

void DataSourceVtkTime::readStep(const std::string& document)
{
    auto reader = vtkSmartPointer<vtkXMLRectilinearGridReader>::New();
    reader->ReadFromInputStringOn();
    reader->SetInputString(document);
    reader->Update();
    m_grid = reader->GetOutput();

    // An array may have no name, and a string must not be compared with a null pointer. Making the
    // array active lets filters that ask for the vectors find it.
    const auto activate = [&](vtkDataSetAttributes* attributes, bool& flag) {
        for (int i = 0; i < attributes->GetNumberOfArrays(); ++i) {
            const char* name = attributes->GetArrayName(i);
            if (name && m_quantity == name) {
                attributes->SetActiveVectors(name);
                flag = true;
            }
        }
    };
    activate(m_grid->GetCellData(), m_cellVectors);
    activate(m_grid->GetPointData(), m_pointVectors);
}

} // namespace bv::visual
