/*
 * Builds one step from its JSON text and serves it while it is active: its limits adjust the
 * pointer's coordinates, its points can be named by formulas, and its connections are listed for
 * drawing. An item can refer only to points that exist when it is parsed. The step owns its points
 * until a click passes them to the engine, but keeps plain pointers to them afterwards, so it must
 * not be used once the engine's points are gone.
 */
#include "BVRubberband/Engine/Step.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"
#include "BVRubberband/Engine/DebugText.h"
#include "BVRubberband/Engine/RubberbandEngine.h"
#include "BVRubberband/Formulas/ParserAPI.h"

#include <algorithm>

namespace rbeCore {
namespace {

namespace json = bv::json;
using bv::JsonValue;
using rbeCalc::ParserAPI::parseFormula;

bool hasTexts(const JsonValue& entry, std::initializer_list<const char*> names)
{
    return std::ranges::all_of(names, [&](const char* name) { return json::isString(entry, name); });
}

/// Empty when the text selects a coordinate; null when it names no point.
std::optional<const AbstractPoint*> readWholePoint(const RubberbandEngine& engine, const Step& step,
                                                   const std::string& text)
{
    // Stays All unless parsePoint finds a selector: "origin.u" gives an empty result, while "$99"
    // for a missing point gives a filled one that holds null.
    eAxisDistance component = eAxisDistance::All;
    const AbstractPoint* const point = rbeCalc::ParserAPI::parsePoint(engine, &step, text, component);
    return component == eAxisDistance::All ? std::optional(point) : std::nullopt;
}

std::unique_ptr<AbstractConnection> readLine(const RubberbandEngine& engine, const Step& step, const JsonValue& entry)
{
    if (!hasTexts(entry, {keys::From, keys::To}))
        return nullptr;
    const auto from = readWholePoint(engine, step, json::getString(entry, keys::From));
    const auto to = readWholePoint(engine, step, json::getString(entry, keys::To));
    // This tests the optionals and not the pointers, so an end that names no point is kept as null
    // and the line still counts.
    return from && to ? std::make_unique<LineConnection>(*from, *to) : nullptr;
}

std::unique_ptr<AbstractConnection> readCircle(const RubberbandEngine& engine, const Step& step, const JsonValue& entry)
{
    if (!hasTexts(entry, {keys::Midpoint, keys::Orientation, keys::Radius}))
        return nullptr;
    const auto orientation = orientationTexts.findValue(json::getString(entry, keys::Orientation));
    const auto center = readWholePoint(engine, step, json::getString(entry, keys::Midpoint));
    if (!orientation || !center)
        return nullptr;

    auto circle = std::make_unique<CircleConnection>();
    circle->setOrientation(*orientation);
    circle->setCenterpoint(*center);
    // A radius that cannot be parsed gives a null formula and does not reject the circle, unlike
    // an unknown orientation.
    circle->setRadius(parseFormula(engine, &step, json::getString(entry, keys::Radius)));
    return circle;
}

} // namespace

void Step::setupFromJson(const RubberbandEngine& engine, const std::string& text)
{
    using Reader = bool (Step::*)(const RubberbandEngine&, const JsonValue&);
    // The order matters: connections come last so that they can name the points of this step, and
    // a fault in one list also keeps the later lists from being read.
    constexpr std::pair<const char*, Reader> lists[] = {
        {keys::Limits, &Step::readLimit}, {keys::Points, &Step::readPoint}, {keys::Connections, &Step::readConnection}};

    bv::JsonDocument step;
    step.parse(text);
    // All of these keys are required, though the lists may be empty. On failure the members stay
    // unchanged.
    if (!json::isInt(step, keys::Step) || !json::isBool(step, keys::MayEndWithout) ||
        !json::isString(step, keys::Projection) ||
        !std::ranges::all_of(lists, [&](const auto& list) { return json::isArray(step, list.first); }))
        return;

    m_id = json::getInt(step, keys::Step);
    m_mayEndWithout = json::getBool(step, keys::MayEndWithout);
    const std::optional<eProjection> projection = projectionTexts.findValue(json::getString(step, keys::Projection));
    if (!projection)
        return;
    m_projection = *projection;

    for (const auto& [name, read] : lists) {
        for (const JsonValue& entry : json::getArray(step, name)) {
            if (!(this->*read)(engine, entry))
                return;
        }
    }
}

bool Step::readLimit(const RubberbandEngine& engine, const JsonValue& entry)
{
    if (!hasTexts(entry, {keys::Axis, keys::Value}))
        return false;
    const std::optional<AxisLimit> axis = axisLimitTexts.findValue(json::getString(entry, keys::Axis));
    // A value that is no formula drops only this limit, and reading goes on; an unknown axis ends
    // it.
    if (rbeCalc::Formula value = parseFormula(engine, this, json::getString(entry, keys::Value)); axis && value)
        addLimit({*axis, std::move(value)});
    return axis.has_value();
}

bool Step::readPoint(const RubberbandEngine& engine, const JsonValue& entry)
{
    if (!json::isInt(entry, keys::ID) || !hasTexts(entry, {keys::U, keys::V, keys::W}))
        return false;
    const int id = json::getInt(entry, keys::ID);
    // A number may occur once among this step and the engine, or the engine would refuse the point
    // when it is handed over.
    if (hasPoint(id) || engine.hasPoint(id))
        return false;

    const auto formula = [&](const char* name) { return parseFormula(engine, this, json::getString(entry, name)); };
    // The formulas are parsed before the point is added, so a point can name earlier points of its
    // step but not itself.
    auto point = std::make_unique<Point>(formula(keys::U), formula(keys::V), formula(keys::W));
    point->setId(id);
    addPoint(std::move(point));
    return true;
}

bool Step::readConnection(const RubberbandEngine& engine, const JsonValue& entry)
{
    const JsonValue* const ignore = json::find(entry, keys::IgnoreInHistory);
    if (!json::isString(entry, keys::Type) || (ignore && !ignore->IsBool()))
        return false;

    std::unique_ptr<AbstractConnection> connection;
    const std::string type = json::getString(entry, keys::Type);
    if (type == keys::Line) {
        connection = readLine(engine, *this, entry);
    } else if (type == keys::Circle) {
        connection = readCircle(engine, *this, entry);
    } else if (type == keys::History && json::isInt(entry, keys::Step)) {
        const int number = json::getInt(entry, keys::Step);
        // A step that is described but not activated, this one included, is skipped and reading
        // goes on; an unknown number ends it. So a history leads only to steps activated earlier,
        // and following it comes to an end.
        if (!engine.step(number))
            return engine.hasStep(number);
        connection = std::make_unique<HistoryConnection>(*engine.step(number));
    }
    if (!connection)
        return false;

    connection->setIgnoreInHistory(ignore && ignore->GetBool());
    m_connections.push_back(std::move(connection));
    return true;
}

void Step::addPoint(std::unique_ptr<Point>&& point)
{
    // The map of plain pointers decides whether the number is free. After the swap the caller's
    // pointer is null.
    if (point && m_points.emplace(point->id(), point.get()).second)
        m_ownedPoints[point->id()].swap(point);
}

void Step::givePointOwnershipToEngine(RubberbandEngine& engine)
{
    // The flag drops on the first call, so a second one cannot hand over pointers that were
    // already moved out.
    if (!std::exchange(m_hasPointOwnership, false))
        return;
    for (auto& [id, point] : m_ownedPoints) {
        // Frozen before the move, since the current position goes on changing. The object keeps
        // its address, so m_points and the formulas that refer to it remain valid.
        point->freeze();
        engine.addPoint(std::move(point));
    }
}

void Step::adjustCoordinateToLimits(float& u, float& v, float& w) const
{
    for (const Limit& limit : m_limits)
        limit.clamp(u, v, w);
}

void Step::addConnectionsToList(std::list<const AbstractConnection*>& list, bool asHistory) const
{
    for (const auto& connection : m_connections) {
        // Applies only when a later step shows this one; an ignored history then leaves out
        // everything behind it as well.
        if (asHistory && connection->ignoreInHistory())
            continue;
        if (connection->type() == AbstractConnection::History)
            static_cast<const HistoryConnection&>(*connection).reference().addConnectionsToList(list, true);
        else
            list.push_back(connection.get());
    }
}

void Step::addConnectionsToJsonArray(std::ostream& stream, bool& isFirst, bool asHistory) const
{
    for (const auto& connection : m_connections) {
        if (!asHistory || !connection->ignoreInHistory())
            connection->addToJsonArray(stream, isFirst);
    }
}

std::string Step::debugInformation(const std::string& prefix) const
{
    // A step in no known plane describes nothing that could be read back.
    const std::optional<std::string_view> projection = projectionTexts.findText(m_projection);
    if (!projection)
        return {};

    std::vector<std::string> points;
    for (const auto& [id, point] : m_points)
        points.push_back(point->debugInformation(prefix + "\t\t"));
    std::vector<std::string> connections;
    for (const auto& connection : m_connections)
        connections.push_back(connection->debugInformation(prefix + "\t\t"));

    return debugText::object(prefix, {{keys::Step, std::to_string(m_id)},
                                      {keys::MayEndWithout, m_mayEndWithout ? "true" : "false"},
                                      {keys::Projection, debugText::quoted(*projection)},
                                      {keys::Points, debugText::array(prefix, points)},
                                      {keys::Connections, debugText::array(prefix, connections)}});
}

} // namespace rbeCore
