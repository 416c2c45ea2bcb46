#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace bv {

/// A typed set of bit flags over an enumeration.
///
/// Write a set as `{A, B}`, or as `A | B` once the enumeration has BV_FLAG_OPERATORS.
template <typename Enum, std::unsigned_integral Storage = uint64_t>
class Flags {
    static_assert(std::is_enum_v<Enum>);

public:
    using EnumType = Enum;
    using StorageType = Storage;

    constexpr Flags() = default;
    constexpr Flags(Enum flag) : m_bits(static_cast<Storage>(flag)) {}
    constexpr Flags(std::initializer_list<Enum> flags)
    {
        for (const Enum flag : flags)
            set(flag);
    }

    /// From the number that `toUnderlying` gave.
    template <std::integral Bits>
    constexpr explicit Flags(Bits bits) : m_bits(static_cast<Storage>(bits))
    {}

    /// Whether all of the given flags are set. True for the empty set.
    constexpr bool has(Flags flags) const { return (m_bits & flags.m_bits) == flags.m_bits; }
    constexpr bool hasAny(Flags flags) const { return (m_bits & flags.m_bits) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr explicit operator bool() const { return m_bits != 0; }

    constexpr Flags& set(Flags flags, bool on = true) { return on ? *this |= flags : *this &= ~flags; }
    constexpr Flags& remove(Flags flags) { return set(flags, false); }
    constexpr void clear() { m_bits = 0; }

    constexpr Storage toUnderlying() const { return m_bits; }
    constexpr Enum toEnum() const { return static_cast<Enum>(m_bits); }

    constexpr Flags operator~() const { return Flags(~m_bits); }
    constexpr Flags& operator|=(Flags other) { return *this = *this | other; }
    constexpr Flags& operator&=(Flags other) { return *this = *this & other; }
    constexpr Flags& operator^=(Flags other) { return *this = *this ^ other; }

    friend constexpr Flags operator|(Flags left, Flags right) { return Flags(left.m_bits | right.m_bits); }
    friend constexpr Flags operator&(Flags left, Flags right) { return Flags(left.m_bits & right.m_bits); }
    friend constexpr Flags operator^(Flags left, Flags right) { return Flags(left.m_bits ^ right.m_bits); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Storage m_bits = 0;
};

} // namespace bv

/// Makes `A | B` a bv::Flags. Put it after the enumeration; inside a class, write `friend` in front of it.
#define BV_FLAG_OPERATORS(Enum)                                                                                        \
    constexpr ::bv::Flags<Enum> operator|(Enum left, Enum right)                                                       \
    {                                                                                                                  \
        return {left, right};                                                                                          \
    }
