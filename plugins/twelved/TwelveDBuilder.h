#pragma once

#include <map>
#include <string>

#include "TwelveDReader.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie {
class DexData;
class DexDataset;
class DexLayer;
class DexObject;
}  // namespace vyn::ie

namespace vyn::ie::twelved {

// Turns the elements of a 12d ASCII file into the container's current dataset: each model is a layer
// of the draw dictionary (strings outside a model go to the layer "0"); a string becomes a polyline
// named after it (a breakline for "breakline line"), its arcs bulges, its null heights heights
// without value, its colour and style the polyline's; a point string's vertices become design points
// named by their texts (else the string's name and the vertex's number) and coded with the string's
// name; a tin becomes a surface of its points and triangles. What the model has no place for (a
// string's chainage, a 4d string's texts) is counted. Points are made for POINTS or POINT_LISTS,
// polylines for LINES, surfaces for SURFACES.
class TwelveDBuilder final : public ElementSink {
 public:
  explicit TwelveDBuilder(DexData& data);

  void string(StringElement& element) override;
  void tin(TinElement& element) override;

  int made() const noexcept { return made_; }
  // Counts of what was read over, by what it is ("chainage", "4d texts", "triangles naming no point").
  const std::map<std::wstring, int>& leftOut() const noexcept { return leftOut_; }

 private:
  void points(const StringElement& element);
  void polyline(const StringElement& element);
  void finish(DexObject& object, const StringElement& element);
  const DexLayer* layerOf(const std::wstring& model);

  DexData& data_;
  DexDataset& dataset_;
  point_files::CodeReader codes_;
  std::map<std::wstring, const DexLayer*> layers_;
  std::map<std::wstring, int> leftOut_;
  bool readPoints_, readLines_, readSurfaces_;
  int made_ = 0;
};

// The bulge of a segment of that chord length and 12d radius (positive turning clockwise), the longer
// arc when major; 0 for a straight segment or a radius shorter than half the chord.
double bulgeOf(double chord, double radius, bool major);
// The 12d radius (0 straight) and major flag of a segment of that chord length and bulge.
double radiusOf(double chord, double bulge, bool& major);

}  // namespace vyn::ie::twelved
