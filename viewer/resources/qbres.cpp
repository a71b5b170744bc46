/*
 * Builds the resource table on the first call by letting the topics add their parts in turn, then
 * returns a pointer to that same table on later calls.
 */
#include "viewer/resources/topics.h"

const glancer::ui::ResourceTable* glancer::ui::RESOURCES()
{
    using namespace resources;
    // A local static is initialised once, even if threads arrive together, and the table is const
    // from then on.
    static const ResourceTable table = [] {
        ResourceTable all;
        addConversionResources(all);
        addEngineResources(all);
        addGeneralStrings(all);
        addLaunchingResources(all);
        addMenus(all);
        addOptionsResources(all);
        addPictures(all);
        addViewerResources(all);
        return all;
    }();
    return &table;
}
