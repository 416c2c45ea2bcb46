/*
 * Keeps the numbered step descriptions as text and turns one into a Step when the input reaches
 * it. Pointer moves pass through the active step's limits into the current position, which that
 * step's points follow; a click hands those points over to the engine, and the next step is then
 * read against them. Steps refer to the engine's points, so clearing has to drop both together.
 */
#include "BVRubberband/Engine/RubberbandEngine.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"
#include "BVRubberband/Engine/DebugText.h"

#include <sstream>

namespace rbeCore {

// On success the swap leaves the caller's pointer null; with a number already taken it still holds
// the point.
void RubberbandEngine::addPoint(std::unique_ptr<Point>&& point)
{
    if (point && !hasPoint(point->id()))
        m_points[point->id()].swap(point);
}

void RubberbandEngine::replaceOrigin(float u, float v, float w)
{
    m_origin.set(u, v, w);
}

void RubberbandEngine::updateCurrent(float u, float v, float w)
{
    // The limits go first, so whatever reads m_current afterwards sees the limited position. While
    // they run, m_current still holds the previous one.
    if (const Step* const active = findStep(m_currentStep))
        active->adjustCoordinateToLimits(u, v, w);
    m_current.set(u, v, w);
}

void RubberbandEngine::setupFromJson(const char* description)
{
    clear();

    bv::JsonDocument document;
    if (!description || !document.fromJson(description) || !bv::json::isArray(document, keys::Steps))
        return;
    for (const bv::JsonValue& entry : bv::json::getArray(document, keys::Steps)) {
        // An entry without an integer step number ends the reading, and the steps filed before it
        // stay. A number that occurs again replaces the earlier text.
        if (!bv::json::isInt(entry, keys::Step))
            return;
        m_steps[bv::json::getInt(entry, keys::Step)].json = bv::JsonDocument::of(entry).toJson();
    }
}

void RubberbandEngine::clear()
{
    // Steps go before the points, as their formulas and connections refer to them. The origin and
    // the current position are left as they are.
    for (auto& [number, entry] : m_steps)
        entry.step.reset();
    m_points.clear();
    m_currentStep = 0;
}

void RubberbandEngine::activateStepOne()
{
    if (m_currentStep == 0)
        activate(1);
}

void RubberbandEngine::activateNextStep()
{
    if (!hasNextStep())
        return;
    // Must come before activate, because the next step looks up points in the engine while it is
    // read. The qualified name bypasses an override in a derived class.
    RubberbandEngine::applyCurrentStep();
    activate(m_currentStep + 1);
}

void RubberbandEngine::applyCurrentStep()
{
    if (Step* const active = findStep(m_currentStep))
        active->givePointOwnershipToEngine(*this);
}

std::string RubberbandEngine::pointsJsonArray() const
{
    std::string text = "[";
    // The size exceeds 1 once an object follows the bracket, so no comma precedes the first one.
    for (const auto& [id, point] : m_points)
        text += (text.size() > 1 ? "," : "") + point->toFixedJsonObject();
    return text + ']';
}

std::list<const AbstractConnection*> RubberbandEngine::connectionsToDisplay() const
{
    std::list<const AbstractConnection*> connections;
    if (const Step* const active = findStep(m_currentStep))
        active->addConnectionsToList(connections, false);
    return connections;
}

std::string RubberbandEngine::connectionsJsonArray() const
{
    std::ostringstream entries;
    bool isFirst = true;
    if (const Step* const active = findStep(m_currentStep))
        active->addConnectionsToJsonArray(entries, isFirst, false);
    return '[' + entries.str() + ']';
}

std::string RubberbandEngine::debugInformation() const
{
    const std::string indent = "\t\t";
    std::vector<std::string> points;
    for (const auto& [id, point] : m_points)
        points.push_back(point->debugInformation(indent));
    std::vector<std::string> steps;
    for (const auto& [number, entry] : m_steps) {
        steps.push_back(entry.step ? entry.step->debugInformation(indent)
                                   : debugText::object(indent, {{keys::ID, std::to_string(number)},
                                                                {"json", debugText::quoted(entry.json)}}));
    }

    return "RubberbandEngine -  Data\n" + debugText::object("", {{"Origin", m_origin.debugInformation("\t")},
                                                                 {"Current", m_current.debugInformation("\t")},
                                                                 {keys::Points, debugText::array("", points)},
                                                                 {"Steps", debugText::array("", steps)}});
}

Step* RubberbandEngine::findStep(int number) const
{
    const auto entry = m_steps.find(number);
    return entry == m_steps.end() ? nullptr : entry->second.step.get();
}

void RubberbandEngine::activate(int number)
{
    m_currentStep = number;
    if (const auto entry = m_steps.find(number); entry != m_steps.end()) {
        // Stored only when it has been read, so that a step cannot name itself as its history.
        auto step = std::make_unique<Step>();
        step->setupFromJson(*this, entry->second.json);
        entry->second.step = std::move(step);
    }
}

} // namespace rbeCore
