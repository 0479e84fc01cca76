#include "GdalStyle.h"

#include <cpl_string.h>
#include <ogr_feature.h>
#include <ogr_featurestyle.h>

#include <cstdio>
#include <memory>

namespace vyn::ie::gdal {

namespace {

unsigned long colorOf(int red, int green, int blue) {
  return static_cast<unsigned long>(red) | (static_cast<unsigned long>(green) << 8) |
         (static_cast<unsigned long>(blue) << 16);
}

std::string hexOf(unsigned long color) {
  constexpr unsigned long kByte = 0xFF;
  char text[8];
  std::snprintf(text, sizeof text, "#%02lx%02lx%02lx", color & kByte, (color >> 8) & kByte,
                (color >> 16) & kByte);
  return text;
}

void takeColor(OGRStyleTool& tool, const char* color, FeatureStyle& style) {
  int red = 0, green = 0, blue = 0, alpha = 0;
  if (color != nullptr && !style.color && tool.GetRGBFromString(color, red, green, blue, alpha))
    style.color = colorOf(red, green, blue);
}

// The text of a label, with its quotes and escapes as a style string needs them.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

FeatureStyle readStyle(OGRFeature& feature) {
  FeatureStyle style;
  if (feature.GetStyleString() == nullptr) return style;
  OGRStyleMgr manager;
  manager.InitFromFeature(&feature);
  for (int i = 0; i < manager.GetPartCount(); ++i) {
    const std::unique_ptr<OGRStyleTool> tool(manager.GetPart(i));
    if (!tool) continue;
    tool->SetUnit(OGRSTUGround);
    GBool isNull = FALSE;
    switch (tool->GetType()) {
      case OGRSTCPen:
        takeColor(*tool, static_cast<OGRStylePen&>(*tool).Color(isNull), style);
        break;
      case OGRSTCSymbol:
        takeColor(*tool, static_cast<OGRStyleSymbol&>(*tool).Color(isNull), style);
        break;
      case OGRSTCBrush:
        takeColor(*tool, static_cast<OGRStyleBrush&>(*tool).ForeColor(isNull), style);
        break;
      case OGRSTCLabel: {
        auto& label = static_cast<OGRStyleLabel&>(*tool);
        const char* text = label.TextString(isNull);
        if (isNull || text == nullptr) break;
        LabelStyle read{text, 0.0, 0.0};
        read.angle = label.Angle(isNull);
        if (isNull) read.angle = 0.0;
        read.size = label.Size(isNull);
        if (isNull) read.size = 0.0;
        takeColor(*tool, label.ForeColor(isNull), style);
        style.label = read;
        break;
      }
      default:
        break;
    }
  }
  return style;
}

std::string penStyle(unsigned long color) {
  return "PEN(c:" + hexOf(color) + ")";
}

std::string symbolStyle(unsigned long color) {
  return "SYMBOL(c:" + hexOf(color) + ")";
}

std::string labelStyle(const LabelStyle& label, unsigned long color) {
  char numbers[64];  // GDAL's own formatting: a point whatever the locale
  CPLsnprintf(numbers, sizeof numbers, ",a:%.6g,s:%.6gg", label.angle, label.size > 0.0 ? label.size : 1.0);
  return "LABEL(t:" + quoted(label.text) + numbers + ",c:" + hexOf(color) + ")";
}

}  // namespace vyn::ie::gdal
