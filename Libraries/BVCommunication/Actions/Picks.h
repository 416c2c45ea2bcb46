#pragma once

// What the user has picked in the 3D view, at the request of a service.

namespace bv::actions::picks {

/// With Action and Info, and with the options that the service gave.
inline constexpr char EntitiesSelected[] = "Model.Event.EntitiesSelected";

} // namespace bv::actions::picks

namespace bv::keys::picks {

/// What the picks are for.
inline constexpr char Action[] = "Model.Selection.Action";
/// A JSON text with parallel lists, which have an entry for each pick.
inline constexpr char Info[] = "Model.Selection.Info";
inline constexpr char EntityIDs[] = "modelID";
inline constexpr char FaceNames[] = "faceName";
inline constexpr char EdgeNames[] = "edgeName";
inline constexpr char PointsX[] = "intersectionPointX";
inline constexpr char PointsY[] = "intersectionPointY";
inline constexpr char PointsZ[] = "intersectionPointZ";

/// The action for which the model service makes an annotation of the faces, and its options.
inline constexpr char PortAction[] = "PORT";
/// The full name without its number.
inline constexpr char BaseNameOption[] = "BaseName";
/// A subclass of EntityFaceAnnotation. Without it, the annotation is of that class itself.
inline constexpr char EntityTypeOption[] = "EntityType";
/// Of the model's new version.
inline constexpr char DescriptionOption[] = "ModelStateName";
/// From 0 to 255.
inline constexpr char RedOption[] = "colorR";
inline constexpr char GreenOption[] = "colorG";
inline constexpr char BlueOption[] = "colorB";

} // namespace bv::keys::picks
