// The table handlers of the job-history reader: from a table's records to history records and
// total-station records.

#include <memory>

#include "ieObjects/IECodesDataInterface.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IEJobHistory.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieObjects/detail/JobHistoryWords.h"
#include "ieUtils/IEUtilsUnitWords.h"

namespace vyn::ie {
namespace {

using detail::DexJobHistoryNamedValues;
using String = CVynStringT<wchar_t>;

// A record: a token named name that carries named values.
bool isRecord(const DexJobHistoryXmlTag& tag, const wchar_t* name) {
  // A tag with the right name but no named values does not count, so every handler that tests with
  // this skips a bare element of that name.
  return tag.name == name && !tag.attributes.IsEmpty();
}

// A word: the text of an element named name.
bool isWord(const DexJobHistoryXmlTag& tag, const wchar_t* name) {
  // An element of that name with empty text is not a word; for example, an empty Type or StakeType
  // is ignored.
  return tag.name == name && !tag.value.IsEmpty();
}

DexJobHistoryNamedValues valuesOf(const DexJobHistoryXmlTag& tag) {
  return DexJobHistoryNamedValues{tag.attributes};
}

void readPosition(const DexJobHistoryNamedValues& values, double& x, double& y, double& z) {
  // The three success flags are ignored; both callers start every coordinate at 0.0 before this
  // call.
  values.number(L"X", x);
  values.number(L"Y", y);
  values.number(L"Z", z);
}

// A station (default flags and kind) from "Name", "X", "Y", "Z".
DexStation stationOf(const DexJobHistoryNamedValues& values) {
  DexStation station;
  station.setName(values.text(L"Name"));
  double x = 0.0, y = 0.0, z = 0.0;
  readPosition(values, x, y, z);
  station.setPosition(x, y, z);
  return station;
}

DexPosition3D* newPositionOf(const DexJobHistoryNamedValues& values) {
  // The position is returned as a new heap object that the caller hands to a record's setter;
  // nothing here deletes it.
  auto* const position = new DexPosition3D(0.0, 0.0, 0.0);
  readPosition(values, position->x, position->y, position->z);
  return position;
}

void readTargetHeight(const DexJobHistoryNamedValues& values, IDexTSRawDataInterface& record) {
  double height = 0.0;
  // The record's target height changes only when RodHt reads as a number; otherwise its earlier
  // value stays.
  if (values.number(L"RodHt", height)) record.setTargetHeight(height);
}

// Sets value `place` of data from the named value name, read as an angle or a number.
void setValue(DexTSRawData& data, int place, const DexJobHistoryNamedValues& values, const wchar_t* name,
              bool isAngle) {
  double value = 0.0;
  // A slot is set only when the read succeeds, so a missing or unreadable value leaves what the
  // DexTSRawData constructor put there.
  if (isAngle ? values.angle(name, value) : values.number(name, value)) data.setTSRawData(place, value);
}

// Contents kind 0 from the three named values: two angles and a distance.
DexTSRawData* newAnglesAndDistance(const DexJobHistoryNamedValues& values, const wchar_t* horizontal,
                                   const wchar_t* vertical, const wchar_t* distance) {
  // The caller owns the returned data. The horizontal and vertical names are read as angles and
  // the distance name as a plain number.
  auto* const data = new DexTSRawData(DexTSRawData::CONTENTS_HVS);
  setValue(*data, DexTSRawData::FIRST_VALUE, values, horizontal, true);
  setValue(*data, DexTSRawData::SECOND_VALUE, values, vertical, true);
  setValue(*data, DexTSRawData::THIRD_VALUE, values, distance, false);
  return data;
}

// The record made current by a handler: a copy of the current one with what the table's values
// change. Appended only when it differs from the current one (or none is current).
template <class Record, class List, class Read>
void updateCurrent(const DexJobHistoryTable& table, List& list, Read read) {
  // Each tag with named values produces at most one new record. The copy at the next step carries
  // over what the tag leaves out. read reports whether the tag changed anything. For example, with
  // current Name "A", a tag Name="A" is dropped, while Name="B" is handed to addCurrent.
  for (const DexJobHistoryXmlTag& tag : table.content) {
    // Tags without named values cannot change anything and are skipped without making a candidate.
    if (tag.attributes.IsEmpty()) continue;
    auto candidate = std::make_unique<Record>();
    if (list.current != nullptr) *candidate = *list.current;
    // With no current record the candidate is kept even when read reports no change, so the first
    // tag always produces a record. A dropped candidate is freed by its unique_ptr.
    if (!read(valuesOf(tag), *candidate) && list.current != nullptr) continue;
    list.addCurrent(candidate.release());
  }
}

}  // namespace

// ---- Job settings ---------------------------------------------------------------------------------

void DexJobHistory::loadJobInfo(DexXmlParser* /*parser*/, const DexJobHistoryTable& table) {
  updateCurrent<DexCommonJobHistoryRecord>(
      table, commons_, [](const DexJobHistoryNamedValues& values, DexCommonJobHistoryRecord& record) {
        // Only a text that is present and differs exactly from the held one sets changed. Here
        // case counts, so "job1" replacing "JOB1" makes a new record, although operator== would
        // call the two equal.
        bool changed = false;
        const auto take = [&](const wchar_t* name, const String& held, auto set) {
          String text;
          if (values.text(name, text) && text != held) {
            (record.*set)(text);
            changed = true;
          }
        };
        take(L"Name", record.getJobName(), &DexCommonJobHistoryRecord::setJobName);
        take(L"Product", record.getApplicationName(), &DexCommonJobHistoryRecord::setApplicationName);
        take(L"Version", record.getVersionName(), &DexCommonJobHistoryRecord::setVersionName);
        take(L"Author", record.getSurveyorName(), &DexCommonJobHistoryRecord::setSurveyorName);
        return changed;
      });
}

void DexJobHistory::loadInstrumentParams(DexXmlParser* /*parser*/, const DexJobHistoryTable& table) {
  updateCurrent<DexCommonJobHistoryRecord>(
      table, commons_, [](const DexJobHistoryNamedValues& values, DexCommonJobHistoryRecord& record) {
        // Numbers are compared exactly here, not rounded to 4 decimals as operator== does, so 20.0
        // becoming 20.00001 counts as a change.
        bool changed = false;
        const auto take = [&](const wchar_t* name, double held, auto set) {
          double number = 0.0;
          if (values.number(name, number) && number != held) {
            (record.*set)(number);
            changed = true;
          }
        };
        take(L"T", record.getTemperature(), &DexCommonJobHistoryRecord::setTemperature);
        take(L"P", record.getPressure(), &DexCommonJobHistoryRecord::setPressure);
        take(L"InstrHeight", record.getInstrHeight(), &DexCommonJobHistoryRecord::setInstrHeight);
        return changed;
      });
}

void DexJobHistory::loadJobUnits(DexXmlParser* /*parser*/, const DexJobHistoryTable& table) {
  updateCurrent<DexJobHistoryUnits>(
      table, units_, [](const DexJobHistoryNamedValues& values, DexJobHistoryUnits& record) {
        bool changed = false;
        // The word is converted before comparing, so two spellings that convert to the same unit
        // do not count as a change.
        const auto take = [&](const wchar_t* name, auto held, auto convert, auto set) {
          String word;
          if (!values.text(name, word)) return;
          const auto units = convert(word);
          if (units == held) return;
          (record.*set)(units);
          changed = true;
        };
        take(L"Distance", record.getDistanceUnits(), &utils::distanceUnitsFromStringToEnum,
             &DexJobHistoryUnits::setDistanceUnits);
        take(L"Angles", record.getAngleUnits(), &utils::angleUnitsFromStringToEnum,
             &DexJobHistoryUnits::setAngleUnits);
        take(L"Pressure", record.getPressureUnits(), &utils::pressureUnitsFromStringToEnum,
             &DexJobHistoryUnits::setPressureUnits);
        take(L"Temperature", record.getTemperatureUnits(), &utils::temperatureUnitsFromStringToEnum,
             &DexJobHistoryUnits::setTemperatureUnits);
        return changed;
      });
}

// ---- Set-up ---------------------------------------------------------------------------------------

void DexJobHistory::loadBackSightInfo(DexXmlParser* /*parser*/, const DexJobHistoryTable& table) {
  // One backsight record is added for each call, before any tag is read and with no check against
  // the current one. Later tags fill it in through the pointer kept here, so a table without
  // Station or Params still adds a default record.
  auto* const backSight = new DexBackSightJobHistoryRecord();
  backSights_.addCurrent(backSight);
  for (const DexJobHistoryXmlTag& tag : table.content) {
    const DexJobHistoryNamedValues values = valuesOf(tag);
    if (isRecord(tag, L"Station")) {
      backSight->setBSStation(stationOf(values));
    } else if (isRecord(tag, L"Params")) {
      double angle = 0.0;
      if (values.angle(L"BSAngleCalc", angle)) backSight->setBSAngleCalc(angle);
      if (values.angle(L"BSAngleMeas", angle)) backSight->setBSAngleMeas(angle);
    }
  }
}

void DexJobHistory::loadOccupationInfo(DexXmlParser* /*parser*/, const DexJobHistoryTable& table) {
  for (const DexJobHistoryXmlTag& tag : table.content) {
    // Each Station record in the table adds its own occupation, so a table with two of them adds
    // two.
    if (isRecord(tag, L"Station")) occupations_.addCurrent(new DexStation(stationOf(valuesOf(tag))));
  }
}

// ---- Surveyed points ------------------------------------------------------------------------------

EDexResult DexJobHistory::loadTsSurvey(DexXmlParser* parser, const DexJobHistoryTable& table,
                                       int pointTable) {
  for (const DexJobHistoryXmlTag& tag : table.content) {
    // Each Type word with a known measurement type loads one survey point from the same two
    // tables. A negative convertMeasType result means the type is unknown and is skipped.
    if (!isWord(tag, L"Type")) continue;
    const int measType = convertMeasType(tag.value);
    if (measType < 0) continue;
    // The point-table index is checked only once a known Type has been seen, so a table without
    // one returns OK whatever pointTable is.
    if (pointTable < 0 || pointTable >= static_cast<int>(tables_.size())) return DEX_RESULT_WRONG_FORMAT;
    loadSurveyPoint(parser, table, tables_[static_cast<std::size_t>(pointTable)], measType);
  }
  return DEX_RESULT_OK;
}

void DexJobHistory::loadSurveyPoint(DexXmlParser* parser, const DexJobHistoryTable& rawTable,
                                    const DexJobHistoryTable& pointTable, int measType) {
  // The time comes from the raw table's date, not from the point table.
  auto record = std::make_unique<DexTSRawFS>(measType, JH_DATA_SURVEYED_POINT);
  record->setTime(getLocalTimeFromString(rawTable.date));
  bool hasCodes = false;
  for (const DexJobHistoryXmlTag& tag : pointTable.content) {
    // When several Station records appear, each one sets the name and gives a new position to
    // setResultCoords.
    if (isRecord(tag, L"Station")) {
      const DexJobHistoryNamedValues values = valuesOf(tag);
      record->setName(values.text(L"Name"));
      record->setResultCoords(newPositionOf(values));
    }
    hasCodes = hasCodes || tag.name == L"Codes";
  }
  // One pass reads every code of the table, however many code blocks it has.
  if (hasCodes) loadCodes(parser, pointTable, record.get());
  // Every Data record of the raw table gives the record an observation and reads its target height
  // from that same tag. The observation is deleted at the end of each iteration, after
  // setTSRawData has been given it.
  for (const DexJobHistoryXmlTag& tag : rawTable.content) {
    if (!isRecord(tag, L"Data")) continue;
    const std::unique_ptr<DexTSRawData> observation(loadTsRawRecord(parser, tag));
    record->setTSRawData(observation.get());
    readTargetHeight(valuesOf(tag), *record);
  }
  // pointAtCurrent is called before ownership moves, and release happens only on this path, so an
  // exception earlier frees the record.
  pointAtCurrent(*record);
  elements_.add(record.release());
}

DexTSRawData* DexJobHistory::loadTsRawRecord(DexXmlParser* /*parser*/,
                                             const DexJobHistoryXmlTag& dataRecord) {
  const DexJobHistoryNamedValues values = valuesOf(dataRecord);
  const int shot = convertShotType(values.text(L"Shot"));
  // An unknown shot type (negative) falls back to angles and slope distance. Otherwise the shot
  // type doubles as the index into kLayouts, which has six entries (0 to 5).
  const int contents = shot < 0 ? DexTSRawData::CONTENTS_HVS : shot;
  auto* const data = new DexTSRawData(contents);
  // Which of X, Y and Z are angles, by contents kind; Z is not read for kinds 2 and 5.
  struct Layout {
    bool angles[3];
    bool readsZ;
  };
  static constexpr Layout kLayouts[] = {
      {{true, true, false}, true},    // HVS
      {{true, false, false}, true},   // HVD
      {{true, true, false}, false},   // HV
      {{false, false, false}, true},  // offset
      {{false, false, false}, true},  // NEU
      {{true, true, false}, false},   // bearing or azimuth
  };
  const Layout& layout = kLayouts[contents];
  // For example, with contents 1 X is read as an angle and Y and Z as numbers. With contents 2, X
  // and Y are angles and the third slot keeps its constructed value.
  setValue(*data, DexTSRawData::FIRST_VALUE, values, L"X", layout.angles[0]);
  setValue(*data, DexTSRawData::SECOND_VALUE, values, L"Y", layout.angles[1]);
  if (layout.readsZ) setValue(*data, DexTSRawData::THIRD_VALUE, values, L"Z", layout.angles[2]);
  return data;
}

void DexJobHistory::loadCodes(DexXmlParser* /*parser*/, const DexJobHistoryTable& table,
                              DexCodesDataInterface* target) {
  if (target == nullptr) return;
  // Codes are looked up in, and new descriptions added to, the library that codeLibraryForCodes
  // returns.
  DexDataDictionary* const library = codeLibraryForCodes();
  enum class Expecting { nothing, code, attribute } expecting = Expecting::nothing;
  DexCodeValues* code = nullptr;
  for (const DexJobHistoryXmlTag& tag : table.content) {
    if (tag.name == L"Code") {
      // A new Code header drops the previous code, so attributes that come before this code's
      // Params cannot attach to the earlier one.
      expecting = Expecting::code;
      code = nullptr;
    } else if (tag.name == L"Attrib") {
      expecting = Expecting::attribute;
    } else if (isRecord(tag, L"Params") && expecting != Expecting::nothing) {
      const DexJobHistoryNamedValues values = valuesOf(tag);
      String name;
      const bool named = values.text(L"Name", name);
      if (expecting == Expecting::code && named) {
        DexCodeDescription* description = library->findCodeDiscription(name);
        if (description == nullptr) {
          // A new description goes to the library only if addCodeDescription accepts it. Otherwise
          // it is freed here and the code is made with a null description.
          auto made = std::make_unique<DexCodeDescription>(name);
          if (library->addCodeDescription(made.get())) description = made.release();
        }
        code = new DexCodeValues(description);
        // The code is handed to the target as soon as it is made, so the strings and control codes
        // set after this reach the target's code.
        target->addCode(code);
        String text;
        if (values.text(L"String", text)) code->addCodeString(text);
        if (values.text(L"Ctrl1", text)) code->setControlCode(DexCodeValues::FIRST_CONTROL_CODE, text);
        if (values.text(L"Ctrl2", text)) code->setControlCode(DexCodeValues::SECOND_CONTROL_CODE, text);
      } else if (expecting == Expecting::attribute && named && code != nullptr) {
        code->insertAttr(name, values.text(L"Value"));
      }
      expecting = Expecting::nothing;
    }
  }
}

// ---- Stakeout -------------------------------------------------------------------------------------

void DexJobHistory::loadStakeout(DexXmlParser* parser, const DexJobHistoryTable& table) {
  for (const DexJobHistoryXmlTag& tag : table.content) {
    // Each StakeType word of Point or Line loads a stakeout from the whole table; other words are
    // ignored.
    if (!isWord(tag, L"StakeType")) continue;
    if (tag.value == L"Point") {
      loadStakeoutData(parser, table, JH_DATA_POINT_STAKEOUT);
    } else if (tag.value == L"Line") {
      loadStakeoutData(parser, table, JH_DATA_LINE_STAKEOUT);
    }
  }
}

void DexJobHistory::loadStakeoutData(DexXmlParser* parser, const DexJobHistoryTable& table,
                                     EDexJobHistoryDataType dataType) {
  auto record = std::make_unique<DexTSRawStakeout>(dataType);
  record->setTime(getLocalTimeFromString(table.date));
  bool inStakePoints = false;
  for (const DexJobHistoryXmlTag& tag : table.content) {
    // The first tag whose name contains StakePts turns reading on for the rest of the table; tags
    // before it are skipped.
    inStakePoints = inStakePoints || tag.name.Find(L"StakePts") >= 0;
    if (!inStakePoints) continue;
    const DexJobHistoryNamedValues values = valuesOf(tag);
    if (isRecord(tag, L"Pt")) {
      record->setStation(detail::stakeRoleFromWord(values.text(L"PtAddInfo")), stationOf(values));
    } else if (isRecord(tag, L"Ptl")) {
      DexStation onLine = stationOf(values);
      // The point on the line keeps its position but has its name cleared before it is stored as
      // the line station.
      onLine.setName({});
      record->setStation(DexTSRawStakeout::STAKE_LINE, onLine);
    } else if (isRecord(tag, L"Params")) {
      // The observation is deleted at the end of the iteration, after setTSRawData has been given
      // it.
      const std::unique_ptr<DexTSRawData> observation(loadTsRawRecord(parser, tag));
      record->setTSRawData(observation.get());
      readTargetHeight(values, *record);
    }
  }
  // The stakeout is dropped, freed by its unique_ptr, when no StakePts tag was found or any of the
  // current common record, units or occupation is missing. No current backsight is needed.
  if (!inStakePoints || commons_.current == nullptr || units_.current == nullptr ||
      occupations_.current == nullptr)
    return;
  pointAtCurrent(*record);
  elements_.add(record.release());
}

// ---- Resection ------------------------------------------------------------------------------------

EDexResult DexJobHistory::loadResection(DexXmlParser* parser, const DexJobHistoryTable& table,
                                        int pointTable) {
  // A bad point-table index fails before any record is made or any occupation is read.
  if (pointTable < 0 || pointTable >= static_cast<int>(tables_.size())) return DEX_RESULT_WRONG_FORMAT;
  auto station = std::make_unique<DexTSRawStn>(JH_DATA_OCCUPATION);
  station->setTime(getLocalTimeFromString(table.date));
  // The results are given to the station first and filled through this pointer as Params tags are
  // read.
  auto* const results = new DexAdditionalResectionData();
  station->setAdditionalResectionData(results);
  // The occupations from the point table are added before the station is named, so the name comes
  // from the last Station record there.
  loadOccupationInfo(parser, tables_[static_cast<std::size_t>(pointTable)]);
  // The set-up is named after the station it occupies.
  if (occupations_.current != nullptr) station->setName(occupations_.current->getName());

  for (const DexJobHistoryXmlTag& tag : table.content) {
    const DexJobHistoryNamedValues values = valuesOf(tag);
    if (isRecord(tag, L"Elem")) {
      // Each Elem becomes one shot inside its own DexTSRawResection. The observation is freed
      // after setTSRawData has been given it, while the residuals are handed over without a
      // wrapper.
      auto shot = std::make_unique<DexTSRawResShot>();
      shot->setName(values.text(L"Name"));
      shot->setCoords(newPositionOf(values));
      const std::unique_ptr<DexTSRawData> observation(newAnglesAndDistance(values, L"HA", L"VA", L"SD"));
      shot->setTSRawData(observation.get());
      shot->setTSRawDataResidials(newAnglesAndDistance(values, L"RHA", L"RVA", L"RSD"));
      readTargetHeight(values, *shot);
      String used;
      if (values.text(L"Use", used)) shot->setUsedData(detail::usedDataFromWord(used));
      auto* const resection = new DexTSRawResection();
      resection->addTSResShot(shot.release());
      station->addTSRawResection(resection);
    } else if (isRecord(tag, L"Params")) {
      String dimension;
      if (values.text(L"DimType", dimension)) results->dimension = detail::dimensionFromWord(dimension);
      // These reads write straight into the results with no success check. N, E and U sigmas go to
      // x, y and z.
      values.angle(L"BSAngle", results->bsAngle);
      values.number(L"SigN", results->sigmas.x);
      values.number(L"SigE", results->sigmas.y);
      values.number(L"SigU", results->sigmas.z);
      values.number(L"GG", results->gg);
      values.angle(L"SigBS", results->bsSigma);
    }
  }
  pointAtCurrent(*station);
  elements_.add(station.release());
  return DEX_RESULT_OK;
}

}  // namespace vyn::ie
