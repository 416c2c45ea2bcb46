#pragma once

#include <osg/Geode>
#include <osg/ref_ptr>

class vtkActor;

namespace bv::visual {

/// The geometry of an actor's polydata with its display properties, for the viewer: one geometry per kind of cell
/// (vertices, lines, polygons, strips), with their normals, colours and texture coordinates, and polygon edges drawn
/// over the surface when the actor shows them. Null, with a line on the standard output, when the actor's mapper has
/// no polydata as input.
///
/// Runs of cells of one kind and size are drawn as one primitive set, so per-cell attributes are repeated for each of
/// a cell's vertices. Nothing of the actor's placement or texture is taken over. Throws std::runtime_error when a
/// vertex or a normal is not finite in single precision.
osg::ref_ptr<osg::Geode> convertActorToGeode(vtkActor* actor);

} // namespace bv::visual
