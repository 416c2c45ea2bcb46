#pragma once

#include "BVGui/Properties/PropertyGridCfg.h"

namespace bv::viewer {

struct ViewerSettings;

/// The settings as the user edits them. Items that have no effect at present are hidden.
PropertyGridCfg createSettingsGrid(const ViewerSettings& settings);

/// Takes over the item's value, if it has the right type. Returns whether its path is that of a setting.
bool readSettingsItem(const Property& item, ViewerSettings& settings);

} // namespace bv::viewer
