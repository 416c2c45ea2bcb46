/*
 * Models what the engine draws during a step: lines, circles and references to earlier steps
 * behind one interface. Points and steps are held by pointer or reference and must outlive the
 * connections, while a circle's radius formula is moved into it. Output is produced on demand from
 * the present coordinates, so a connection needs no update when its points move.
 */
#pragma once

#include "BVRubberband/Engine/AbstractPoint.h"
#include "BVRubberband/Formulas/AbstractCalculationItem.h"

// What is drawn while a step is active. Connections only borrow their points, any of which may be null.
namespace rbeCore {

// Declared only, since a reference needs no full type. The source file includes the definition.
class Step;

// Common base of the drawable kinds. The type is fixed on construction and tells them apart
// without a cast.
class BV_RUBBERBAND_EXPORT AbstractConnection {
public:
    enum connectionType { Line, Circle, History };

    explicit AbstractConnection(connectionType type) : m_type(type) {}
    virtual ~AbstractConnection() = default;

    connectionType type() const { return m_type; }

    /// Whether it is left out when a later step shows this one's step again.
    bool ignoreInHistory() const { return m_ignoreInHistory; }
    // Off by default, so a connection is repeated in later steps unless this is set.
    void setIgnoreInHistory(bool ignore) { m_ignoreInHistory = ignore; }

    virtual std::string debugInformation(const std::string& prefix) const = 0;

    /// All entries of one array share `isFirst`, which says that no comma is due yet.
    virtual void addToJsonArray(std::ostream& stream, bool& isFirst) const = 0;

private:
    connectionType m_type;
    bool m_ignoreInHistory = false;
};

// A line whose ends may be set after construction. A missing end does not suppress the entry; it
// is written with a substitute.
class BV_RUBBERBAND_EXPORT LineConnection : public AbstractConnection {
public:
    explicit LineConnection(const AbstractPoint* from = nullptr, const AbstractPoint* to = nullptr)
        : AbstractConnection(Line), m_from(from), m_to(to)
    {}

    const AbstractPoint* from() const { return m_from; }
    const AbstractPoint* to() const { return m_to; }
    void setFrom(const AbstractPoint* point) { m_from = point; }
    void setTo(const AbstractPoint* point) { m_to = point; }

    std::string debugInformation(const std::string& prefix) const override;
    void addToJsonArray(std::ostream& stream, bool& isFirst) const override;

private:
    const AbstractPoint* m_from;
    const AbstractPoint* m_to;
};

// A circle given by its centre, plane and radius. Until they are set it has no centre, lies in UV
// and has radius 0.
class BV_RUBBERBAND_EXPORT CircleConnection : public AbstractConnection {
public:
    CircleConnection() : AbstractConnection(Circle) {}

    const AbstractPoint* centerPoint() const { return m_center; }
    void setCenterpoint(const AbstractPoint* point) { m_center = point; }

    CircleOrientation orientation() const { return m_orientation; }
    void setOrientation(CircleOrientation orientation) { m_orientation = orientation; }
    // Empty for a value that has no text.
    std::string_view orientationToString() const { return orientationTexts.findText(m_orientation).value_or(""); }

    // Evaluates the formula on every call, with 0 if there is none.
    float radius() const { return valueOr(m_radius, 0); }
    void setRadius(rbeCalc::Formula radius) { m_radius = std::move(radius); }

    std::string debugInformation(const std::string& prefix) const override;
    void addToJsonArray(std::ostream& stream, bool& isFirst) const override;

private:
    const AbstractPoint* m_center = nullptr;
    CircleOrientation m_orientation = CircleOrientation::UV;
    rbeCalc::Formula m_radius;
};

/// Stands for the connections of an earlier step.
class BV_RUBBERBAND_EXPORT HistoryConnection : public AbstractConnection {
public:
    // Takes a reference because there has to be a step, unlike the points of the other kinds,
    // which may be missing.
    explicit HistoryConnection(const Step& reference) : AbstractConnection(History), m_reference(reference) {}

    const Step& reference() const { return m_reference; }

    std::string debugInformation(const std::string& prefix) const override;
    void addToJsonArray(std::ostream& stream, bool& isFirst) const override;

private:
    // Not owned. Being a reference, it cannot be changed later and rules out assignment.
    const Step& m_reference;
};

} // namespace rbeCore
