#pragma once

#include <optional>
#include <string>

class OGRFeature;

// The OGR style strings of MapInfo and DGN features, as far as the model keeps them: a colour (of the
// pen, the symbol or the brush) and a text label. Colours are the model's 32-bit values (red in the
// low byte).
namespace vyn::ie::gdal {

struct LabelStyle {
  std::string text;  // UTF-8
  double angle = 0.0;
  double size = 0.0;  // ground units; 0 when the style names none
};

struct FeatureStyle {
  std::optional<unsigned long> color;
  std::optional<LabelStyle> label;
};

FeatureStyle readStyle(OGRFeature& feature);

// Style strings to write: a pen, a symbol, a label (angle in degrees, size in ground units).
std::string penStyle(unsigned long color);
std::string symbolStyle(unsigned long color);
std::string labelStyle(const LabelStyle& label, unsigned long color);

}  // namespace vyn::ie::gdal
