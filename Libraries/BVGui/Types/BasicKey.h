#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// The keys that a shortcut can be made of.
enum class BasicKey {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Digit0,
    Alt,
    Shift,
    Ctrl,
    CapsLock,
    Tab,
    Return,
    Space,
    Backspace,
    Del,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// Both conversions log what they do not know and fall back to `A`.
BV_GUI_EXPORT std::string toString(BasicKey key);
BV_GUI_EXPORT BasicKey stringToBasicKey(std::string_view text);

} // namespace bv
