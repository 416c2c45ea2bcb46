#pragma once

#include "BVCore/Types/UID.h"

#include <cstdint>
#include <string>

class EntityFacetData;
class TopoDS_Shape;

namespace bv::geometry {

class Application;

/// Writes the model's bodies for meshing into the content of one file. Throws std::runtime_error when that fails.
class CADWriter {
public:
    explicit CADWriter(Application& application) : m_application(application) {}
    virtual ~CADWriter() = default;

    virtual void write(std::string& content) = 0;

protected:
    /// The bodies that the model service names for meshing, without construction sub-shapes.
    UIDList getEntitiesForMeshing() const;

    Application& m_application;
};

/// The exact shapes, with names and colours.
class STEPWriter : public CADWriter {
public:
    using CADWriter::CADWriter;
    void write(std::string& content) override;

    /// All shells in one solid where that solid is valid, oriented to enclose its volume; else the shape itself.
    static TopoDS_Shape makeSolidFromShells(const TopoDS_Shape& shape);
};

/// The facets of the bodies.
class TriangleCADWriter : public CADWriter {
public:
    using CADWriter::CADWriter;
    void write(std::string& content) override;

protected:
    virtual void initialize() = 0;
    virtual void writeEntity(const std::string& name, const EntityFacetData& facets, std::string& content) = 0;

    /// As the C format "%g", in the "C" locale.
    static void appendNumber(std::string& content, double value);
};

/// ASCII STL, one solid for each body.
class STLWriter : public TriangleCADWriter {
public:
    using TriangleCADWriter::TriangleCADWriter;

protected:
    void initialize() override {}
    void writeEntity(const std::string& name, const EntityFacetData& facets, std::string& content) override;
};

/// Wavefront OBJ, one object for each body, with texture coordinates and normals.
class OBJWriter : public TriangleCADWriter {
public:
    using TriangleCADWriter::TriangleCADWriter;

protected:
    void initialize() override { m_vertexOffset = 1; }
    void writeEntity(const std::string& name, const EntityFacetData& facets, std::string& content) override;

private:
    uint64_t m_vertexOffset = 1;
};

} // namespace bv::geometry
