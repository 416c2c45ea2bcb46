/*
 * Holds what the drivers share at both ends of their work: the factory picks a driver from the
 * entity's class name, and the base class turns actors into scene nodes and the finished scene
 * into a string of bytes. A driver adds its actors with addActor() while it builds, then returns
 * what finish() gives it. Failures to write are thrown, so a caller does not receive a partial
 * scene.
 */
#include "VisualDataService/Drivers/VtkDriver.h"

#include "VisualDataService/Conversion/SceneGeometry.h"
#include "VisualDataService/Drivers/VtkDriverCartesianFaceScalar.h"
#include "VisualDataService/Drivers/VtkDriverCartesianVectorfield.h"
#include "VisualDataService/Drivers/VtkDriverFarfield.h"
#include "VisualDataService/Drivers/VtkDriverGeneric.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredScalar.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredVector.h"
#include "VisualDataService/Drivers/VtkDriverVectorVolumeComplex.h"
#include "VisualDataService/Drivers/VtkDriverVectorVolumeTime.h"

#include "BVModelEntities/Entity/EntityBase.h"

#include <osgDB/Options>
#include <osgDB/Registry>

#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace bv::visual {
namespace {

// The registry looks for the plug-in and loads it when it is not loaded yet. It keeps ownership,
// so the pointer must not be deleted; it is null when no plug-in is found.
osgDB::ReaderWriter* sceneWriter()
{
    return osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
}

} // namespace

// Because the start is moved to now, successive calls time successive steps: calls 2 and 5 seconds
// after the first start print 2 and 3.
void VtkDriver::reportTime(const std::string& text, Clock::time_point& start)
{
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> elapsed = now - start;
    std::cout << text << ": " << std::setprecision(6) << elapsed.count() << " sec." << std::endl;
    start = now;
}

// Uses the same lookup as serialise(), so a caller can find out before a build whether its result
// could be written.
bool VtkDriver::canSerialise()
{
    return sceneWriter() != nullptr;
}

std::string VtkDriver::serialise(const osg::Node& root)
{
    // Without the plug-in, an empty scene would be stored and shown as if it were the result.
    osgDB::ReaderWriter* writer = sceneWriter();
    if (!writer)
        throw std::runtime_error("No writer for binary scenes (the \"osgb\" plug-in of OpenSceneGraph) was found");
    std::ostringstream stream;
    const osg::ref_ptr<osgDB::Options> options = new osgDB::Options("Compressor=zlib");
    const osgDB::ReaderWriter::WriteResult result = writer->writeNode(root, stream, options.get());
    if (!result.success())
        throw std::runtime_error("The scene could not be written: " + result.message());
    // As an rvalue, the stream can hand over its buffer from C++20 on, which spares a copy of a
    // large scene.
    return std::move(stream).str();
}

void VtkDriver::addActor(osg::Switch& root, vtkActor* actor)
{
    // An actor that converts to nothing is left out, so the switch gets no null child.
    if (osg::ref_ptr<osg::Geode> geode = convertActorToGeode(actor))
        root.addChild(geode);
}

// The printed time runs from the last reset of the start, so it includes the pipeline work done
// since then as well as the writing.
std::string VtkDriver::finish(const osg::Node& root, Clock::time_point& start)
{
    std::string bytes = serialise(root);
    reportTime("VTK data serialized", start);
    return bytes;
}

// Names are compared exactly, so a derived entity class with its own name needs its own entry. The
// driver comes back without settings: call setProperties() before buildNode().
std::unique_ptr<VtkDriver> VtkDriverFactory::createDriver(const EntityBase& visualisation)
{
    const std::string className = visualisation.getClassName();
    if (className == "EntityVisCartesianFaceScalar")
        return std::make_unique<VtkDriverCartesianFaceScalar>();
    if (className == "EntityResult3D")
        return std::make_unique<VtkDriverCartesianVectorfield>();
    if (className == "EntityVisUnstructuredScalarSurface")
        return std::make_unique<VtkDriverUnstructuredScalarSurface>();
    if (className == "EntityVisUnstructuredScalarVolume")
        return std::make_unique<VtkDriverUnstructuredScalarVolume>();
    if (className == "EntityVisUnstructuredVectorVolume")
        return std::make_unique<VtkDriverUnstructuredVectorVolume>();
    if (className == "EntityVisUnstructuredVectorSurface")
        return std::make_unique<VtkDriverUnstructuredVectorSurface>();
    if (className == "EntityVisVtkVectorVolumeComplex")
        return std::make_unique<VtkDriverVectorVolumeComplex>();
    if (className == "EntityVisVtkVectorVolumeTime")
        return std::make_unique<VtkDriverVectorVolumeTime>();
    if (className == "EntityResultFarfield")
        return std::make_unique<VtkDriverFarfield>();
    // The fallback means that the result is not null, even for an unknown class.
    return std::make_unique<VtkDriverGeneric>();
}

} // namespace bv::visual
