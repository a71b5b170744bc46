#pragma once

// Each topic of QBRES has a file of its own, which adds its resources to the table.

#include "include/qbres.h"
#include "platform/ui/templates.h"

namespace glancer::resources {

using namespace qbres;
using namespace ui::templates;
using ui::ResourceTable;

void addConversionResources(ResourceTable& table);
void addEngineResources(ResourceTable& table);
void addGeneralStrings(ResourceTable& table);
void addLaunchingResources(ResourceTable& table);
void addMenus(ResourceTable& table);
void addOptionsResources(ResourceTable& table);
void addPictures(ResourceTable& table);
void addViewerResources(ResourceTable& table);

} // namespace glancer::resources
