#pragma once

namespace bv {

/// What the client reports about a view of an entity.
enum class ViewChangedState {
    ViewClosed,
    ViewOpened,
    ViewContentSaved, ///< The content of a table or text view has been saved to the model.
    ViewDataLoaded,   ///< The data of a plot have arrived.
};

} // namespace bv
