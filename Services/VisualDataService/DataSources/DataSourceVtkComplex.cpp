/*
 * Reads a complex field as two rectilinear grids, one with amplitudes and one with phases, from
 * VTK XML texts. loadData unpacks the entity and load does the work: it parses both texts, makes
 * the quantity's arrays active if it is a vector, and multiplies the field by a complex
 * normalisation factor in place. The two grids belong together, so amplitude and phase arrays must
 * agree in name and shape. The scale factor touches only the bounds, not the grids or values.
 */
#include "VisualDataService/DataSources/DataSourceVtkComplex.h"

#include "BVModelEntities/Results/EntityResultVtkComplex.h"

#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkXMLRectilinearGridReader.h>

#include <cmath>
#include <cstring>

namespace bv::visual {
namespace {

vtkSmartPointer<vtkRectilinearGrid> readRectilinearGrid(const std::string& text)
{
    auto reader = vtkSmartPointer<vtkXMLRectilinearGridReader>::New();
    reader->ReadFromInputStringOn();
    reader->SetInputString(text);
    reader->Update();
    // Taking a reference here keeps the grid alive when the reader is destroyed on return.
    vtkSmartPointer<vtkRectilinearGrid> grid = reader->GetOutput();
    return grid;
}

/// Makes the arrays of that name the active vectors of both grids. True when the amplitudes have one.
bool activate(vtkDataSetAttributes* amplitudes, vtkDataSetAttributes* phases, const std::string& name)
{
    bool found = false;
    for (int i = 0; i < amplitudes->GetNumberOfArrays(); ++i) {
        const char* arrayName = amplitudes->GetArrayName(i);
        if (arrayName && name == arrayName) {
            amplitudes->SetActiveVectors(arrayName);
            phases->SetActiveVectors(arrayName);
            found = true;
        }
    }
    return found;
}

/// Multiplies the amplitudes by the factor's modulus and adds its argument to the phases.
bool normalise(vtkDataSetAttributes* amplitudes, vtkDataSetAttributes* phases, const std::string& name, double modulus,
               double argument)
{
    vtkDataArray* amplitude = amplitudes->GetArray(name.c_str());
    vtkDataArray* phase = phases->GetArray(name.c_str());
    // The caller runs this for cell data and for point data, and the quantity may be in just one
    // of them, so its absence from both grids is no error. An array in one grid only, or two of
    // different shape, is refused.
    if (!amplitude && !phase)
        return true;
    if (!amplitude || !phase || amplitude->GetNumberOfTuples() != phase->GetNumberOfTuples() ||
        amplitude->GetNumberOfComponents() != phase->GetNumberOfComponents())
        return false;
    const vtkIdType values = amplitude->GetNumberOfValues();
    for (vtkIdType i = 0; i < values; ++i) {
        // Values are counted through all tuples: with 3 components, i = 7 is component 7 % 3 = 1
        // of tuple 7 / 3 = 2.
        const int component = int(i % amplitude->GetNumberOfComponents());
        const vtkIdType tuple = i / amplitude->GetNumberOfComponents();
        amplitude->SetComponent(tuple, component, amplitude->GetComponent(tuple, component) * modulus);
        phase->SetComponent(tuple, component, phase->GetComponent(tuple, component) + argument);
    }
    // SetComponent does not update the modification time, by which VTK notices that ranges and
    // filter results are out of date.
    amplitude->Modified();
    phase->Modified();
    return true;
}

// Cuts the buffer at its first zero byte, or takes all of it if there is none. An empty result
// makes load return false.
std::string untilZero(const std::vector<char>& bytes)
{
    return {bytes.data(), strnlen(bytes.data(), bytes.size())};
}

} // namespace

DataSourceVtkComplex::DataSourceVtkComplex()
    : m_amplitudes(vtkSmartPointer<vtkRectilinearGrid>::New()), m_phases(vtkSmartPointer<vtkRectilinearGrid>::New())
{}

// The grids keep their unscaled coordinates. With a scale factor of 2, an axis from -1 to 1 is
// reported as -2 to 2.
std::array<double, 6> DataSourceVtkComplex::getBounds() const
{
    std::array<double, 6> bounds{};
    m_amplitudes->GetBounds(bounds.data());
    for (double& bound : bounds)
        bound *= m_scaleFactor;
    return bounds;
}

bool DataSourceVtkComplex::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase>)
{
    auto* result = dynamic_cast<EntityResultVtkComplex*>(data.get());
    if (!result)
        return false;
    std::string quantity;
    EntityResultVtkComplex::eQuantityType type = EntityResultVtkComplex::VectorMagnitudePhase;
    std::vector<char> amplitudes, phases;
    result->getComplexData(quantity, type, amplitudes, phases);
    // Any type other than VectorMagnitudePhase is loaded without active vectors.
    return load(quantity, type == EntityResultVtkComplex::VectorMagnitudePhase, untilZero(amplitudes),
                untilZero(phases), result->getScaleFactor(), result->getNormalizationFactor());
}

bool DataSourceVtkComplex::load(const std::string& quantity, bool vectorQuantity, const std::string& amplitudes,
                                const std::string& phases, double scaleFactor, std::complex<double> normalisation)
{
    // Everything is replaced before the first check, so a failed load shows nothing of an earlier
    // one. After a later failure the grids may already be filled or partly normalised, so a false
    // result means that the item is not to be used.
    m_amplitudes = vtkSmartPointer<vtkRectilinearGrid>::New();
    m_phases = vtkSmartPointer<vtkRectilinearGrid>::New();
    m_pointVectors = m_cellVectors = false;
    m_scaleFactor = scaleFactor;
    // Kept for reference beside the arrays, which already contain the factor after a successful
    // load; it must not be applied to them again.
    m_normalisation = normalisation;
    if (amplitudes.empty() || phases.empty())
        return false;
    m_amplitudes = readRectilinearGrid(amplitudes);
    m_phases = readRectilinearGrid(phases);

    if (vectorQuantity) {
        m_cellVectors = activate(m_amplitudes->GetCellData(), m_phases->GetCellData(), quantity);
        m_pointVectors = activate(m_amplitudes->GetPointData(), m_phases->GetPointData(), quantity);
    }

    // Multiplying complex numbers multiplies moduli and adds arguments. The factor 0 + 2i has
    // modulus 2 and argument pi / 2, about 1.571, so amplitude 3 with phase 0.5 becomes 6 with
    // 2.071. The phases must therefore be in radians, and the sums are not wrapped back into one
    // turn.
    const double modulus = std::abs(normalisation);
    const double argument = std::atan2(normalisation.imag(), normalisation.real());
    // An infinite or NaN factor would spread into the values, so it is refused before an array is
    // changed.
    if (!std::isfinite(modulus) || !std::isfinite(argument))
        return false;
    if (!normalise(m_amplitudes->GetCellData(), m_phases->GetCellData(), quantity, modulus, argument) ||
        !normalise(m_amplitudes->GetPointData(), m_phases->GetPointData(), quantity, modulus, argument))
        return false;
    m_amplitudes->Modified();
    m_phases->Modified();
    return true;
}

} // namespace bv::visual
