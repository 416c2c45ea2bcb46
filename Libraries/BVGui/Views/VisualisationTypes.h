/*
 * Combines a bit set of kinds with a map that may give a kind its own view flags. The two are
 * independent: removing a kind leaves its flags in the map, and flags may be set for a kind that
 * is not in the set. Changes made through the methods raise a marker for the part they touch, and
 * both markers stay up until resetModified is called.
 */
#pragma once

#include "BVGui/Views/WidgetViewBase.h"

#include <map>
#include <optional>

namespace bv {

/// The ways in which an entity can be shown, with view flags for single ways. Two markers tell what was changed since
/// `resetModified`; they are neither compared nor written.
class BV_GUI_EXPORT VisualisationTypes : public Serializable {
public:
    // Each kind has a bit of its own, so that kinds combine by or. The sum is what JSON holds, so
    // a changed number would give stored sets another meaning.
    enum VisualisationType : uint64_t {
        Text = 0x1,
        Table = 0x2,
        Plot1D = 0x4,
        Curve = 0x8,
        Range = 0x10,
        GraphicsView = 0x20,
        GraphicsItem = 0x40,
        GraphicsConnection = 0x80,
        Image = 0x100,
        PDF = 0x200,
    };
    using Visualisations = Flags<VisualisationType>;
    using CustomViewFlags = std::map<VisualisationType, WidgetViewBase::ViewFlags>;
    friend BV_FLAG_OPERATORS(VisualisationType)

    VisualisationTypes() = default;
    // The qualified name calls this class's own reader without virtual dispatch. Both markers stay
    // false, since reading does not go through the setters.
    explicit VisualisationTypes(const ConstJsonObject& object) { VisualisationTypes::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool operator==(const VisualisationTypes& other) const;

    Visualisations getVisualisations() const { return m_visualisations; }
    void setVisualisations(Visualisations kinds);
    // Adding kinds that are all present leaves the set equal and so does not raise the marker.
    void addVisualisation(Visualisations kinds) { setVisualisations(m_visualisations | kinds); }

    /// Does nothing unless all of the kinds are present.
    void removeVisualisation(Visualisations kinds);

    /// Whether any of the kinds is present.
    bool hasVisualisation(Visualisations kinds) const { return m_visualisations.hasAny(kinds); }
    bool hasVisualisations() const { return !m_visualisations.isEmpty(); }

    void addTextVisualisation() { addVisualisation(Text); }
    void addTableVisualisation() { addVisualisation(Table); }
    void addPlot1DVisualisation() { addVisualisation(Plot1D); }
    void addCurveVisualisation() { addVisualisation(Curve); }
    void addRangeVisualisation() { addVisualisation(Range); }
    void addGraphicsViewVisualisation() { addVisualisation(GraphicsView); }
    void addGraphicsItemVisualisation() { addVisualisation(GraphicsItem); }
    void addGraphicsConnectionVisualisation() { addVisualisation(GraphicsConnection); }
    void addImageVisualisation() { addVisualisation(Image); }
    void addPDFVisualisation() { addVisualisation(PDF); }

    // Holds also when other kinds are set: for the number 5, both this and visualiseAsPlot1D are
    // true.
    bool visualiseAsText() const { return hasVisualisation(Text); }
    bool visualiseAsTable() const { return hasVisualisation(Table); }
    bool visualiseAsPlot1D() const { return hasVisualisation(Plot1D); }
    bool visualiseAsCurve() const { return hasVisualisation(Curve); }
    bool visualiseAsRange() const { return hasVisualisation(Range); }
    bool visualiseAsGraphicsView() const { return hasVisualisation(GraphicsView); }
    bool visualiseAsGraphicsItem() const { return hasVisualisation(GraphicsItem); }
    bool visualiseAsGraphicsConnection() const { return hasVisualisation(GraphicsConnection); }
    bool visualiseAsImage() const { return hasVisualisation(Image); }
    bool visualiseAsPDF() const { return hasVisualisation(PDF); }

    const CustomViewFlags& getCustomViewFlags() const { return m_customViewFlags; }
    // Empty when the kind has no entry, which is not the same as an entry with no flags.
    std::optional<WidgetViewBase::ViewFlags> getCustomViewFlags(VisualisationType kind) const;
    void setCustomViewFlags(VisualisationType kind, WidgetViewBase::ViewFlags flags);

    /// Counts as a change even when there were none.
    void clearCustomViewFlags();

    bool getVisualizationsModified() const { return m_visualisationsModified; }
    bool getCustomViewFlagsModified() const { return m_customViewFlagsModified; }
    void resetModified() { m_visualisationsModified = m_customViewFlagsModified = false; }

private:
    friend struct json::FieldTable<VisualisationTypes>;

    Visualisations m_visualisations;
    // Ordered by kind, so the entries are written from the lowest number up.
    CustomViewFlags m_customViewFlags;
    bool m_visualisationsModified = false;
    bool m_customViewFlagsModified = false;
};

} // namespace bv
