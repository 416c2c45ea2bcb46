#pragma once

#include "BVCore/Types/UID.h"

#include <cstdint>

namespace wsk {

using UID = bv::UID;

/// The kinds of objects. Callers test some of them by number, so the values stay.
enum objectType : int {
    otNone = 0,
    otCheckBox = 2,
    otLineEdit = 3,
    otMainWindow = 4,
    otToolButton = 5,
    otNiceLineEdit = 6,
    otTabToolBarPage = 7,
    otTabToolBarGroup = 8,
    otTabToolBarSubGroup = 9,
    otTreeWidget = 10,
    otCustom = 100,
};

/// Event bits that notifiers receive.
enum eventType : std::uint64_t {
    /// A button was pressed or a check box toggled by the user, or a shortcut stood in for the press.
    etClicked = 0x10,
    /// The user clicked a tab of the main window's tab tool bar; the first information value is its index.
    etTabToolBarClicked = 0x400000,
    /// The user changed the text of a line edit.
    etTextChanged = 0x20000000,
};

} // namespace wsk
