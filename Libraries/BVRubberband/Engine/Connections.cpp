/*
 * Writes a step's connections in two forms: indented text for debugging and compact JSON entries
 * for a shared array. The array's entries pass one isFirst flag along, which places the commas. A
 * history connection adds no entry of its own to the array but hands the stream and the flag on to
 * the step it refers to.
 */
#include "BVRubberband/Engine/Connections.h"

#include "BVRubberband/DescriptionKeys.h"
#include "BVRubberband/Engine/DebugText.h"
#include "BVRubberband/Engine/Step.h"
#include "BVSystem/Text/NumberText.h"

#include <ostream>

namespace rbeCore {
namespace {

// The point is nested one level deeper than its connection, hence the extra tab.
std::string describePoint(const AbstractPoint* point, const std::string& prefix)
{
    return point ? point->debugInformation(prefix + '\t') : "NULL";
}

// The substitute depends on the caller: a line writes 0 for a missing end, a circle writes null
// for a missing centre.
void writePoint(std::ostream& stream, const AbstractPoint* point, const char* ifMissing)
{
    if (point)
        point->addAsJsonObject(stream);
    else
        stream << ifMissing;
}

// Clears the flag while returning its old value, so the first entry gets no comma and each later
// one does. Call it once for each entry.
const char* separator(bool& isFirst)
{
    return std::exchange(isFirst, false) ? "" : ",";
}

} // namespace

std::string LineConnection::debugInformation(const std::string& prefix) const
{
    return debugText::object(prefix, {{keys::Type, debugText::quoted(keys::Line)},
                                      {keys::From, describePoint(m_from, prefix)},
                                      {keys::To, describePoint(m_to, prefix)}});
}

void LineConnection::addToJsonArray(std::ostream& stream, bool& isFirst) const
{
    // The member names are spelled out in these literals, so a change to the constants in keys has
    // to be repeated here and in the circle's version.
    writePoint(stream << separator(isFirst) << "{\"Type\":\"Line\",\"From\":", m_from, "0");
    writePoint(stream << ",\"To\":", m_to, "0");
    stream << '}';
}

std::string CircleConnection::debugInformation(const std::string& prefix) const
{
    return debugText::object(prefix, {{keys::Type, debugText::quoted(keys::Circle)},
                                      {keys::Midpoint, describePoint(m_center, prefix)},
                                      {keys::Orientation, debugText::quoted(orientationToString())},
                                      {keys::Radius, bv::NumberText::toFixed(radius())}});
}

void CircleConnection::addToJsonArray(std::ostream& stream, bool& isFirst) const
{
    writePoint(stream << separator(isFirst) << "{\"Type\":\"Circle\",\"Midpoint\":", m_center, "null");
    // The radius is computed at this moment, from the points as they are now.
    stream << ",\"Orientation\": \"" << orientationToString()
           << "\",\"Radius\": " << bv::NumberText::toGeneral(radius()) << '}';
}

std::string HistoryConnection::debugInformation(const std::string& prefix) const
{
    // Names the step by its number only, so the debug text does not repeat that step's
    // connections.
    return debugText::object(
        prefix, {{keys::Type, debugText::quoted(keys::History)}, {keys::Step, std::to_string(m_reference.id())}});
}

void HistoryConnection::addToJsonArray(std::ostream& stream, bool& isFirst) const
{
    // Passing the same flag on keeps the commas right whether the step writes no entry or several.
    m_reference.addConnectionsToJsonArray(stream, isFirst, true);
}

} // namespace rbeCore
