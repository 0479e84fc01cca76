#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieUtils/IEParsersLoader.h"
#include "ieUtils/IESettings.h"

// The container behind one dexchange.Data: the loader that owns the model, shared by every Python
// object taken from it, so a dataset, a point or a line stays valid as long as anything refers to it.
namespace dexchange_python {

class DataHolder {
 public:
  // An empty container with the settings.
  explicit DataHolder(const vyn::ie::DexSettings& settings);
  DataHolder(const DataHolder&) = delete;
  DataHolder& operator=(const DataHolder&) = delete;

  vyn::ie::DexParsersLoader& loader() { return loader_; }
  vyn::ie::DexData& data() { return *loader_.getIEData(); }

  // The point objects (design points and their kinds) and the polylines of a dataset of this
  // container, in the dataset's order. Kept until changed() is called for the dataset.
  const std::vector<vyn::ie::DexDesignPoint*>& points(vyn::ie::DexDataset& dataset);
  const std::vector<vyn::ie::DexPolyLine*>& lines(vyn::ie::DexDataset& dataset);
  // Forgets the lists of a dataset whose objects were added to (all datasets for null).
  void changed(const vyn::ie::DexDataset* dataset);

  // The notes of the container's runs, the last run's last.
  std::vector<std::string> notes;

  // Set while a run uses the container: changes are refused meanwhile.
  std::atomic<bool> running{false};

 private:
  struct Lists {
    bool made = false;
    std::vector<vyn::ie::DexDesignPoint*> points;
    std::vector<vyn::ie::DexPolyLine*> lines;
  };
  Lists& listsOf(vyn::ie::DexDataset& dataset);

  vyn::ie::DexParsersLoader loader_;
  std::unordered_map<const vyn::ie::DexDataset*, Lists> lists_;
};

using DataRef = std::shared_ptr<DataHolder>;

}  // namespace dexchange_python
