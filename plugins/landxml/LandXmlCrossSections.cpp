// The CrossSects of an Alignment: cross sections placing road templates at stations.

#include "LandXmlCrossSections.h"

#include <algorithm>
#include <array>

#include "LandXmlText.h"
#include "ieObjects/IEAlignment.h"
#include "ieObjects/IECrossSections.h"
#include "ieObjects/IEData.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::landxml {

namespace {

// Attributes of the cross-section elements that follow from the surfaces read (cut and fill areas,
// volumes and their centroids): read over without a remark.
constexpr std::array<std::wstring_view, 8> kComputedAttributes{L"areaCut",      L"areaFill",  L"centroidCut",
                                                               L"centroidFill", L"volumeCut", L"volumeFill",
                                                               L"area",         L"volume"};

bool isComputed(std::wstring_view attribute) {
  return std::find(kComputedAttributes.begin(), kComputedAttributes.end(), attribute) !=
         kComputedAttributes.end();
}

// Each offset (and/or height) as the running sum up to its segment, or the inverse.
void convert(DexRoadTemplate& roadTemplate, bool offsets, bool heights, bool toSums) {
  double previous[2] = {0.0, 0.0};
  const bool which[2] = {offsets, heights};
  for (int i = 0; i < roadTemplate.getNumberOfSegments(); ++i) {
    DexTemplateSegment& segment = *roadTemplate.getSegmentAt(i);
    for (int kind = DexTemplateSegment::OFFSET; kind <= DexTemplateSegment::HEIGHT; ++kind) {
      if (!which[kind]) continue;
      const double value = segment.getData(kind);
      segment.setData(kind, toSums ? value + previous[kind] : value - previous[kind]);
      previous[kind] = toSums ? value + previous[kind] : value;
    }
  }
}

// The same segments, exactly (a shared template must keep every written decimal).
bool sameShape(const DexRoadTemplate& a, const DexRoadTemplate& b) {
  if (a.getNumberOfSegments() != b.getNumberOfSegments()) return false;
  for (int i = 0; i < a.getNumberOfSegments(); ++i) {
    const DexTemplateSegment& x = *a.getSegmentAt(i);
    const DexTemplateSegment& y = *b.getSegmentAt(i);
    if (x.getData(DexTemplateSegment::OFFSET) != y.getData(DexTemplateSegment::OFFSET) ||
        x.getData(DexTemplateSegment::HEIGHT) != y.getData(DexTemplateSegment::HEIGHT) ||
        x.getName() != y.getName())
      return false;
  }
  return a.getData(DexRoadTemplate::TEMPLATE_VALUE_1) == b.getData(DexRoadTemplate::TEMPLATE_VALUE_1) &&
         a.getData(DexRoadTemplate::TEMPLATE_VALUE_2) == b.getData(DexRoadTemplate::TEMPLATE_VALUE_2);
}

}  // namespace

void toCentral(DexRoadTemplate& roadTemplate, const DexRoadTemplatesDictionary* dictionary) {
  if (dictionary == nullptr) return;
  convert(roadTemplate, !dictionary->areCentralOffsetsUsed(), !dictionary->areAbsHeightsUsed(), true);
}

void fromCentral(DexRoadTemplate& roadTemplate, const DexRoadTemplatesDictionary* dictionary) {
  if (dictionary == nullptr) return;
  convert(roadTemplate, !dictionary->areCentralOffsetsUsed(), !dictionary->areAbsHeightsUsed(), false);
}

CrossSectsReader::CrossSectsReader(ReadContext& context) : context_(context) {}

CrossSectsReader::~CrossSectsReader() = default;

void CrossSectsReader::begin(const ElementPath& path, std::wstring_view attributes, DexAlignment& alignment,
                             std::wstring_view alignmentName) {
  base_ = path.depth();
  alignmentName_.assign(alignmentName);
  std::wstring name(alignmentName);
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view value) {
    if (attribute == attribute::kName) {
      name.assign(value);
    } else {
      context_.notHeld(element::kCrossSects, attribute);
    }
  });
  auto set = std::make_unique<DexCrossSectionSet>(true);
  point_files::assignText(context_.scratch(), name);
  set->setName(context_.scratch());
  set_ = nullptr;
  firstStation_ = lastStation_ = 0.0;
  if (!context_.data().getIEAlignmentPartsDictionary()->addAlignmentPart(set.get())) return;
  set_ = set.release();  // the dictionary owns it now
  alignment.setAlignmentPart(set_);
}

bool CrossSectsReader::start(const ElementPath& path, std::wstring_view attributes) {
  const std::wstring_view name = path.name();
  switch (level(path)) {
    case 1:
      if (name != element::kCrossSect) return false;
      startSection(attributes);
      return true;
    case 2:
      if (name != element::kCrossSectSurf && name != element::kDesignCrossSectSurf) return false;
      startSurface(name, attributes);
      return true;
    case 3:
      if (path.name(1) == element::kCrossSectSurf && name == element::kPntList2D) {
        newTemplate();
        return true;
      }
      if (path.name(1) == element::kDesignCrossSectSurf && name == element::kCrossSectPnt) {
        startPoint(attributes);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void CrossSectsReader::text(const ElementPath& path, std::wstring_view text) {
  if (level(path) != 3 || template_ == nullptr) return;
  if (path.name() == element::kPntList2D) {
    addPoints(text);
  } else if (pointRead_) {
    double values[2] = {};
    if (context_.readCoordinates(text, values, 2) != 2) {
      context_.malformed(L"CrossSectPnt skipped, its text is not offset and elevation", text);
    } else {
      point_files::assignText(context_.scratch(), pointCode_);
      template_->addSegment(new DexTemplateSegment(values[0], values[1], context_.scratch()));
    }
    pointRead_ = false;  // a second text of the point is not read
  }
}

void CrossSectsReader::end(const ElementPath& path) {
  switch (level(path)) {
    case 0:
      finish();
      break;
    case 1:
      endSection();
      break;
    case 2:
      if (path.name() == element::kDesignCrossSectSurf) fileTemplate();
      break;
    case 3:
      if (path.name() == element::kPntList2D) fileTemplate();
      pointRead_ = false;
      break;
    default:
      break;
  }
}

void CrossSectsReader::finish() {
  if (base_ == 0) return;
  fileTemplate();
  endSection();
  if (set_ != nullptr && set_->getNumberOfCrossSections() > 0) {
    set_->setStaStart(firstStation_);
    set_->setLength(lastStation_ - firstStation_);
  }
  base_ = 0;
  set_ = nullptr;
}

void CrossSectsReader::startSection(std::wstring_view attributes) {
  inSection_ = true;
  sectionValid_ = false;
  stationText_.clear();
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view value) {
    if (attribute == attribute::kSta) {
      stationText_.assign(value);
      sectionValid_ = context_.readCoordinates(value, &station_, 1) == 1;
    } else if (!isComputed(attribute)) {
      context_.notHeld(element::kCrossSect, attribute);
    }
  });
  if (!sectionValid_)
    context_.malformed(L"CrossSect skipped, its sta is missing or not a number", stationText_);
}

void CrossSectsReader::startSurface(std::wstring_view name, std::wstring_view attributes) {
  ground_ = name == element::kCrossSectSurf;
  side_ = 0.0;
  surfaceName_ = alignmentName_;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view value) {
    if (attribute == attribute::kName) {
      surfaceName_.assign(value);
    } else if (attribute == attribute::kSide && !ground_) {
      side_ = sideFromWord(value);
    } else if (!isComputed(attribute)) {
      context_.notHeld(name, attribute);
    }
  });
  if (!ground_) newTemplate();
}

void CrossSectsReader::startPoint(std::wstring_view attributes) {
  pointRead_ = true;
  pointCode_.clear();
  bool hasCode = false;
  forEachAttribute(attributes, [&](std::wstring_view attribute, std::wstring_view value) {
    if (attribute == attribute::kCode) {
      pointCode_.assign(value);
      hasCode = true;
    } else if (attribute == attribute::kName && !hasCode) {
      pointCode_.assign(value);  // a label where the point has no code
    } else if (attribute == attribute::kDataFormat && value != kOffsetElevation) {
      context_.notHeld(element::kCrossSectPnt, attribute);
      pointRead_ = false;
    } else if (attribute != attribute::kDataFormat) {
      context_.notHeld(element::kCrossSectPnt, attribute);
    }
  });
}

void CrossSectsReader::newTemplate() {
  fileTemplate();
  if (!inSection_ || !sectionValid_) return;
  template_ = std::make_unique<DexRoadTemplate>();
  template_->setData(DexRoadTemplate::TEMPLATE_VALUE_1, ground_ ? kGroundSurface : kDesignSurface);
  template_->setData(DexRoadTemplate::TEMPLATE_VALUE_2, side_);
}

void CrossSectsReader::addPoints(std::wstring_view text) {
  values_.clear();
  const bool numbers = readNumberList(text, values_) && context_.toMeters(values_);
  if (!numbers || values_.size() % 2 != 0) {
    context_.malformed(L"PntList2D of a CrossSectSurf read up to a value that is not a number or has no pair",
                       surfaceName_);
  }
  for (std::size_t i = 0; i + 1 < values_.size(); i += 2)
    template_->addSegment(new DexTemplateSegment(values_[i], values_[i + 1]));
}

// Files the template read under its surface's name, or shares the template of that name and shape.
void CrossSectsReader::fileTemplate() {
  if (template_ == nullptr) return;
  std::unique_ptr<DexRoadTemplate> read = std::move(template_);
  DexRoadTemplatesDictionary& dictionary = templates();
  fromCentral(*read, &dictionary);
  std::wstring name = surfaceName_;
  for (int attempt = 1;; ++attempt) {
    point_files::assignText(context_.scratch(), name);
    DexRoadTemplate* const held = dictionary.findRoadTemplate(context_.scratch());
    if (held == nullptr) break;
    if (sameShape(*held, *read)) {
      read.reset();
      if (section_ == nullptr) {
        section_ = std::make_unique<DexCrossSection>(held);
      } else {
        section_->addRoadTemplate(held);
      }
      return;
    }
    name = surfaceName_ + L' ' + stationText_;
    if (attempt > 1) name += L" (" + std::to_wstring(attempt) + L')';
  }
  read->setName(context_.scratch());
  DexRoadTemplate* const filed = read.get();
  if (!dictionary.addRoadTemplate(read.release())) return;  // not reached: the name was free
  if (section_ == nullptr) {
    section_ = std::make_unique<DexCrossSection>(filed);
  } else {
    section_->addRoadTemplate(filed);
  }
}

void CrossSectsReader::endSection() {
  if (!inSection_) return;
  inSection_ = false;
  if (!sectionValid_ || set_ == nullptr) {
    section_.reset();
    return;
  }
  if (section_ == nullptr) section_ = std::make_unique<DexCrossSection>(nullptr);
  section_->setSta(station_);
  if (set_->getNumberOfCrossSections() == 0) firstStation_ = lastStation_ = station_;
  firstStation_ = std::min(firstStation_, station_);
  lastStation_ = std::max(lastStation_, station_);
  set_->addCrossSection(section_.release());
}

DexRoadTemplatesDictionary& CrossSectsReader::templates() {
  DexData& data = context_.data();
  if (data.getIERoadTemplatesDictionary() == nullptr)
    data.attachIERoadTemplatesDictionary(new DexRoadTemplatesDictionary(true, true));
  return *data.getIERoadTemplatesDictionary();
}

}  // namespace vyn::ie::landxml
