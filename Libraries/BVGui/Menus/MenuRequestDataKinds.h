/*
 * Defines one class of request data for each kind of view that has its own. The shared template
 * receives the derived class and its view type as arguments, passes the view type to the base and
 * answers getClassName() from the derived class's static className(). The derived classes inherit
 * the constructors and add only that name. The name is both the key for registration and the
 * "ClassName" in JSON, so changing one makes data written earlier unreadable.
 */
#pragma once

#include "BVGui/Menus/MenuRequestData.h"

namespace bv {

/// The request data of one kind of view. The kinds differ only in their class name and their view type.
template <typename Kind, MenuRequestData::ViewType viewType>
class BV_GUI_EXPORT MenuRequestDataKind : public MenuRequestData {
public:
    // Used by the registrar's creator, after which the fields are read from JSON.
    MenuRequestDataKind() : MenuRequestData(viewType) {}
    // Fixes the view type for the kind, so a caller supplies only the entity. setViewType() can
    // still change it afterwards.
    explicit MenuRequestDataKind(BasicEntityInformation entity) : MenuRequestData(std::move(entity), viewType) {}

    // Kind is still incomplete when this template is instantiated as its base. Calling its static
    // function here works because member bodies are instantiated later.
    std::string getClassName() const override { return Kind::className(); }
};

class BV_GUI_EXPORT GraphicsMenuRequestData
    : public MenuRequestDataKind<GraphicsMenuRequestData, MenuRequestData::ViewType::Graphics> {
public:
    using MenuRequestDataKind::MenuRequestDataKind;
    static const char* className() { return "GraphicsMenuRequestData"; }
};

class BV_GUI_EXPORT NavigationMenuRequestData
    : public MenuRequestDataKind<NavigationMenuRequestData, MenuRequestData::ViewType::Navigation> {
public:
    using MenuRequestDataKind::MenuRequestDataKind;
    static const char* className() { return "NavigationMenuRequestData"; }
};

// The view type here is View1D; the class name and the enumerator do not match word for word.
class BV_GUI_EXPORT PlotMenuRequestData
    : public MenuRequestDataKind<PlotMenuRequestData, MenuRequestData::ViewType::View1D> {
public:
    using MenuRequestDataKind::MenuRequestDataKind;
    static const char* className() { return "PlotMenuRequestData"; }
};

class BV_GUI_EXPORT TableMenuRequestData
    : public MenuRequestDataKind<TableMenuRequestData, MenuRequestData::ViewType::Table> {
public:
    using MenuRequestDataKind::MenuRequestDataKind;
    static const char* className() { return "TableMenuRequestData"; }
};

// Its view type is Text, although the class name speaks of a text editor.
class BV_GUI_EXPORT TextEditorMenuRequestData
    : public MenuRequestDataKind<TextEditorMenuRequestData, MenuRequestData::ViewType::Text> {
public:
    using MenuRequestDataKind::MenuRequestDataKind;
    static const char* className() { return "TextEditorMenuRequestData"; }
};

class BV_GUI_EXPORT View3DMenuRequestData
    : public MenuRequestDataKind<View3DMenuRequestData, MenuRequestData::ViewType::View3D> {
public:
    using MenuRequestDataKind::MenuRequestDataKind;
    static const char* className() { return "View3DMenuRequestData"; }
};

} // namespace bv
