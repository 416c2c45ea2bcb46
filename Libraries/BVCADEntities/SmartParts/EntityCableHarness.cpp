/*
 * Builds the facets of a cable harness from an XML description. updatePart takes the text from the
 * stored data, has it parsed into segments with resolved end points, settles one radius for all of
 * them and appends a closed triangle mesh per segment to the emptied facets. Problems in the
 * description are gathered in one string on the way, so a segment with an unknown knot does not
 * stop the others from being drawn.
 */
#include "BVCADEntities/SmartParts/EntityCableHarness.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVSystem/Text/NumberText.h"

#include <gp_XYZ.hxx>
#include <tinyxml2.h>

#include <algorithm>
#include <numbers>

BV_REGISTER_ENTITY(EntityCableHarness);

namespace {

using tinyxml2::XMLElement;

struct CableSegment {
    gp_XYZ from;
    gp_XYZ to;
};

std::vector<const XMLElement*> getListEntries(const XMLElement* list, const char* name)
{
    std::vector<const XMLElement*> entries;
    for (auto* entry = list ? list->FirstChildElement(name) : nullptr; entry; entry = entry->NextSiblingElement(name))
        entries.push_back(entry);
    return entries;
}

std::string getAttribute(const XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

/// In the order of their knots' IDs, and each once.
std::vector<CableSegment> extractHarnessData(std::string_view text, std::string& errors)
{
    tinyxml2::XMLDocument xml;
    if (xml.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        errors += std::string("The description cannot be read: ") + xml.ErrorStr() + '\n';
        return {};
    }
    const XMLElement* harness = xml.FirstChildElement("Harness");
    if (!harness || !harness->FirstChildElement("Knots")) {
        errors += "The description has no harness with knots.\n";
        return {};
    }

    std::map<std::string, gp_XYZ> knots;
    for (const XMLElement* knot : getListEntries(harness->FirstChildElement("Knots"), "Knot")) {
        // A missing or unreadable coordinate counts as 0 and is not reported. Of two knots with
        // the same ID the later one wins.
        const auto coordinate = [knot](const char* axis) {
            return bv::NumberText::parsePrefix<double>(getAttribute(knot, axis)).value_or(0.0);
        };
        knots[getAttribute(knot, "ID")] = {coordinate("X"), coordinate("Y"), coordinate("Z")};
    }
    // The set sorts the pairs and drops repeats. A pair and its reverse are different entries, so
    // A to B and B to A give two segments.
    std::set<std::pair<std::string, std::string>> ends;
    for (const XMLElement* segment : getListEntries(harness->FirstChildElement("Segments"), "Segment"))
        ends.emplace(getAttribute(segment, "Knot1ID"), getAttribute(segment, "Knot2ID"));

    std::vector<CableSegment> segments;
    for (const auto& [from, to] : ends) {
        if (knots.contains(from) && knots.contains(to))
            segments.push_back({knots[from], knots[to]});
        else
            errors += "The segment from \"" + from + "\" to \"" + to + "\" names an unknown knot, and is left out.\n";
    }
    return segments;
}

/// Rings of nodes from the pole behind the segment's start to the pole beyond its end, joined by triangles.
void addCapsule(const CableSegment& segment, double radius, EntityFacetData& facets)
{
    using std::numbers::pi;
    constexpr int ringPoints = 10;
    constexpr int capSteps = ringPoints / 2;
    constexpr bv::UID faceID = 1;

    const double length = (segment.to - segment.from).Modulus();
    // Knots in the same place give no direction to divide by, so such a segment adds no nodes.
    if (!std::isfinite(length) || length <= 1e-20 || !std::isfinite(radius) || radius <= 0.0)
        return;
    const gp_XYZ axis = (segment.to - segment.from) / length;
    // The cross product with Z vanishes for an axis along Z, so Y takes its place there. For the
    // axis (1, 0, 0), u is (0, 1, 0) and w is (0, 0, 1).
    const gp_XYZ u = (std::abs(axis.Z()) < 0.999 ? gp_XYZ(0, 0, 1) : gp_XYZ(0, 1, 0)).Crossed(axis).Normalized();
    const gp_XYZ w = axis.Crossed(u);

    std::vector<Geometry::Node>& nodes = facets.getNodeVector();
    const size_t firstNode = nodes.size();
    // The height runs from 0 at the first pole to 1 at the second.
    const auto addRing = [&](const gp_XYZ& centre, double height) {
        const double latitude = (height - 0.5) * pi;
        for (int index = 0; index < ringPoints; ++index) {
            const double turn = double(index) / ringPoints;
            const gp_XYZ normal = (u * std::cos(2 * pi * turn) + w * std::sin(2 * pi * turn)) * std::cos(latitude) +
                                  axis * std::sin(latitude);
            const gp_XYZ position = centre + normal * radius;
            Geometry::Node& node = nodes.emplace_back();
            node.setCoords(position.X(), position.Y(), position.Z());
            node.setNormals(normal.X(), normal.Y(), normal.Z());
            node.setUVpar(turn, height);
        }
    };
    // Steps 0 to 5 make six rings per cap. Both caps have a ring at height 0.5, one around each
    // end of the segment, and the strip between these two is the cylinder's wall. That makes 12
    // rings, 120 nodes and 220 triangles.
    for (int step = 0; step <= capSteps; ++step)
        addRing(segment.from, 0.5 * step / capSteps);
    for (int step = 0; step <= capSteps; ++step)
        addRing(segment.to, 0.5 + 0.5 * step / capSteps);

    // The last ring starts no strip, as none follows it. Indices count from the start of the whole
    // list, past the nodes of earlier segments.
    for (size_t ring = firstNode; ring + ringPoints < nodes.size(); ring += ringPoints) {
        for (int index = 0; index < ringPoints; ++index) {
            const bv::UID here = ring + index;
            const bv::UID next = ring + (index + 1) % ringPoints;
            facets.getTriangleList().emplace_back(here, next, here + ringPoints, faceID);
            facets.getTriangleList().emplace_back(here + ringPoints, next, next + ringPoints, faceID);
        }
    }
}

} // namespace

EntityCableHarness::EntityCableHarness(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntitySmartPart(id, parent, observer, modelState)
{
    setDefaultIcons("Default/CableHarnessVisible", "Default/CableHarnessHidden");
}

void EntityCableHarness::updatePart()
{
    std::string text;
    // The text ends at the first zero byte, or at the end of the data if there is none. Data that
    // cannot be loaded leaves it empty, which the parser reports as an error.
    if (const EntityBinaryData* description = getData())
        text.assign(description->getData().begin(), std::ranges::find(description->getData(), '\0'));
    std::string errors;
    const std::vector<CableSegment> segments = extractHarnessData(text, errors);
    if (!errors.empty())
        BV_USER_LOG_WARNING("Cable harness \"" << getName() << "\": " << errors);

    const auto* setting = getProperties().getProperty<EntityPropertiesDouble>("#Cable radius");
    double radius = setting ? setting->getValue() : 0.0;
    // With segments of length 10 and 20 the radius becomes 0.1 + 0.2 = 0.3.
    if (radius == 0.0) {
        for (const CableSegment& segment : segments)
            radius += 0.01 * (segment.to - segment.from).Modulus();
    }

    if (!getFacets())
        resetFacets();
    EntityFacetData& facets = *getFacets();
    // Existing facets are reused, so what the last update left has to go before segments are
    // appended.
    facets.getNodeVector().clear();
    facets.getTriangleList().clear();
    facets.getErrorString() = errors;
    for (const CableSegment& segment : segments)
        addCapsule(segment, radius, facets);
    facets.setModified();
}
