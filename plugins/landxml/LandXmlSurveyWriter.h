#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "LandXmlText.h"
#include "hostlibs/VynString.h"

// Forms the Survey of the document the exporter writes, one raw record at a time, in recording order.
namespace vyn::ie {
class DexCodesDataInterface;
class DexGpsPosition;
class DexObservationInfo;
class DexTSRawBkb;
class DexTSRawData;
class DexTSRawDataSightInterface;
class DexTSRawStn;
class IDexRawDataInterface;
}  // namespace vyn::ie

namespace vyn::ie::landxml {

class LandXmlWriter;

// A station set-up opens an InstrumentSetup (stationName, instrumentHeight from its target height,
// InstrumentPoint with its CONTENTS_NEU coordinates) that holds the records after it up to the next
// set-up: a backbearing as a Backsight, the backsights, foresights and sideshots as RawObservations
// of an ObservationGroup, the notes of records as their FieldNotes and notes of their own as
// FieldNotes of the group (of the Survey before the first set-up). A GNSS position with WGS
// coordinates is a GPSSetup (stationName, antennaHeight) of its own in the Survey, holding a
// GPSPosition (wgsLatitude, wgsLongitude, wgsHeight and the plane coordinates as TargetPoint); the
// set-up's element is closed before it, and the records of the set-up after it stand in an
// ObservationGroup that names the set-up (setupID). The values are those the reader reads back
// (LandXmlWords.h), with the codes of set-ups, sights and positions as their points' code; distances
// and angles are written in the document's units. Points are referred to with pntRef when a CgPoint
// of their name is written (pointNames), else named.
class SurveyWriter {
 public:
  SurveyWriter(LandXmlWriter& style, XmlText& out, std::unordered_set<std::wstring> pointNames);

  // Survey and its SurveyHeader: the information's survey name (else name) and its temperature,
  // pressure and scale where set (may be null).
  void start(const CVynStringT<wchar_t>& name, const DexObservationInfo* info);
  // One record; false, writing nothing, for one LandXML cannot carry here: level records, GNSS
  // records other than positions with WGS coordinates, the total-station kinds other than set-ups,
  // backbearings and sights, sights before the first set-up and sights whose values are not angles
  // and distances.
  bool record(const IDexRawDataInterface& record);
  // Closes what is open and the Survey.
  void finish();

 private:
  void header(const CVynStringT<wchar_t>& name, const DexObservationInfo* info);
  void station(const DexTSRawStn& station);
  bool backsight(const DexTSRawBkb& backsight);
  bool observation(const DexTSRawDataSightInterface& sight, std::wstring_view purpose,
                   const DexTSRawData* second);
  void observedValues(const DexTSRawData& values);
  bool gnssPosition(const DexGpsPosition& position);
  // A PointType element at indent: pntRef or name, the codes (may be null) and the coordinates when
  // they are known.
  void point(std::string_view element, const CVynStringT<wchar_t>& name, const DexTSRawData* coordinates,
             const DexCodesDataInterface* codes, int indent);
  void note(const CVynStringT<wchar_t>& text, int indent);
  void distanceAttribute(std::string_view name, double meters);
  void angleAttribute(std::string_view name, double degrees);
  void openGroup();
  void closeGroup();
  void closeSetup();
  // The indentation of the elements inside the innermost open element.
  int inner() const noexcept { return 2 + (setupOpen_ ? 1 : 0) + (groupOpen_ ? 1 : 0); }

  LandXmlWriter& style_;
  XmlText& out_;
  const std::unordered_set<std::wstring> pointNames_;
  bool setupOpen_ = false;
  bool groupOpen_ = false;
  int setups_ = 0;
  int groups_ = 0;
  int gnssSetups_ = 0;
  std::wstring codes_;
};

}  // namespace vyn::ie::landxml
