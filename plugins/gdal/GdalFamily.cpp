// The GIS families of the GDAL plug-ins, and how a file's head shows its format.

#include "FormatFamily.h"
#include "GdalContent.h"
#include "GdalExporter.h"
#include "GdalImporter.h"
#include "GdalWords.h"

namespace vyn::ie::gdal {
const families::FormatFamily kShapeFamily = {kShapeRows, families::makeImporter<GdalImporter>,
                                             families::makeExporter<GdalExporter>, shapeFit};
const families::FormatFamily kMapInfoFamily = {kMapInfoRows, families::makeImporter<GdalImporter>,
                                               families::makeExporter<GdalExporter>, mapInfoFit};
const families::FormatFamily kDgnFamily = {kDgnRows, families::makeImporter<GdalImporter>, nullptr, dgnFit};

}  // namespace vyn::ie::gdal
