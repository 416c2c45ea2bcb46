/*
 * Shows a complex vector field by reducing its amplitudes and phases to one real vector array. The
 * two data sets are merged, and a calculator evaluates a text function chosen by the selected
 * quantity, giving the array DisplayField. That result becomes the current stage, is carried to
 * the points if the vectors lie at cells, and is drawn by the shared volume stages. The settings
 * must be read before a build, because they supply the quantity, the phase and the plane.
 */
#include "VisualDataService/Drivers/VtkDriverVectorVolumeComplex.h"

#include "VisualDataService/DataSources/DataSourceVtkComplex.h"

#include <vtkArrayCalculator.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkMergeArrays.h>
#include <vtkPointData.h>

namespace bv::visual {

void VtkDriverVectorVolumeComplex::setProperties(EntityBase* visualisation)
{
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    // Kept apart because buildNode overwrites the label with degrees for the phase, and needs the
    // unit to restore it for the other quantities.
    m_unit = m_colorRampLabel;
    m_plane = std::make_unique<PropertyBundleDataHandlePlane>(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVisVectorVolumeComplex>(visualisation);
}

void VtkDriverVectorVolumeComplex::deletePropertyHandles()
{
    m_plane.reset();
    m_settings.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

PipelinePort VtkDriverVectorVolumeComplex::getItemData() const
{
    return PipelinePort(m_item->getAmplitudes());
}

std::array<double, 6> VtkDriverVectorVolumeComplex::getItemBounds() const
{
    return m_item->getBounds();
}

double VtkDriverVectorVolumeComplex::getArrowDiagonal() const
{
    std::array<double, 6> bounds{};
    m_item->getAmplitudes()->GetBounds(bounds.data());
    return diagonalOf(bounds) * m_item->getScaleFactor();
}

// Builds one term for each axis and joins them with the unit vectors. With S for the inverse
// scale, the x term of the real part reads Mx * cos(Px * S) * iHat * S: the inner S restores the
// phase in radians, the outer one the amplitude.
std::string VtkDriverVectorVolumeComplex::functionFor(PropertiesVisCartesianVector::VisualizationQuantity quantity,
                                                      double scale, double phaseDegrees)
{
    // The arrays were multiplied by the scale with the geometry; S undoes that. Written at full precision: six
    // decimals would make the field of a nanometre model zero.
    const std::string s = calculatorNumber(1.0 / scale);
    // The chosen phase comes in degrees, but the calculator's cosine takes radians.
    const std::string phi = calculatorNumber(phaseDegrees * 3.14159265358979323846 / 180);
    const auto perComponent = [&](auto term) {
        return term("x", "iHat") + " + " + term("y", "jHat") + " + " + term("z", "kHat");
    };
    switch (quantity) {
    case PropertiesVisCartesianVector::Real:
        return perComponent([&](const std::string& c, const std::string& hat) {
            return "M" + c + " * cos(P" + c + " * " + s + ") * " + hat + " * " + s;
        });
    case PropertiesVisCartesianVector::Imag:
        return perComponent([&](const std::string& c, const std::string& hat) {
            return "M" + c + " * sin(P" + c + " * " + s + ") * " + hat + " * " + s;
        });
    case PropertiesVisCartesianVector::Magnitude: return "(Mx * iHat + My * jHat + Mz * kHat) * " + s;
    case PropertiesVisCartesianVector::Phase:
        // The phase in degrees, wrapped into [-180, 180).
        return perComponent([&](const std::string& c, const std::string& hat) {
            const std::string degrees = "P" + c + " * " + s + " * 180.0 / 3.141592653589793";
            // For 270 degrees, floor(450 / 360) is 1 and the result is -90; 180 becomes -180.
            // There is no outer S here, as the amplitude plays no part and the phase has already
            // been restored.
            return "(" + degrees + " - 360.0 * floor((" + degrees + " + 180.0) / 360.0)) * " + hat;
        });
    // The field at one moment of its cycle, M * cos(P + phi). With an amplitude of 2 and a phase
    // of 0, a chosen phase of 0 gives 2, and 180 gives -2.
    case PropertiesVisCartesianVector::PhaseProjected:
        return perComponent([&](const std::string& c, const std::string& hat) {
            return "M" + c + " * cos(P" + c + " * " + s + " + " + phi + ") * " + hat + " * " + s;
        });
    default: return {};
    }
}

// Leaves the current stage as it was when either the amplitudes or the phases have no active
// vectors.
void VtkDriverVectorVolumeComplex::buildDisplayField()
{
    const bool cells = m_item->hasCellVectors();
    const auto attributes = [&](vtkDataSet* data) -> vtkDataSetAttributes* {
        return cells ? static_cast<vtkDataSetAttributes*>(data->GetCellData()) : data->GetPointData();
    };
    vtkDataArray* amplitudes = attributes(m_item->getAmplitudes())->GetVectors();
    vtkDataArray* phases = attributes(m_item->getPhases())->GetVectors();
    if (!amplitudes || !phases)
        return;
    // The variables below find their arrays by these names, and distinct names keep the two apart
    // once they are merged into one data set. The names are set on the item's own arrays.
    amplitudes->SetName("Magnitude");
    phases->SetName("Phase");

    auto merge = vtkSmartPointer<vtkMergeArrays>::New();
    merge->AddInputData(m_item->getAmplitudes());
    merge->AddInputData(m_item->getPhases());

    const double scale = m_item->getScaleFactor();
    const vtkSmartPointer<vtkArrayCalculator> calculator = calculateOnScaled(PipelinePort(merge), scale, cells);
    calculator->AddVectorVariable("M", "Magnitude", 0, 1, 2);
    calculator->AddVectorVariable("P", "Phase", 0, 1, 2);
    const char* axes[] = {"x", "y", "z"};
    for (int c = 0; c < 3; ++c) {
        // Component 0 becomes Mx and Px, 1 becomes My and Py, 2 becomes Mz and Pz, the names that
        // functionFor writes into its terms.
        calculator->AddScalarVariable((std::string("M") + axes[c]).c_str(), "Magnitude", c);
        calculator->AddScalarVariable((std::string("P") + axes[c]).c_str(), "Phase", c);
    }
    calculator->SetResultArrayName("DisplayField");
    calculator->SetFunction(functionFor(m_settings->GetSelectedVisQuantity(), scale, m_settings->GetPhase()).c_str());
    // Runs the calculator now, so that the stage handed on already holds its result.
    calculator->Update();
    m_current = PipelinePort(calculator);
}

std::string VtkDriverVectorVolumeComplex::buildNode(DataSourceManagerItem* item, std::string& colorRamp)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;
    beginBuild();

    m_item = dynamic_cast<DataSourceVtkComplex*>(item);
    if (m_item) {
        buildDisplayField();
        const bool drawable = carryDisplayFieldToPoints(m_item->hasCellVectors());
        // Set on each build and before endBuild, since the quantity may have changed since the
        // last one.
        m_colorRampLabel =
            m_settings->GetSelectedVisQuantity() == PropertiesVisCartesianVector::Phase ? "Degrees" : m_unit;
        // Without a drawable display field nothing is drawn, but the build is still closed.
        if (drawable)
            drawVolumeField(*root);
        endBuild(colorRamp);
    }
    return finish(*root, start);
}

} // namespace bv::visual
