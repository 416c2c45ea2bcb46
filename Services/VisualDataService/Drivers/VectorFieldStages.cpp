#include "VisualDataService/Drivers/VectorFieldStages.h"

#include <vtkActor.h>
#include <vtkArrowSource.h>
#include <vtkBandedPolyDataContourFilter.h>
#include <vtkCell.h>
#include <vtkCellDataToPointData.h>
#include <vtkCutter.h>
#include <vtkExtractVectorComponents.h>
#include <vtkFeatureEdges.h>
#include <vtkGeometryFilter.h>
#include <vtkGlyph3D.h>
#include <vtkHedgeHog.h>
#include <vtkMaskPoints.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkVectorNorm.h>

#include <cmath>
#include <stdexcept>

namespace bv::visual {

void VectorFieldStages::carryCellsToPoints(vtkDataSet* data, bool fromCurrent)
{
    auto toPoints = vtkSmartPointer<vtkCellDataToPointData>::New();
    if (fromCurrent)
        current().connect(toPoints);
    else
        toPoints->SetInputData(data);
    toPoints->ProcessAllArraysOn();
    toPoints->Update();
    m_current = PipelinePort(toPoints);
}

PipelinePort VectorFieldStages::selectDisplayScalars()
{
    const PropertyBundleDataHandleVisUnstructuredVector* settings = getVolumeSettings();
    double range[2];
    if (settings && settings->GetSelectedVisType() == PropertiesVisUnstructuredVector::Contour2D &&
        settings->GetSelectedVisComp() != PropertiesVisUnstructuredVector::Absolute) {
        const int component = settings->GetSelectedVisComp();
        if (component > 2)
            throw std::invalid_argument("Unsupported visualization component");
        auto components = vtkSmartPointer<vtkExtractVectorComponents>::New();
        current().connect(components);
        components->ExtractToFieldDataOff();
        const PipelinePort chosen(components, component);
        chosen.getDataSet()->GetScalarRange(range);
        setDataRange(range);
        return chosen;
    }
    auto norm = vtkSmartPointer<vtkVectorNorm>::New();
    current().connect(norm);
    norm->NormalizeOff();
    norm->Update();
    norm->GetOutput()->GetScalarRange(range);
    setDataRange(range);
    return PipelinePort(norm);
}

PipelinePort VectorFieldStages::createArrowSource()
{
    const auto type = getArrowSettings().GetSelectedArrowType();
    if (type != PropertiesVisUnstructuredVector::Flat3D && type != PropertiesVisUnstructuredVector::Shaded3D)
        return {};
    auto arrow = vtkSmartPointer<vtkArrowSource>::New();
    arrow->SetTipResolution(6);
    arrow->SetTipRadius(0.1);
    arrow->SetTipLength(0.35);
    arrow->SetShaftResolution(6);
    arrow->SetShaftRadius(0.03);
    if (type == PropertiesVisUnstructuredVector::Flat3D)
        return PipelinePort(arrow);
    auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    normals->SetInputConnection(arrow->GetOutputPort());
    normals->SetFeatureAngle(80);
    normals->FlipNormalsOff();
    normals->Update();
    return PipelinePort(normals);
}

void VectorFieldStages::buildArrows(const PipelinePort& input, osg::Switch& root)
{
    const PropertyBundleDataHandleVisUnstructuredVectorSurface& settings = getArrowSettings();
    auto mask = vtkSmartPointer<vtkMaskPoints>::New();
    input.connect(mask);
    mask->SetMaximumNumberOfPoints(std::max(settings.getMaxArrows(), 1));
    mask->RandomModeOn();
    mask->SetRandomModeType(randomPointSampling);
    mask->Update();

    // An arrow of the largest magnitude shown is 0.1 D k long.
    const double largest = m_dataRange ? std::abs((*m_dataRange)[1]) : 0.0;
    const double length = 0.1 * getArrowDiagonal() * settings.GetArrowScale();
    const double scale = largest != 0 ? length / largest : length;

    PipelinePort arrows;
    if (const PipelinePort source = createArrowSource(); !source.empty()) {
        auto glyphs = vtkSmartPointer<vtkGlyph3D>::New();
        glyphs->SetInputConnection(mask->GetOutputPort());
        glyphs->SetSourceConnection(0, source.getProducer()->GetOutputPort());
        glyphs->ScalingOn();
        glyphs->SetColorModeToColorByScalar();
        glyphs->SetScaleModeToScaleByScalar();
        glyphs->SetVectorModeToUseVector();
        glyphs->SetScaleFactor(scale);
        glyphs->OrientOn();
        glyphs->Update();
        arrows = PipelinePort(glyphs);
    } else if (settings.GetSelectedArrowType() == PropertiesVisUnstructuredVector::Hedgehog) {
        auto hedgehog = vtkSmartPointer<vtkHedgeHog>::New();
        hedgehog->SetInputConnection(mask->GetOutputPort());
        hedgehog->SetVectorModeToUseVector();
        hedgehog->SetScaleFactor(scale);
        hedgehog->Update();
        arrows = PipelinePort(hedgehog);
    } else {
        // No arrows, but still the colour scale.
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        setupLookupTable(mapper);
        return;
    }

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    arrows.connect(mapper);
    setupLookupTable(mapper);
    mapper->UseLookupTableScalarRangeOn();
    mapper->SetScalarModeToUsePointData();
    mapper->SetColorModeToMapScalars();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    addActor(root, actor);
}

PipelinePort VectorFieldStages::buildCutPlane(osg::Switch& root)
{
    const PipelinePort input = current();
    if (skipsPlanarCut() && input.getProducer()) {
        vtkDataSet* data = input.getDataSet();
        if (data && data->GetNumberOfCells() > 0 && data->GetCell(0)->GetCellDimension() == 2) {
            auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
            input.connect(geometry);
            m_current = PipelinePort(geometry);
            return m_current;
        }
    }

    const PropertyBundleDataHandlePlane& planeSettings = *getPlaneSettings();
    const std::array<double, 3> normal = planeNormal(planeSettings);
    const std::array<double, 3> origin = planeOrigin(planeSettings, getItemBounds());
    auto plane = vtkSmartPointer<vtkPlane>::New();
    plane->SetNormal(normal.data());
    plane->SetOrigin(origin.data());
    auto cutter = vtkSmartPointer<vtkCutter>::New();
    input.connect(cutter);
    cutter->SetCutFunction(plane);
    cutter->Update();

    const PropertyBundleDataHandleVisUnstructuredVector& settings = *getVolumeSettings();
    if (settings.GetShow2dMesh()) {
        auto edges = vtkSmartPointer<vtkFeatureEdges>::New();
        edges->SetInputConnection(cutter->GetOutputPort());
        edges->BoundaryEdgesOn();
        edges->ColoringOff();
        const vtkSmartPointer<vtkActor> mesh = actorOn(edges->GetOutputPort());
        mesh->GetMapper()->SetScalarModeToUseCellData();
        mesh->GetMapper()->ScalarVisibilityOff();
        mesh->GetProperty()->SetColor(settings.GetColor2dMeshR(), settings.GetColor2dMeshG(),
                                      settings.GetColor2dMeshB());
        addActor(root, mesh);
    }
    return PipelinePort(cutter);
}

void VectorFieldStages::build2DVisualization(osg::Switch& root)
{
    const PropertyBundleDataHandleVisUnstructuredVector& settings = *getVolumeSettings();
    m_current = buildCutPlane(root);
    if (needsRange()) {
        vtkDataSet* cut = m_current.getDataSet();
        if (!cut || cut->GetNumberOfPoints() == 0 || cut->GetNumberOfCells() == 0)
            return;
    }

    switch (settings.GetSelectedVisType()) {
    case PropertiesVisUnstructuredVector::Arrows2D: {
        const PipelinePort scalars = selectDisplayScalars();
        if (!needsRange() || hasRange())
            buildArrows(scalars, root);
        break;
    }
    case PropertiesVisUnstructuredVector::Contour2D: {
        const PipelinePort scalars = selectDisplayScalars();
        if (needsRange() && !hasRange())
            break;
        auto bands = vtkSmartPointer<vtkBandedPolyDataContourFilter>::New();
        scalars.connect(bands);
        bands->GenerateContourEdgesOn();
        bands->SetScalarModeToValue();
        bands->GenerateValues(m_scalingHandle->GetColourResolution(), (*m_dataRange)[0], (*m_dataRange)[1]);
        bands->Update();
        if (settings.GetShow2dIsolines()) {
            vtkMapper::SetResolveCoincidentTopologyToPolygonOffset();
            const vtkSmartPointer<vtkActor> isolines = actorOn(bands->GetOutputPort(1));
            isolines->GetMapper()->ScalarVisibilityOff();
            isolines->GetProperty()->SetColor(settings.GetColor2dIsolinesR(), settings.GetColor2dIsolinesG(),
                                              settings.GetColor2dIsolinesB());
            addActor(root, isolines);
        }
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputConnection(bands->GetOutputPort());
        setupLookupTable(mapper);
        mapper->UseLookupTableScalarRangeOn();
        mapper->SetScalarModeToUseCellData();
        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(mapper);
        addActor(root, actor);
        break;
    }
    case PropertiesVisUnstructuredVector::UnknownType:
        throw std::invalid_argument("Unsuported vector visualization type");
    default: break;
    }
}

void VectorFieldStages::endBuild(std::string& colorRamp)
{
    getColorRamp(colorRamp);
    writeBackRange();
    m_current = PipelinePort();
}

} // namespace bv::visual
