// The CoordinateSystem element both ways: the dataset's coordinate-system record from it and back.

#include <algorithm>
#include <cwctype>

#include "LandXmlHandlers.h"
#include "LandXmlWriter.h"
#include "ieObjects/IEDataset.h"
#include "ieUtils/IECoordinateSystems.h"

namespace vyn::ie::landxml {

namespace {

using Info = cs_utils::DexCoordinateSystemInfo;
constexpr std::wstring_view kEpsgPrefix = L"EPSG:";

bool allDigits(std::wstring_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](wchar_t ch) { return std::iswdigit(ch) != 0; });
}

// WKT texts open a bracket after their keyword; authority codes and names do not.
bool isWkt(std::wstring_view text) {
  return text.find(L'[') != std::wstring_view::npos;
}

}  // namespace

bool CoordinateSystemHandler::start(const ElementPath& path, std::wstring_view attributes) {
  if (path.depth() != 2 || path.name() != element::kCoordinateSystem) return false;
  Info info = context_.dataset().getCoordinateSystem();
  CVynStringT<wchar_t> epsg, wkt, name, systemName, datum, horizontalDatum, vertical;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view value) {
    const CVynStringT<wchar_t> text(std::wstring(value).c_str());
    if (attribute == attribute::kEpsgCode) {
      epsg = text;
    } else if (attribute == attribute::kOgcWktCode) {
      wkt = text;
    } else if (attribute == attribute::kName) {
      name = text;
    } else if (attribute == attribute::kHorizontalCoordinateSystemName) {
      systemName = text;
    } else if (attribute == attribute::kHorizontalDatum) {
      horizontalDatum = text;
    } else if (attribute == attribute::kDatum) {
      datum = text;
    } else if (attribute == attribute::kVerticalCoordinateSystemName) {
      vertical = text;
    } else {
      context_.notHeld(element::kCoordinateSystem, attribute);
    }
  });
  if (!epsg.IsEmpty()) {
    info.texts[Info::kHorizontalText] = allDigits(epsg.view()) ? kEpsgPrefix.data() + epsg : epsg;
  } else if (!wkt.IsEmpty()) {
    info.texts[Info::kHorizontalText] = wkt;
  }
  info.texts[Info::kSourceText] = wkt;
  info.texts[Info::kNameText] = name.IsEmpty() ? systemName : name;
  info.texts[Info::kDatumText] = horizontalDatum.IsEmpty() ? datum : horizontalDatum;
  info.texts[Info::kVerticalText] = vertical;
  if (cs_utils::hasCrs(info) && cs_utils::describeCrs(info.texts[Info::kHorizontalText]).geographic)
    info.kind = Info::kGeographicKind;
  context_.dataset().setCoordinateSystem(info);
  return true;
}

void LandXmlWriter::coordinateSystem(const cs_utils::DexCoordinateSystemInfo& info) {
  if (info.kind == Info::kGeographicKind)
    for (const std::size_t axis : {0U, 1U})
      decimals_[axis] = std::max(decimals_[axis], kGeographicDecimals);
  if (!cs_utils::hasCrs(info)) return;
  const std::wstring_view horizontal = info.texts[Info::kHorizontalText].view();
  const std::wstring_view source = info.texts[Info::kSourceText].view();
  out_.newLine(1);
  out_.start("CoordinateSystem");
  const auto optional = [this](std::wstring_view name, std::wstring_view value) {
    if (!value.empty()) out_.attribute(std::string(name.begin(), name.end()), value);
  };
  optional(attribute::kName, info.texts[Info::kNameText].view());
  if (horizontal.starts_with(kEpsgPrefix) && allDigits(horizontal.substr(kEpsgPrefix.size())))
    optional(attribute::kEpsgCode, horizontal.substr(kEpsgPrefix.size()));
  optional(attribute::kOgcWktCode,
           isWkt(source) ? source : (isWkt(horizontal) ? horizontal : std::wstring_view()));
  optional(attribute::kHorizontalDatum, info.texts[Info::kDatumText].view());
  optional(attribute::kVerticalCoordinateSystemName, info.texts[Info::kVerticalText].view());
  out_.endEmpty();
}

}  // namespace vyn::ie::landxml
