#include "DataHolder.h"

namespace dexchange_python {

using vyn::ie::DexDataset;

DataHolder::DataHolder(const vyn::ie::DexSettings& settings) {
  loader_.initIEData(settings);
}

DataHolder::Lists& DataHolder::listsOf(DexDataset& dataset) {
  Lists& lists = lists_[&dataset];
  if (lists.made) return lists;
  // Counting a kind walks the object list too: one pass sorts out both lists.
  const int count =
      dataset.getNumberOfElements(vyn::ie::OBJECT_TYPE_ALL, vyn::ie::IDexStateInterface::ANY_STATE);
  lists.points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    vyn::ie::DexObject* object = dataset.getObjectAt(i);
    if (auto* point = dynamic_cast<vyn::ie::DexDesignPoint*>(object)) {
      lists.points.push_back(point);
    } else if (auto* line = dynamic_cast<vyn::ie::DexPolyLine*>(object)) {
      lists.lines.push_back(line);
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
