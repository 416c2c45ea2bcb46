#pragma once

#include "BVCore/Types/UID.h"

#include <osg/Node>
#include <osg/Switch>
#include <osg/ref_ptr>

#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <string>

class EntityBase;
class vtkActor;

namespace bv::visual {

class DataSourceManagerItem;

/// Turns one loaded result into the scene of one visualisation entity: a VTK pipeline chosen by the entity's
/// settings, whose actors become the children of a switch, written as compressed binary scene data.
class VtkDriver {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~VtkDriver() = default;

    /// Reads the entity's settings. The entity must outlive the driver.
    virtual void setProperties(EntityBase* visualisation) = 0;
    /// The scene's bytes; fills the colour ramp where the driver has one. A data item of another kind than the
    /// driver's gives an empty scene. Throws std::invalid_argument or std::logic_error for settings that it cannot
    /// draw, and std::runtime_error when the scene cannot be written.
    virtual std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) = 0;

    /// Prints the text with the seconds since `start` on the standard output, and restarts the clock.
    static void reportTime(const std::string& text, Clock::time_point& start);

    /// The binary scene format, compressed. Throws std::runtime_error when the process has no writer for it.
    static std::string serialise(const osg::Node& root);
    /// Whether scenes can be written: the writer is a plug-in that is found at run time.
    static bool canSerialise();

    /// The entities whose properties a build has changed, with their new versions.
    const std::list<UID>& getUpdatedEntityIDs() const { return m_updatedIDs; }
    const std::list<UID>& getUpdatedEntityVersions() const { return m_updatedVersions; }
    /// Number properties of the entity, by name, whose values the build took from the data and which the entity's
    /// owner should show: the colour range of an automatic scale, so that fixing the range keeps the colours.
    const std::map<std::string, double>& getFoundValues() const { return m_foundValues; }

protected:
    /// Converts the actor and adds its geometry to the switch.
    static void addActor(osg::Switch& root, vtkActor* actor);
    /// The frame of a build: times it, serialises the root, and times that.
    std::string finish(const osg::Node& root, Clock::time_point& start);

    std::list<UID> m_updatedIDs;
    std::list<UID> m_updatedVersions;
    std::list<bool> m_updateFlags;
    std::map<std::string, double> m_foundValues;
};

/// Chooses the driver by the visualisation entity's class; the generic one, which draws nothing, for any other.
class VtkDriverFactory {
public:
    static std::unique_ptr<VtkDriver> createDriver(const EntityBase& visualisation);
};

} // namespace bv::visual
