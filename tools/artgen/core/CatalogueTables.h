// The catalogue tables of assets/catalogue/ as the pictures are drawn from them: the rows the
// shared catalogue reader checked, under the names the drawing code uses.
#pragma once

#include "catalogue/CatalogueReader.h"

namespace artgen {

using BuildingRecord = catalogue::BuildingRow;
using CropRecord = catalogue::CropRow;

using catalogue::readBuildings;
using catalogue::readCrops;
using catalogue::readIconExceptions;

}  // namespace artgen
