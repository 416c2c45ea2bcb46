#pragma once

#include "BVCore/Units/UnitRegistry.h"

namespace bv {

/// A named set of units and prefixes.
class BV_CORE_EXPORT UnitSystem {
public:
    static constexpr Dimension DIMLESS{};
    static constexpr Dimension MASS{.mass = 1};
    static constexpr Dimension LEN{.length = 1};
    static constexpr Dimension TIME{.time = 1};
    static constexpr Dimension CURR{.current = 1};
    static constexpr Dimension TEMP{.temperature = 1};
    static constexpr Dimension AMOUNT{.amount = 1};
    static constexpr Dimension LUM{.luminousIntensity = 1};
    static constexpr Dimension ANGLE{.angle = 1};
    static constexpr Dimension FORCE{.mass = 1, .length = 1, .time = -2};
    static constexpr Dimension ENERGY{.mass = 1, .length = 2, .time = -2};
    static constexpr Dimension POWER{.mass = 1, .length = 2, .time = -3};
    static constexpr Dimension PRESS{.mass = 1, .length = -1, .time = -2};
    static constexpr Dimension IRRAD{.mass = 1, .time = -3};

    const std::string& getSystemName() const { return m_name; }
    const UnitRegistry& getRegistry() const { return m_registry; }

    /// A whole unit wins over a prefixed one ("cd" is the candela), and a longer prefix over a shorter one.
    std::optional<ResolvedComponent> resolve(std::string_view symbol) const;

protected:
    explicit UnitSystem(std::string name) : m_name(std::move(name)) {}

    void addUnit(const char* symbol, const char* name, const Dimension& dimension, double scale = 1.0,
                 double offset = 0.0, UnitDescriptor::Kind kind = UnitDescriptor::Ordinary);

    UnitRegistry m_registry;

private:
    std::string m_name;
};

} // namespace bv
