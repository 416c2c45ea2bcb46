/*
 * Finishes an empty scene whatever the item is, and leaves the colour ramp string untouched, since
 * nothing is coloured.
 */
#include "VisualDataService/Drivers/VtkDriverGeneric.h"

namespace bv::visual {

std::string VtkDriverGeneric::buildNode(DataSourceManagerItem*, std::string&)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;
    reportTime("VTK data converted to OSG data", start);
    return finish(*root, start);
}

} // namespace bv::visual
