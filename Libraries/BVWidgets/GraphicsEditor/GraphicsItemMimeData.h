#pragma once

namespace bv {

/// The formats in which a drag from the picker tells a view, in UTF-8, what is dragged and from where.
inline constexpr const char* graphicsItemNameMimeType = "GraphicsItem.Name";
inline constexpr const char* graphicsPickerKeyMimeType = "GraphicsItem.PickerKey";

} // namespace bv
