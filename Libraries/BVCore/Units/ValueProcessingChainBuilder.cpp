/*
 * Turns two unit expressions into a chain of processors that takes a value from the first unit to
 * the second. Each expression is split into tokens, which are resolved to units and then folded
 * into one scale, offset and dimension in SI base units, with a decibel unit kept apart.
 * buildChain combines two such results and checks nothing itself, so build must compare
 * dimensions, decibel powers and offsets beforehand.
 */
#include "BVCore/Units/ValueProcessingChainBuilder.h"

#include "BVCore/Processing/ValueProcessors.h"
#include "BVCore/Units/ImperialUnits.h"
#include "BVCore/Units/SIUnits.h"
#include "BVCore/Units/UnitExpressionParser.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace bv;

namespace {

/// Steps that change a value by less than this are left out.
constexpr double negligible = 1e-15;

struct ResolvedToken {
    PrefixDescriptor prefix;
    UnitDescriptor unit;
    int32_t exponent;
};

/// The exponents of a Dimension, in a type that large exponents cannot overflow.
using NetDimension = std::array<double, 8>;

/// What an expression means. A value x, once out of decibels, is x * scale + offset in SI base units.
struct SIBaseConversion {
    NetDimension dimension{};
    double scale = 1.0;
    double offset = 0.0;
    std::optional<ResolvedToken> decibel;

    bool isAffine() const { return offset != 0.0; }
    // Needs decibel to be set. Field quantities use 20 and power quantities 10 in front of the
    // logarithm.
    double getDecibelFactor() const { return decibel->unit.kind == UnitDescriptor::FieldDecibel ? 20.0 : 10.0; }
};

std::vector<ResolvedToken> resolveTokens(std::string_view expression)
{
    std::vector<ResolvedToken> tokens;
    // No tokens leave the conversion at scale 1, offset 0 and no dimension, which is a plain
    // number.
    if (expression.empty())
        return tokens;
    for (const UnitToken& token : UnitExpressionParser().parse(expression)) {
        // SI is asked first, so it wins where both systems can resolve a symbol.
        std::optional<ResolvedComponent> component = SIUnits::instance().resolve(token.symbol);
        if (!component)
            component = ImperialUnits::instance().resolve(token.symbol);
        if (!component)
            throw std::runtime_error("Failed to assign a imperial or si unit to: " + token.symbol);
        tokens.push_back({component->prefix, component->unit, token.exponent});
    }
    return tokens;
}

bool isDecibel(const ResolvedToken& token)
{
    return token.unit.kind == UnitDescriptor::PowerDecibel || token.unit.kind == UnitDescriptor::FieldDecibel;
}

NetDimension getExponents(const Dimension& d)
{
    // Exponents are added and compared by index, so this order must be the same for all units.
    const std::array exponents{d.mass, d.length, d.time, d.current, d.temperature, d.amount, d.luminousIntensity,
                               d.angle};
    NetDimension result{};
    std::ranges::copy(exponents, result.begin());
    return result;
}

SIBaseConversion computeSIBase(std::string_view expression)
{
    SIBaseConversion conversion;
    std::vector<ResolvedToken> tokens = resolveTokens(expression);
    if (const auto decibel = std::ranges::find_if(tokens, isDecibel); decibel != tokens.end()) {
        conversion.decibel = *decibel;
        // A decibel unit that names its reference, such as "dBOhm", is relative to that reference, as "dB*Ohm" is.
        const UnitDescriptor& unit = decibel->unit;
        conversion.scale = std::pow(unit.scale, decibel->exponent);
        const NetDimension exponents = getExponents(unit.dimension);
        for (size_t i = 0; i < exponents.size(); ++i)
            conversion.dimension[i] = exponents[i] * decibel->exponent;
    }
    // What remains is the reference of the decibel: "dB*mV" leaves only "mV" to be folded in
    // below. The decibel was copied into the conversion before this.
    std::erase_if(tokens, isDecibel);

    for (const ResolvedToken& token : tokens) {
        // The exponent applies to the prefix as well: a factor of 1000 on a unit of scale 1 gives
        // 1e6 for exponent 2, and 0.001 for exponent -1.
        conversion.scale *= std::pow(token.unit.scale * token.prefix.factor, token.exponent);
        const NetDimension exponents = getExponents(token.unit.dimension);
        for (size_t i = 0; i < exponents.size(); ++i)
            conversion.dimension[i] += exponents[i] * token.exponent;
    }

    // In a composed expression such as "degC/m" a temperature is a difference, in which the offset cancels.
    if (tokens.size() == 1 && tokens.front().exponent == 1)
        conversion.offset = tokens.front().unit.offset * tokens.front().unit.scale;
    return conversion;
}

void appendSummand(ValueProcessing& chain, double summand)
{
    if (std::abs(summand) > negligible)
        chain.addBack(std::make_unique<ValueProcessorAdd>(summand));
}

ValueProcessing buildChain(const SIBaseConversion& from, const SIBaseConversion& to)
{
    ValueProcessing chain;
    const double factor = from.scale / to.scale;
    if (from.decibel && to.decibel) {
        // A factor inside the logarithm is a summand outside it, so no step has to leave decibels.
        // From a reference of scale 1 to one of scale 0.001 the factor is 1000, which adds 60 for
        // a field quantity.
        appendSummand(chain, to.getDecibelFactor() * std::log10(factor));
        return chain;
    }

    // The order of the steps matters: the value leaves decibels first, is scaled and shifted while
    // linear, and enters the target's decibels last.
    if (from.decibel)
        chain.addBack(std::make_unique<ValueProcessorExp>(from.getDecibelFactor()));
    if (std::abs(factor - 1.0) > negligible)
        chain.addBack(std::make_unique<ValueProcessorMultiply>(factor));
    // Follows from x * from.scale + from.offset = y * to.scale + to.offset, solved for y, and so
    // belongs after the multiplication. With scale 1 and offset 273.15 for degC, and 5/9 and about
    // 255.37 for degF, the factor is 1.8 and the summand about 32.
    appendSummand(chain, (from.offset - to.offset) / to.scale);
    if (to.decibel)
        chain.addBack(std::make_unique<ValueProcessorLog>(to.getDecibelFactor()));
    return chain;
}

bool hasPowerOfDecibel(const SIBaseConversion& conversion)
{
    // A decibel in a denominator has the exponent -1 and counts as a power too.
    return conversion.decibel && conversion.decibel->exponent != 1;
}

std::string describeDimensionMismatch(std::string_view from, std::string_view to)
{
    // An empty expression has no dimension, so after a mismatch the other one must have some.
    if (from.empty() || to.empty())
        return "Cannot transform a dimensionless unit into a unit with dimension.";
    return '"' + std::string(to) + "\" and \"" + std::string(from) + "\" have different dimensions";
}

} // namespace

ValueProcessing ValueProcessingChainBuilder::build(std::string_view from, std::string_view to) const
{
    try {
        const SIBaseConversion source = computeSIBase(from);
        const SIBaseConversion target = computeSIBase(to);
        if (source.dimension != target.dimension)
            throw std::runtime_error(describeDimensionMismatch(from, to));
        if (hasPowerOfDecibel(source) || hasPowerOfDecibel(target))
            throw std::runtime_error("Invalid unit conversion attempted.");
        if (source.isAffine() != target.isAffine())
            throw std::runtime_error("Affine units must either stand both alone one or be both composed.");
        return buildChain(source, target);
    } catch (const std::exception& error) {
        // Failures of the parser and of the unit lookup get the same prefix and type as the checks
        // above.
        throw std::runtime_error(std::string("Failed to convert units: ") + error.what());
    }
}

ValueProcessing ValueProcessingChainBuilder::buildToSIChain(std::string_view expression) const
{
    SIBaseConversion source = computeSIBase(expression);

    // A power of decibels has no linear meaning. It stays as it is, a factor of a composed expression.
    if (hasPowerOfDecibel(source)) {
        // Without this, buildChain would add a step out of decibels. The scale keeps what the
        // decibel unit contributed.
        source.decibel.reset();
        source.offset = 0.0;
    }
    // The default target has scale 1 and no offset, so an offset of the source is applied here,
    // whereas build refuses to mix the two.
    return buildChain(source, {});
}
