#include "BVWidgets/Base/WidgetDebugHelper.h"

#include <QObject>

#include <list>

namespace bv {

std::string WidgetDebugHelper::objectHierarchyString(const QObject* object, const std::string& prefix)
{
    std::list<const QObject*> chain;
    for (; object; object = object->parent())
        chain.push_front(object);

    std::string text;
    std::string indentation = prefix;
    for (const QObject* link : chain) {
        text += indentation + link->metaObject()->className() + " (" + link->objectName().toStdString() + ")\n";
        indentation += "  ";
    }
    return text;
}

} // namespace bv
