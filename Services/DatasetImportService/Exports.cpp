/*
 * Passes this service's Application class to the macro that defines the library's exports.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "DatasetImportService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::datasetImport::Application)
