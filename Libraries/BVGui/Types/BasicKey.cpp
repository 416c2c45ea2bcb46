/*
 * Converts shortcut keys to and from text. One table holds the pairs for both directions, and both
 * functions hand their work to a wrapper that adds the logging and the fallback.
 */
#include "BVGui/Types/BasicKey.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

// Modifiers such as `Ctrl` are entries like the letters. The digits go by the bare character: "7"
// is read as `Digit7`, whereas "Digit7" is not in the table and gives `A`. A key added to the enum
// needs a pair here, or it would be written as "A".
constexpr auto basicKeyTexts = makeEnumTexts<BasicKey>({
    {BasicKey::A, "A"},         {BasicKey::B, "B"},
    {BasicKey::C, "C"},         {BasicKey::D, "D"},
    {BasicKey::E, "E"},         {BasicKey::F, "F"},
    {BasicKey::G, "G"},         {BasicKey::H, "H"},
    {BasicKey::I, "I"},         {BasicKey::J, "J"},
    {BasicKey::K, "K"},         {BasicKey::L, "L"},
    {BasicKey::M, "M"},         {BasicKey::N, "N"},
    {BasicKey::O, "O"},         {BasicKey::P, "P"},
    {BasicKey::Q, "Q"},         {BasicKey::R, "R"},
    {BasicKey::S, "S"},         {BasicKey::T, "T"},
    {BasicKey::U, "U"},         {BasicKey::V, "V"},
    {BasicKey::W, "W"},         {BasicKey::X, "X"},
    {BasicKey::Y, "Y"},         {BasicKey::Z, "Z"},
    {BasicKey::Digit1, "1"},    {BasicKey::Digit2, "2"},
    {BasicKey::Digit3, "3"},    {BasicKey::Digit4, "4"},
    {BasicKey::Digit5, "5"},    {BasicKey::Digit6, "6"},
    {BasicKey::Digit7, "7"},    {BasicKey::Digit8, "8"},
    {BasicKey::Digit9, "9"},    {BasicKey::Digit0, "0"},
    {BasicKey::Alt, "Alt"},     {BasicKey::Shift, "Shift"},
    {BasicKey::Ctrl, "Ctrl"},   {BasicKey::CapsLock, "CapsLock"},
    {BasicKey::Tab, "Tab"},     {BasicKey::Return, "Return"},
    {BasicKey::Space, "Space"}, {BasicKey::Backspace, "Backspace"},
    {BasicKey::Del, "Del"},     {BasicKey::Up, "Up"},
    {BasicKey::Down, "Down"},   {BasicKey::Left, "Left"},
    {BasicKey::Right, "Right"}, {BasicKey::F1, "F1"},
    {BasicKey::F2, "F2"},       {BasicKey::F3, "F3"},
    {BasicKey::F4, "F4"},       {BasicKey::F5, "F5"},
    {BasicKey::F6, "F6"},       {BasicKey::F7, "F7"},
    {BasicKey::F8, "F8"},       {BasicKey::F9, "F9"},
    {BasicKey::F10, "F10"},     {BasicKey::F11, "F11"},
    {BasicKey::F12, "F12"},
});
// Since `A` is also a real key, callers cannot tell from the result alone whether the input was
// unknown; the log entry is the one difference.
constexpr EnumNames basicKeyNames{basicKeyTexts, "Unknown basic key", BasicKey::A};

} // namespace

std::string toString(BasicKey key)
{
    return basicKeyNames.toText(key);
}

// Does not throw on unknown text, so a caller that must reject it has to check the text itself.
BasicKey stringToBasicKey(std::string_view text)
{
    return basicKeyNames.toValue(text);
}

} // namespace bv
