#pragma once

#include "BVGui/Plots/Plot1DAxisCfg.h"

class EntityBase;

/// The group of a plot's properties that describes one of its axes.
class PlotAxisProperties {
public:
    PlotAxisProperties(EntityBase& plot, std::string group) : m_plot(&plot), m_group(std::move(group)) {}

    void create() const;
    /// An axis that is shown still hides the settings that have no effect.
    void updateVisibility(bool shown) const;
    /// For an axis whose range its kind fixes: the range and its scale are not offered.
    void hideRange() const;

    /// The axis with the group's settings in place of its own.
    bv::Plot1DAxisCfg applyTo(bv::Plot1DAxisCfg axis) const;
    /// A fixed range is drawn as the grid shows it, or refused by name (see refuseUnusableFixedRange).
    void refuseUnusableRange() const;
    /// Takes the range and the label. The value scaling and the number format are the user's alone.
    void setFrom(const bv::Plot1DAxisCfg& axis) const;

private:
    EntityBase* m_plot;
    std::string m_group;
};
