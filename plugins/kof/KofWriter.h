#pragma once

#include <map>
#include <string>

namespace vyn::ie {
class DexDataset;
class DexDesignPoint;
class DexPolyLine;
class DexStation;
struct DexSettings;
}  // namespace vyn::ie

namespace vyn::ie::kof {

// Writes a dataset as KOF the way KofImporter reads it back: the column ruler, then each design point
// (POINTS or POINT_LISTS) as a point record, and each polyline and area (LINES) as a line of point
// records between 09_91 and 09_99, or 09_96 for an area or a closed polyline; the vertices carry their
// names and the line's codes. Values in meters, 3 decimals, in the fixed columns (a longer value widens
// its line). Arcs are written as their chords and counted; objects of other kinds are counted.
class KofWriter {
 public:
  explicit KofWriter(const DexSettings& settings) : settings_(settings) {}

  void write(const DexDataset& dataset, std::wstring& out);
  const std::map<std::wstring, int>& leftOut() const noexcept { return leftOut_; }

 private:
  void writeLine(const DexPolyLine& line);
  void pointRecord(std::wstring_view name, std::wstring_view code, const DexStation& station);

  const DexSettings& settings_;
  std::map<std::wstring, int> leftOut_;
  std::wstring* out_ = nullptr;
  std::wstring number_;
};

}  // namespace vyn::ie::kof
