#pragma once

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/ShapeLabel.h"

class PropertyDefiner;

/// A port of a time-domain solver that fills a range of coordinates, and is labelled with its name.
class BV_CAD_ENTITIES_EXPORT EntityRangePort : public EntityGeometry {
public:
    using EntityGeometry::EntityGeometry;

    /// The shape for the hidden numbers of the range, which the caller then sets, tessellates and stores. It also
    /// places the label. A range without extent gives the null shape.
    virtual TopoDS_Shape createShape(double radius, double tolerance) = 0;

    const bv::ShapeLabel& getLabel() const { return m_label; }

    /// A label follows the name, and is shown again.
    void setName(const std::string& name) override;

protected:
    using Vector = bv::ShapeLabel::Vector;

    struct Range {
        Vector min;
        Vector max;

        double getExtent(size_t axis) const { return max[axis] - min[axis]; }
        double getDiagonal() const;
        Vector getCentre() const;
    };

    /// "-X", "+X" and so on.
    static std::vector<std::string> getDirectionTexts() { return {"-X", "+X", "-Y", "+Y", "-Z", "+Z"}; }
    /// The unit vector for such a text, and the zero vector for any other.
    static Vector getVectorFromText(const std::string& text);
    Vector getDirection(const char* propertyName) const;

    static void createRangeProperties(const PropertyDefiner& range);
    /// With each pair of bounds in order.
    Range getRange() const;

    /// Puts the name on the side of the range to which the normal points, at that fraction of the diagonal from it.
    void placeLabel(const Range& range, const Vector& normal, const Vector& direction, double relativeGap);

    bool getBackfaceCulling() const override { return false; }
    void addSpecificMembersForVisualization(bv::JsonDocument& message) const override { m_label.addToMessage(message); }
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    bv::ShapeLabel m_label;
};
