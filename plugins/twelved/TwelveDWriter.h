#pragma once

#include <map>
#include <string>
#include <vector>

#include "ieUtils/IESettings.h"

namespace vyn::ie {
class DexDataset;
class DexDesignPoint;
class DexLayer;
class DexPolyLine;
class DexSurface;
}  // namespace vyn::ie

namespace vyn::ie::twelved {

// Writes a dataset as 12d ASCII the way TwelveDBuilder reads it back: one model block per layer (in
// the order the layers are first met; objects without layer in the model "0") holding its polylines
// as super strings (name, colour, style, "breakline line" for breaklines, "closed 1", data_3d with the
// null height -999 for heights without value, radius_data and major_data for arcs), its design points
// as point strings, one per code text (named by it, each vertex with the point's name), and its
// surfaces as tins. Coordinates in the settings' distance unit and decimals. Points are written for
// POINTS or POINT_LISTS, polylines for LINES, surfaces for SURFACES; other objects are counted.
class TwelveDWriter {
 public:
  explicit TwelveDWriter(const DexSettings& settings);

  void write(const DexDataset& dataset, std::wstring& out);
  // Objects not written, by kind.
  const std::map<std::wstring, int>& leftOut() const noexcept { return leftOut_; }

 private:
  struct Model {
    const DexLayer* layer;
    std::vector<const DexPolyLine*> lines;
    std::map<std::wstring, std::vector<const DexDesignPoint*>> pointsByCode;
    std::vector<const DexSurface*> surfaces;
  };

  Model& modelOf(const DexLayer* layer);
  void writeModel(const Model& model);
  void writeLine(const DexPolyLine& line);
  void writePoints(const std::wstring& code, const std::vector<const DexDesignPoint*>& points);
  void writeSurface(const DexSurface& surface);
  void vertex(double north, double east, double height, bool defined);
  void quoted(std::wstring_view text);
  void number(double value, int decimals);

  const DexSettings& settings_;
  std::vector<Model> models_;
  std::map<std::wstring, int> leftOut_;
  std::wstring* out_ = nullptr;
};

}  // namespace vyn::ie::twelved
