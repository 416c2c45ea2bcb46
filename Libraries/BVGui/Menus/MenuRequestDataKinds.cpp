/*
 * Registers the kinds of request data by constructing one static object for each, which makes them
 * available to MenuRequestData::fromJson(). A new kind needs a line here as well.
 */
#include "BVGui/Menus/MenuRequestDataKinds.h"

namespace bv {

namespace {

// Takes the name from the kind itself, so that the registered name and the written one cannot
// drift apart.
template <typename Kind>
struct KindRegistrar : MenuRequestData::Registrar<Kind> {
    KindRegistrar() : MenuRequestData::Registrar<Kind>(Kind::className()) {}
};

const KindRegistrar<GraphicsMenuRequestData> graphicsRegistrar;
const KindRegistrar<NavigationMenuRequestData> navigationRegistrar;
const KindRegistrar<PlotMenuRequestData> plotRegistrar;
const KindRegistrar<TableMenuRequestData> tableRegistrar;
const KindRegistrar<TextEditorMenuRequestData> textEditorRegistrar;
const KindRegistrar<View3DMenuRequestData> view3DRegistrar;

} // namespace

} // namespace bv
