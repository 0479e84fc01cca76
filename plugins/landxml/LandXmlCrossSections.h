#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LandXmlReader.h"

// The cross sections of an Alignment: reading its CrossSects into a cross-section set and road
// templates, and the conventions shared with the writer.
namespace vyn::ie {
class DexAlignment;
class DexCrossSection;
class DexCrossSectionSet;
class DexRoadTemplate;
class DexRoadTemplatesDictionary;
}  // namespace vyn::ie

namespace vyn::ie::landxml {

// Reads one CrossSects of an Alignment as a cross-section set of the parts dictionary (named by the
// CrossSects' name, else after the alignment) that the alignment refers to. Each CrossSect (sta)
// becomes a cross section at that station; each of its surfaces a road template the cross section
// refers to: a DesignCrossSectSurf with its CrossSectPnts ("offset elevation", code the segment's
// name), and each PntList2D of a CrossSectSurf ("offset elevation ..."; a gap starts a further
// template). A template is named after its surface; a template of that name and exactly that shape
// is shared, a name taken by another shape gets the station (" 120.5") and, if need be, a number
// (" (2)"). Templates are stored in the conventions of the templates dictionary (a missing one is
// made with central offsets and absolute heights).
// Bad parts: a CrossSect without a numeric sta is skipped with what it holds; a point text that is
// not two numbers skips the point (a PntList2D keeps its pairs before the fault); a CrossSectPnt of
// another dataFormat is counted as not held. A document that breaks off keeps the surface and cross
// section being read.
class CrossSectsReader {
 public:
  explicit CrossSectsReader(ReadContext& context);
  ~CrossSectsReader();
  CrossSectsReader(const CrossSectsReader&) = delete;
  CrossSectsReader& operator=(const CrossSectsReader&) = delete;

  // The CrossSects start tag (path at it) of alignment, named alignmentName.
  void begin(const ElementPath& path, std::wstring_view attributes, DexAlignment& alignment,
             std::wstring_view alignmentName);
  bool isOpen() const noexcept { return base_ > 0; }
  // An element inside the CrossSects; false for one that is not read.
  bool start(const ElementPath& path, std::wstring_view attributes);
  void text(const ElementPath& path, std::wstring_view text);
  void end(const ElementPath& path);
  // Ends what is open (also after a break).
  void finish();

 private:
  int level(const ElementPath& path) const noexcept { return path.depth() - base_; }
  void startSection(std::wstring_view attributes);
  void startSurface(std::wstring_view name, std::wstring_view attributes);
  void startPoint(std::wstring_view attributes);
  void newTemplate();
  void addPoints(std::wstring_view text);
  void fileTemplate();
  void endSection();
  DexRoadTemplatesDictionary& templates();

  ReadContext& context_;
  int base_ = 0;                       // the depth of the CrossSects, 0 outside one
  DexCrossSectionSet* set_ = nullptr;  // the parts dictionary's
  std::wstring alignmentName_;
  double firstStation_ = 0.0, lastStation_ = 0.0;
  // The CrossSect being read.
  bool inSection_ = false, sectionValid_ = false;
  double station_ = 0.0;
  std::wstring stationText_;
  std::unique_ptr<DexCrossSection> section_;
  // The surface being read and its template.
  bool ground_ = false;
  double side_ = 0.0;
  std::wstring surfaceName_;
  std::unique_ptr<DexRoadTemplate> template_;
  // The CrossSectPnt being read.
  bool pointRead_ = false;
  std::wstring pointCode_;
  std::vector<double> values_;
};

// Segments of a template in central offsets and absolute heights, from the conventions of dictionary
// (null: central and absolute), and back.
void toCentral(DexRoadTemplate& roadTemplate, const DexRoadTemplatesDictionary* dictionary);
void fromCentral(DexRoadTemplate& roadTemplate, const DexRoadTemplatesDictionary* dictionary);

}  // namespace vyn::ie::landxml
