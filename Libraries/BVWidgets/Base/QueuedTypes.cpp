// Names the types that cross threads in queued calls, so that Qt finds them by the names that slots are declared with.

#include "BVWidgets/Base/SelectionData.h"
#include "BVWidgets/Base/SelectionInformation.h"

#include <QCoreApplication>

static void registerQueuedTypes()
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<bv::UID>("bv::UID");
    qRegisterMetaType<std::list<bv::UID>>("std::list<bv::UID>");
    qRegisterMetaType<bv::SelectionData>();
    qRegisterMetaType<bv::SelectionInformation>();
}

Q_COREAPP_STARTUP_FUNCTION(registerQueuedTypes)
