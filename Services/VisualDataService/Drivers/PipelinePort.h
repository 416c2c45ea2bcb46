#pragma once

#include <vtkAlgorithm.h>
#include <vtkDataObject.h>
#include <vtkDataSet.h>
#include <vtkSmartPointer.h>

#include <array>
#include <map>
#include <string>

class PropertyBundleDataHandlePlane;
class vtkActor;

namespace bv::visual {

/// What the next stage of a pipeline reads: an output port of a filter, or a data set of a data item. It keeps the
/// filter alive, and with it the filters before it.
class PipelinePort {
public:
    PipelinePort() = default;
    explicit PipelinePort(vtkDataObject* data) : m_data(data) {}
    PipelinePort(vtkAlgorithm* producer, int index = 0) : m_producer(producer), m_index(index) {}

    bool empty() const { return !m_producer && !m_data; }
    vtkAlgorithm* getProducer() const { return m_producer; }

    /// Makes it the first input of the consumer.
    void connect(vtkAlgorithm* consumer) const
    {
        if (m_producer)
            consumer->SetInputConnection(m_producer->GetOutputPort(m_index));
        else
            consumer->SetInputDataObject(m_data);
    }

    /// The data, brought up to date.
    vtkDataSet* getDataSet() const
    {
        if (!m_producer)
            return vtkDataSet::SafeDownCast(m_data);
        m_producer->Update(m_index);
        return vtkDataSet::SafeDownCast(m_producer->GetOutputDataObject(m_index));
    }

private:
    vtkSmartPointer<vtkAlgorithm> m_producer;
    int m_index = 0;
    vtkSmartPointer<vtkDataObject> m_data;
};

/// The length of the diagonal of a bounding box given as minimum and maximum per axis.
double diagonalOf(const std::array<double, 6>& bounds);

/// The normal of the plane settings: an axis, or the free normal, which is (1, 0, 0) when all of it is zero. It is
/// not normalised.
std::array<double, 3> planeNormal(const PropertyBundleDataHandlePlane& plane);
/// Where a cut lies, and which of the plane's centre coordinates were taken from the data, by property name.
struct CutPlacement {
    std::array<double, 3> normal;
    std::array<double, 3> origin;
    std::map<std::string, double> placed;
};
/// The plane of the settings, as they give it. A plane that misses the bounds is refused, naming its centre and the
/// data's extent, but for a centre left at 0 (the default, which many results do not reach or only touch): that plane
/// passes through the middle of the data, and the coordinates it was given are reported as placed.
CutPlacement placePlane(const PropertyBundleDataHandlePlane& plane, const std::array<double, 6>& bounds,
                        const std::string& owner);

/// The random distribution of vtkMaskPoints that picks points of the data, of surfaces and volumes alike. The uniform
/// spatial ones of VTK 9.1 give their points the attributes of other points (and find none on surfaces), so arrows and
/// spheres would show values of the wrong places.
constexpr int randomPointSampling = 1;

/// An actor on a new polydata mapper that reads the port.
vtkSmartPointer<vtkActor> actorOn(vtkAlgorithmOutput* port);

/// The data cut by the plane of the settings (see placePlane), whose placed coordinates are added to `placed`.
/// Throws std::invalid_argument, naming the plane, when it misses the data or cuts no cell of them.
PipelinePort cutByPlane(const PipelinePort& input, const PropertyBundleDataHandlePlane& plane,
                        const std::array<double, 6>& bounds, const std::string& owner,
                        std::map<std::string, double>& placed);
/// The shape of an arrow glyph: one unit long, along x.
PipelinePort arrowShape();

} // namespace bv::visual

namespace bv::visual {

/// A number for a calculator's function text, at full precision and whatever the locale.
std::string calculatorNumber(double value);

} // namespace bv::visual
