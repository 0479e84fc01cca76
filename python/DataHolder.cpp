#include "DataHolder.h"

#include <algorithm>

namespace dexchange_python {

using vyn::ie::DexDataset;

DataHolder::DataHolder(const vyn::ie::DexSettings& settings) {
  loader_.initIEData(settings);
}

DataHolder::Lists& DataHolder::listsOf(DexDataset& dataset) {
  Lists& lists = lists_[&dataset];
  if (lists.made) return lists;
  // One pass sorts out both lists; the kind answers what a cast would, for less.
  const int count =
      dataset.getNumberOfElements(vyn::ie::OBJECT_TYPE_ALL, vyn::ie::IDexStateInterface::ANY_STATE);
  lists.points.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    vyn::ie::DexObject* object = dataset.getObjectAt(i);
    if (object == nullptr) continue;
    switch (object->getType()) {
      case vyn::ie::OBJECT_TYPE_DESIGN_POINT:
      case vyn::ie::OBJECT_TYPE_PTL_POINT:
      case vyn::ie::OBJECT_TYPE_GPS_RAW_POINT:  // a GNSS record is a design point too
        lists.points.push_back(static_cast<vyn::ie::DexDesignPoint*>(object));
        break;
      case vyn::ie::OBJECT_TYPE_POLYLINE:
      case vyn::ie::OBJECT_TYPE_AREA:
      case vyn::ie::OBJECT_TYPE_BREAKLINE:
        lists.lines.push_back(static_cast<vyn::ie::DexPolyLine*>(object));
        break;
      default:
        break;
    }
  }
  lists.made = true;
  return lists;
}

const std::vector<vyn::ie::DexDesignPoint*>& DataHolder::points(DexDataset& dataset) {
  return listsOf(dataset).points;
}

const std::vector<vyn::ie::DexPolyLine*>& DataHolder::lines(DexDataset& dataset) {
  return listsOf(dataset).lines;
}

void DataHolder::changed(const DexDataset* dataset) {
  if (dataset == nullptr) {
    lists_.clear();
  } else {
    lists_.erase(dataset);
  }
}

}  // namespace dexchange_python
