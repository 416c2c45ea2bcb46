/*
 * Converts sRGB colours to and from HSL, HSV, Oklab and Oklch, mixes two colours in a chosen space
 * and computes contrast. HSL and HSV share a hue hexagon; Oklch is Oklab in polar form and goes
 * through it. Each computed colour gets its red, green and blue through toChannel, which rounds
 * and clamps. The mixing helpers call the public conversions, and Color::interpolate picks among
 * them after it has mixed alpha.
 */
#include "BVCore/Color/Color.h"
#include "BVCore/Logging/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bv {
namespace {

using Triple = std::array<float, 3>;
using Matrix = std::array<Triple, 3>;

constexpr float degreesPerRadian = 180.0f / std::numbers::pi_v<float>;

/// Up to this chroma a colour is grey and has the hue 0.
constexpr float greyChroma = 0.000001f;

/// Below this chroma or saturation a hue is rounding noise and takes no part in a mix.
constexpr float faintChroma = 0.0001f;

// Oklab is two linear maps with the cube root of the cone responses (long, medium, short) between them.
constexpr Matrix linearToCones = {{{0.4122214708f, 0.5363325363f, 0.0514459929f},
                                   {0.2119034982f, 0.6806995451f, 0.1073969566f},
                                   {0.0883024619f, 0.2817188376f, 0.6299787005f}}};
// The second and third rows each add up to about 0, so a grey, whose three cone responses are
// equal, gets a and b near 0.
constexpr Matrix conesToOklab = {{{0.2104542553f, 0.7936177850f, -0.0040720468f},
                                  {1.9779984951f, -2.4285922050f, 0.4505937099f},
                                  {0.0259040371f, 0.7827717662f, -0.8086757660f}}};
// This matrix and the next undo the two above; a change to one needs its inverse changed with it.
constexpr Matrix oklabToCones = {{{1.0f, 0.3963377774f, 0.2158037573f},
                                  {1.0f, -0.1055613458f, -0.0638541728f},
                                  {1.0f, -0.0894841775f, -1.2914855480f}}};
constexpr Matrix conesToLinear = {{{4.0767416621f, -3.3077115913f, 0.2309699292f},
                                   {-1.2684380046f, 2.6097574011f, -0.3413193965f},
                                   {-0.0041960863f, -0.7034186147f, 1.7076147010f}}};

Triple multiply(const Matrix& matrix, const Triple& vector)
{
    const auto dot = [&](const Triple& row) { return row[0] * vector[0] + row[1] * vector[1] + row[2] * vector[2]; };
    return {dot(matrix[0]), dot(matrix[1]), dot(matrix[2])};
}

/// Rounds and clamps. NaN gives 0.
int toChannel(float value)
{
    // NaN fails the comparison. The cap comes before the rounding, so a huge value never reaches
    // the integer conversion. 127.5 becomes 128, where Color::channelValueFromFloat would give
    // 127.
    return value > 0.0f ? static_cast<int>(std::lround(std::min(value, 255.0f))) : 0;
}

Color fromFractions(float r, float g, float b, int alpha)
{
    return {toChannel(r * 255.0f), toChannel(g * 255.0f), toChannel(b * 255.0f), std::clamp(alpha, 0, 255)};
}

/// The sRGB transfer function of IEC 61966-2-1.
float linearise(int channel)
{
    const float encoded = ColorF::channelValueFromInt(channel);
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

// Undoes linearise. Negative input takes the straight branch, which keeps it out of std::pow,
// where a negative base would give NaN.
float encode(float linear)
{
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float wrapHue(float hue)
{
    // fmod keeps the sign: 750 becomes 30, while -30 stays -30 and needs the added turn to become
    // 330.
    hue = std::fmod(hue, 360.0f);
    return hue < 0.0f ? hue + 360.0f : hue;
}

/// What HSL and HSV share: a place on the hue hexagon between the smallest and the largest channel.
struct Hexcone {
    float hue;
    float min;
    float max;
};

Hexcone toHexcone(const ColorF& color)
{
    const float r = color.r(), g = color.g(), b = color.b();
    const auto [min, max] = std::minmax({r, g, b});
    const float chroma = max - min;
    if (chroma <= greyChroma)
        return {0.0f, min, max};
    // Red, green and blue sit at 0, 2 and 4 sixths of the circle. For (1, 0, 0.5) red is largest:
    // -0.5 sixths, or -30 degrees, wrapped to 330.
    const float sextant = max == r ? (g - b) / chroma : max == g ? (b - r) / chroma + 2.0f : (r - g) / chroma + 4.0f;
    return {wrapHue(60.0f * sextant), min, max};
}

Color fromHexcone(float hue, float chroma, float min, int alpha)
{
    hue = wrapHue(hue);
    const float max = chroma + min;
    // The middle channel rises and falls along the hexagon's edges. Hue 90 with chroma 1 and min 0
    // gives 1 - |1.5 - 1| = 0.5, so the colour is (0.5, 1, 0), or channels 128, 255 and 0.
    const float middle = chroma * (1.0f - std::abs(std::fmod(hue / 60.0f, 2.0f) - 1.0f)) + min;
    if (hue < 60.0f)
        return fromFractions(max, middle, min, alpha);
    if (hue < 120.0f)
        return fromFractions(middle, max, min, alpha);
    if (hue < 180.0f)
        return fromFractions(min, max, middle, alpha);
    if (hue < 240.0f)
        return fromFractions(min, middle, max, alpha);
    if (hue < 300.0f)
        return fromFractions(middle, min, max, alpha);
    return fromFractions(max, min, middle, alpha);
}

float mix(float first, float second, float t)
{
    return (1.0f - t) * first + t * second;
}

int mixChannels(int first, int second, float t)
{
    return toChannel(mix(static_cast<float>(first), static_cast<float>(second), t));
}

// In HSV mixes, chroma holds the saturation.
struct Tint {
    float hue;
    float chroma;
};

float mixHues(Tint first, Tint second, float t, bool longerArc)
{
    // A grey has no real hue, so the other colour's hue is used throughout; otherwise a mix from
    // white to blue would start at the red of hue 0.
    if (first.chroma < faintChroma)
        return second.chroma < faintChroma ? 0.0f : second.hue;
    if (second.chroma < faintChroma)
        return first.hue;

    // From 350 to 10 the difference -340 becomes 20, so halfway lies hue 0.
    float arc = std::fmod(second.hue - first.hue, 360.0f);
    if (std::abs(arc) > 180.0f)
        arc -= std::copysign(360.0f, arc);
    // Turns 20 into -340, so halfway from 350 is 180. Equal hues give a full turn of -360.
    if (longerArc)
        arc += arc >= 0.0f ? -360.0f : 360.0f;
    return wrapHue(first.hue + arc * t);
}

Color mixInHsv(const Color& first, const Color& second, float t, int alpha, bool longerArc)
{
    Tint tint1{}, tint2{};
    float value1 = 0.0f, value2 = 0.0f;
    first.toHsv(tint1.hue, tint1.chroma, value1);
    second.toHsv(tint2.hue, tint2.chroma, value2);
    return Color::fromHsv(mixHues(tint1, tint2, t, longerArc), mix(tint1.chroma, tint2.chroma, t),
                          mix(value1, value2, t), alpha);
}

Color mixInOklab(const Color& first, const Color& second, float t, int alpha)
{
    Triple lab1{}, lab2{};
    first.toOklab(lab1[0], lab1[1], lab1[2]);
    second.toOklab(lab2[0], lab2[1], lab2[2]);
    return Color::fromOklab(mix(lab1[0], lab2[0], t), mix(lab1[1], lab2[1], t), mix(lab1[2], lab2[2], t), alpha);
}

Color mixInOklch(const Color& first, const Color& second, float t, int alpha)
{
    Tint tint1{}, tint2{};
    float lightness1 = 0.0f, lightness2 = 0.0f;
    first.toOklch(lightness1, tint1.chroma, tint1.hue);
    second.toOklch(lightness2, tint2.chroma, tint2.hue);
    return Color::fromOklch(mix(lightness1, lightness2, t), mix(tint1.chroma, tint2.chroma, t),
                            mixHues(tint1, tint2, t, false), alpha);
}

} // namespace

Color Color::fromHsl(float hue, float saturation, float lightness, int alpha)
{
    lightness = std::clamp(lightness, 0.0f, 1.0f);
    // Chroma is largest at lightness 0.5 and 0 at both ends. Lightness 0.75 with saturation 1
    // gives chroma 0.5, hence channels from 0.5 to 1.
    const float chroma = (1.0f - std::abs(2.0f * lightness - 1.0f)) * std::clamp(saturation, 0.0f, 1.0f);
    return fromHexcone(hue, chroma, lightness - chroma / 2.0f, alpha);
}

Color Color::fromHsv(float hue, float saturation, float value, int alpha)
{
    value = std::clamp(value, 0.0f, 1.0f);
    const float chroma = value * std::clamp(saturation, 0.0f, 1.0f);
    return fromHexcone(hue, chroma, value - chroma, alpha);
}

Color Color::fromOklab(float lightness, float a, float b, int alpha)
{
    // Without this, lightness 0 with a non-zero a or b could still give a visible colour.
    if (lightness <= 0.0f)
        return fromFractions(0.0f, 0.0f, 0.0f, alpha);

    Triple cones = multiply(oklabToCones, {lightness, a, b});
    for (float& cone : cones)
        cone = cone * cone * cone;
    const Triple linear = multiply(conesToLinear, cones);
    return fromFractions(encode(linear[0]), encode(linear[1]), encode(linear[2]), alpha);
}

Color Color::fromOklch(float lightness, float chroma, float hue, int alpha)
{
    const float angle = wrapHue(hue) / degreesPerRadian;
    // A negative chroma would turn the hue by 180 degrees.
    chroma = std::max(chroma, 0.0f);
    return fromOklab(lightness, chroma * std::cos(angle), chroma * std::sin(angle), alpha);
}

void Color::toHsl(float& hue, float& saturation, float& lightness) const
{
    const Hexcone cone = toHexcone(toColorF());
    const float chroma = cone.max - cone.min;
    const float sum = cone.max + cone.min;
    hue = cone.hue;
    lightness = sum / 2.0f;
    // Undoes the chroma formula of fromHsl. The grey test also keeps black and white, where the
    // divisor is 0, out of the division.
    saturation = chroma <= greyChroma ? 0.0f : chroma / (lightness <= 0.5f ? sum : 2.0f - cone.max - cone.min);
}

void Color::toHsv(float& hue, float& saturation, float& value) const
{
    const Hexcone cone = toHexcone(toColorF());
    value = cone.max;
    hue = value <= 0.0f ? 0.0f : cone.hue;
    saturation = value <= 0.0f ? 0.0f : (cone.max - cone.min) / value;
}

void Color::toOklab(float& lightness, float& a, float& b) const
{
    Triple cones = multiply(linearToCones, {linearise(m_r), linearise(m_g), linearise(m_b)});
    for (float& cone : cones)
        cone = std::cbrt(cone);
    const Triple lab = multiply(conesToOklab, cones);
    lightness = lab[0];
    a = lab[1];
    b = lab[2];
}

void Color::toOklch(float& lightness, float& chroma, float& hue) const
{
    float a = 0.0f, b = 0.0f;
    toOklab(lightness, a, b);
    chroma = std::hypot(a, b);
    hue = chroma <= greyChroma ? 0.0f : wrapHue(std::atan2(b, a) * degreesPerRadian);
}

double Color::relativeLuminance() const
{
    return 0.2126 * linearise(m_r) + 0.7152 * linearise(m_g) + 0.0722 * linearise(m_b);
}

double Color::contrastRatio(const Color& other) const
{
    // The braces select the overload that returns copies; the two-argument form would return
    // references to temporaries that are gone by the next line.
    const auto [darker, lighter] = std::minmax({relativeLuminance(), other.relativeLuminance()});
    // White on black gives 1.05 / 0.05 = 21; equal luminances give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

// Grey 128 has luminance 0.216: black contrasts 5.3 to 1 with it, white 3.9 to 1, so black is
// returned.
Color Color::getContrastingTextColor() const
{
    // The luminance that contrasts equally with black and white: sqrt(1.05 * 0.05) - 0.05.
    return relativeLuminance() > 0.1791287847 ? DefaultColor::Black : DefaultColor::White;
}

Color Color::interpolate(const Color& first, const Color& second, float t, ColorInterpolationSpace space)
{
    // Both early returns hand back an input untouched, neither rounded nor clamped, and before the
    // space is looked at.
    if (t <= 0.0f)
        return first;
    if (t >= 1.0f)
        return second;

    const int alpha = mixChannels(first.m_a, second.m_a, t);
    // RGB and an unknown space both leave the switch and are mixed channel by channel below it.
    switch (space) {
    case ColorInterpolationSpace::RGB: break;
    case ColorInterpolationSpace::HSVShort: return mixInHsv(first, second, t, alpha, false);
    case ColorInterpolationSpace::HSVLong: return mixInHsv(first, second, t, alpha, true);
    case ColorInterpolationSpace::Oklab: return mixInOklab(first, second, t, alpha);
    case ColorInterpolationSpace::Oklch: return mixInOklch(first, second, t, alpha);
    default: BV_LOG_ERROR("Unknown ColorInterpolationSpace specified, falling back to RGB");
    }
    return {mixChannels(first.m_r, second.m_r, t), mixChannels(first.m_g, second.m_g, t),
            mixChannels(first.m_b, second.m_b, t), alpha};
}

} // namespace bv
