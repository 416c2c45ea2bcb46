/*
 * Shows a vector field at one chosen time. The data source switches to the step, buildDisplayField
 * turns the step's vectors into an array named "DisplayField", and the stages inherited from
 * VectorFieldStages draw it. Those stages reach back through the private getters for the grid, its
 * bounds and the arrow size. The getters read m_item, so they work only once buildNode has set it
 * from the item it was given.
 */
#include "VisualDataService/Drivers/VtkDriverVectorVolumeTime.h"

#include "VisualDataService/DataSources/DataSourceVtkTime.h"

#include <vtkArrayCalculator.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>

namespace bv::visual {

void VtkDriverVectorVolumeTime::setProperties(EntityBase* visualisation)
{
    // This override ends in the base version, so the scaling handle goes as well, and all three
    // handles are then made anew for the given entity.
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    m_plane = std::make_unique<PropertyBundleDataHandlePlane>(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVisVectorVolumeTime>(visualisation);
}

void VtkDriverVectorVolumeTime::deletePropertyHandles()
{
    m_plane.reset();
    m_settings.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

PipelinePort VtkDriverVectorVolumeTime::getItemData() const
{
    return PipelinePort(m_item->getGrid());
}

std::array<double, 6> VtkDriverVectorVolumeTime::getItemBounds() const
{
    return {m_item->getXmin(), m_item->getXmax(), m_item->getYmin(),
            m_item->getYmax(), m_item->getZmin(), m_item->getZmax()};
}

double VtkDriverVectorVolumeTime::getArrowDiagonal() const
{
    std::array<double, 6> bounds{};
    m_item->getGrid()->GetBounds(bounds.data());
    return diagonalOf(bounds) * m_item->getScaleFactor();
}

void VtkDriverVectorVolumeTime::buildDisplayField()
{
    vtkRectilinearGrid* grid = m_item->getGrid();
    const bool cells = m_item->hasCellVectors();
    vtkDataArray* values = cells ? grid->GetCellData()->GetVectors() : grid->GetPointData()->GetVectors();
    // Without active vectors m_current stays as it was, and whether to draw is left to
    // carryDisplayFieldToPoints.
    if (!values)
        return;
    // The calculator looks its input up by name, so the active vectors are renamed on the data
    // source's own grid.
    values->SetName("Values");

    const double scale = m_item->getScaleFactor();
    const vtkSmartPointer<vtkArrayCalculator> calculator = calculateOnScaled(PipelinePort(grid), scale, cells);
    calculator->AddVectorVariable("V", "Values", 0, 1, 2);
    calculator->AddScalarVariable("Vx", "Values", 0);
    calculator->AddScalarVariable("Vy", "Values", 1);
    calculator->AddScalarVariable("Vz", "Values", 2);
    calculator->SetResultArrayName("DisplayField");
    // The result is multiplied by the reciprocal of the scale factor: a factor of 4 gives 0.25.
    calculator->SetFunction(("(Vx * iHat + Vy * jHat + Vz * kHat) * " + calculatorNumber(1.0 / scale)).c_str());
    calculator->Update();
    m_current = PipelinePort(calculator);
}

std::string VtkDriverVectorVolumeTime::buildNode(DataSourceManagerItem* item, std::string& colorRamp)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;
    beginBuild();

    // An item of another kind gives null: nothing is drawn, colorRamp keeps what the caller
    // passed, and the empty switch goes to finish.
    m_item = dynamic_cast<DataSourceVtkTime*>(item);
    if (m_item) {
        m_item->setTime(m_settings->GetTime());
        buildDisplayField();
        if (carryDisplayFieldToPoints(m_item->hasCellVectors()))
            drawVolumeField(*root);
        endBuild(colorRamp);
    }
    return finish(*root, start);
}

} // namespace bv::visual
