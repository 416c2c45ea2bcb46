/*
 * Feeds vector data on unstructured meshes into the shared vector field stages. The base class
 * opens the build, has cell values carried to the points, lets the derived driver draw and then
 * closes the build, which receives the colour ramp. The surface driver draws arrows directly,
 * while the volume driver leaves the choice to the shared stages, which reach its settings through
 * the overridden getters.
 */
#include "VisualDataService/Drivers/VtkDriverUnstructuredVector.h"

#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"

namespace bv::visual {

std::string VtkDriverUnstructuredVectorBase::buildNode(DataSourceManagerItem* item, std::string& colorRamp)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;
    beginBuild();

    m_item = dynamic_cast<DataSourceUnstructuredMesh*>(item);
    if (m_item) {
        // Either kind of cell value is enough to need the conversion; a mesh with point data alone
        // goes on unchanged.
        if (m_item->hasCellScalars() || m_item->hasCellVectors())
            carryCellsToPoints(m_item->getDataSet(), false);
        draw(*root);
        endBuild(colorRamp);
    }
    return finish(*root, start);
}

// Dereferences the item, so it may be called only after buildNode has found a mesh; the same holds
// for the bounds.
PipelinePort VtkDriverUnstructuredVectorBase::getItemData() const
{
    return PipelinePort(m_item->getDataSet());
}

std::array<double, 6> VtkDriverUnstructuredVectorBase::getItemBounds() const
{
    return m_item->getBounds();
}

void VtkDriverUnstructuredVectorSurface::setProperties(EntityBase* visualisation)
{
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVisUnstructuredVectorSurface>(visualisation);
}

void VtkDriverUnstructuredVectorSurface::deletePropertyHandles()
{
    m_settings.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

void VtkDriverUnstructuredVectorSurface::draw(osg::Switch& root)
{
    // The magnitude is computed from the current stage first, and the arrows are built on that
    // result.
    buildArrows(magnitudeOf(current()), root);
}

void VtkDriverUnstructuredVectorVolume::setProperties(EntityBase* visualisation)
{
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    m_plane = std::make_unique<PropertyBundleDataHandlePlane>(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVisUnstructuredVector>(visualisation);
}

void VtkDriverUnstructuredVectorVolume::deletePropertyHandles()
{
    m_plane.reset();
    m_settings.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

void VtkDriverUnstructuredVectorVolume::draw(osg::Switch& root)
{
    drawVolumeField(root);
}

} // namespace bv::visual
