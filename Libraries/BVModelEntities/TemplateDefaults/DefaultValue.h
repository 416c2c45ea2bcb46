#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"

#include <array>
#include <string>
#include <variant>

/// One default of a project template. Each getter gives its fallback when the default is of another kind.
class DefaultValue {
public:
    enum class Kind { None, Double, Long, Bool, String, Color, Painter };

    /// Red, green and blue from 0 to 255.
    using Rgb = std::array<int32_t, 3>;
    using Content = std::variant<std::monostate, double, int32_t, bool, std::string, Rgb, bv::ClonePtr<bv::Painter2D>>;

    DefaultValue() = default;
    explicit DefaultValue(Content content) : m_content(std::move(content)) {}

    Kind getKind() const { return static_cast<Kind>(m_content.index()); }

    /// An integer counts as a double too.
    double getDouble(double fallback = 0.0) const { return getKind() == Kind::Long ? getLong() : getOr(fallback); }
    int32_t getLong(int32_t fallback = 0) const { return getOr(fallback); }
    bool getBool(bool fallback = false) const { return getOr(fallback); }
    std::string getString(const std::string& fallback = {}) const { return getOr(fallback); }
    Rgb getColor(const Rgb& fallback = {}) const { return getOr(fallback); }

    const bv::Painter2D* getPainter() const
    {
        const auto* painter = std::get_if<bv::ClonePtr<bv::Painter2D>>(&m_content);
        return painter ? painter->get() : nullptr;
    }

private:
    template <typename T>
    T getOr(const T& fallback) const
    {
        const T* value = std::get_if<T>(&m_content);
        return value ? *value : fallback;
    }

    Content m_content;
};
