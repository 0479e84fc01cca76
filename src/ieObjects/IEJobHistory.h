#pragma once

#include <memory>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynArray.h"
#include "hostlibs/VynString.h"
#include "hostlibs/VynTime.h"
#include "ieDefinitions/IEResult.h"
#include "ieObjects/IEJobHistoryRecords.h"
#include "ieObjects/IEOwningList.h"
#include "ieObjects/IEStation.h"

// The field software's job-history file of a job ("OrvexJobHistory"), read into history records and
// total-station records. Read only: the library has no writer for it.
//
// A file is a root element "OrvexJobHistory" holding "Table" elements, one per field event:
//   <Table><Date>12/31/2015 23:30:00</Date><Type>JobInfo</Type><Content>...</Content></Table>
// The date is UTC, month/day/year. The content holds records: elements whose named values are their
// attributes (<Station Name="P7" X="1000.0" Y="2000.0" Z="55.2"/>), and words given as element text
// (<Type>ERawMeasShotTsSideShot</Type>, <StakeType>Point</StakeType>).
//
// Error-log records (source ieObjects\IEJobHistory, empty message):
// - line 540: a resection shot names its used data with an unknown word (it reads as "----").
namespace vyn::ie {

class DexCodesDataInterface;
class DexDataDictionary;
class DexTSRawData;
class DexXmlParser;

// One token of a table's content as the XML reader gave it: name, serialised attributes, text value.
struct DEX_API DexJobHistoryXmlTag {
  VYN_CLASS_ALLOCATOR

  explicit DexJobHistoryXmlTag(const CVynStringT<wchar_t>& tagName = {},
                               const CVynStringT<wchar_t>& tagAttributes = {},
                               const CVynStringT<wchar_t>& tagValue = {})
      : name(tagName), attributes(tagAttributes), value(tagValue) {}
  DexJobHistoryXmlTag(const DexJobHistoryXmlTag&) = default;
  DexJobHistoryXmlTag& operator=(const DexJobHistoryXmlTag&) = default;

  CVynStringT<wchar_t> name;
  CVynStringT<wchar_t> attributes;
  CVynStringT<wchar_t> value;
};

// One table of the file: its date text, its type text and its content tokens in file order.
struct DEX_API DexJobHistoryTable {
  VYN_CLASS_ALLOCATOR

  CVynStringT<wchar_t> date;
  CVynStringT<wchar_t> type;
  vyn_vector<DexJobHistoryXmlTag> content;
};

// The history of a field job as read from its job-history file: the tables, the common, units,
// backsight and occupation records in the order they came into force, and one total-station record
// per surveyed point (DexTSRawFS), resection (DexTSRawStn) and stakeout (DexTSRawStakeout), each
// pointing at the records current when it was measured. A dataset owns at most one.
//
// Ownership: the history owns its elements and records and deletes them with itself. The code library
// given to the constructor is the caller's (the exchange data's); when none is given, the first codes
// read make one that the history owns (and that its copies share). Copies duplicate the elements and
// records; the copied elements point at the copy's records.
class DEX_API DexJobHistory {
 public:
  VYN_CLASS_ALLOCATOR

  // ---- Construction -----------------------------------------------------------------------------
  // codeLibrary may be null.
  explicit DexJobHistory(DexDataDictionary* codeLibrary = nullptr);
  DexJobHistory(const DexJobHistory& other);
  DexJobHistory& operator=(const DexJobHistory& other);
  virtual ~DexJobHistory();

  // ---- Reading ----------------------------------------------------------------------------------
  // Reads fileName afresh (what an earlier read left is dropped first). DEX_RESULT_OK, or:
  // DEX_RESULT_FILE_NOT_FOUND (cannot be opened), DEX_RESULT_WRONG_FORMAT (not XML, no root element,
  // a table out of layout, a shot or resection before any "PointAdded" table when it is the last of
  // them), DEX_RESULT_FAILED. On failure every element and record is deleted; the tables read stay.
  // A file that ends inside a table keeps the tables completed before it.
  EDexResult parseAndLoadJHData(const CVynStringT<wchar_t>& fileName);
  // The token pass: appends the file's tables. DEX_RESULT_OK when the root element was met;
  // DEX_RESULT_WRONG_FORMAT without it or when a table's Date, Type or Content is out of place (the
  // tables completed before stay). A set DexData::stopProcess_ ends the pass as the end of the file
  // would. A null parser gives DEX_RESULT_FAILED.
  EDexResult parseJHDataToTables(DexXmlParser* parser);

  // The table handlers. Each reads its table's records; parser is kept for the reader's interface
  // (named values are read with its ReadAttrib) and may be null.
  void loadJobInfo(DexXmlParser* parser, const DexJobHistoryTable& table);
  void loadJobUnits(DexXmlParser* parser, const DexJobHistoryTable& table);
  void loadInstrumentParams(DexXmlParser* parser, const DexJobHistoryTable& table);
  void loadBackSightInfo(DexXmlParser* parser, const DexJobHistoryTable& table);
  void loadOccupationInfo(DexXmlParser* parser, const DexJobHistoryTable& table);
  void loadStakeout(DexXmlParser* parser, const DexJobHistoryTable& table);
  void loadStakeoutData(DexXmlParser* parser, const DexJobHistoryTable& table,
                        EDexJobHistoryDataType dataType);
  // pointTable is the index in getJHTables() of the latest "PointAdded" table, -1 for none; none or
  // an index past the tables gives DEX_RESULT_WRONG_FORMAT.
  EDexResult loadTsSurvey(DexXmlParser* parser, const DexJobHistoryTable& table, int pointTable);
  EDexResult loadResection(DexXmlParser* parser, const DexJobHistoryTable& table, int pointTable);
  void loadSurveyPoint(DexXmlParser* parser, const DexJobHistoryTable& rawTable,
                       const DexJobHistoryTable& pointTable, int measType);
  // A new observation (the caller owns it) from a "Data" or "Params" record.
  DexTSRawData* loadTsRawRecord(DexXmlParser* parser, const DexJobHistoryXmlTag& dataRecord);
  // Adds the codes of table's "Code" blocks to target, filing their descriptions in the code library
  // (made when there is none). A null target does nothing.
  void loadCodes(DexXmlParser* parser, const DexJobHistoryTable& table, DexCodesDataInterface* target);

  // ---- Words and dates --------------------------------------------------------------------------
  // The measurement type (DexTSRawFS::EMeasType) of a shot's "Type" word; -1 for an unknown word.
  static int convertMeasType(const CVynStringT<wchar_t>& word);
  // The contents kind (DexTSRawData::EDexRawDataContents) of a "Shot" word; -1 for an unknown word.
  static int convertShotType(const CVynStringT<wchar_t>& word);
  // The file's unit words (see IEUtilsUnitWords.h).
  static EDistUnits distanceUnitsFromStringToEnum(const CVynStringT<wchar_t>& word);
  static EAngleUnits angleUnitsFromStringToEnum(const CVynStringT<wchar_t>& word);
  static EPressureUnits pressureUnitsFromStringToEnum(const CVynStringT<wchar_t>& word);
  static ETemperatureUnits temperatureUnitsFromStringToEnum(const CVynStringT<wchar_t>& word);
  // The moment of a table date "MM/DD/YYYY hh:mm:ss" (UTC); the empty time for a text that is not
  // such a date (fields missing or out of range).
  static base::CTime getLocalTimeFromString(const CVynStringT<wchar_t>& date);

  // ---- Elements and records ---------------------------------------------------------------------
  // Each get...At answers null for an index outside its list; the history keeps ownership.
  int getNumberOfJHElements() const noexcept { return elements_.count(); }
  DexJobHistoryInterface* getJHElementAt(int index) noexcept { return elements_.at(index); }
  const DexJobHistoryInterface* getJHElementAt(int index) const noexcept { return elements_.at(index); }
  int getNumberOfCommonJHRecords() const noexcept { return commons_.records.count(); }
  DexCommonJobHistoryRecord* getCommonJHRecordAt(int index) noexcept { return commons_.records.at(index); }
  const DexCommonJobHistoryRecord* getCommonJHRecordAt(int index) const noexcept {
    return commons_.records.at(index);
  }
  int getNumberOfUnitsJHRecords() const noexcept { return units_.records.count(); }
  DexJobHistoryUnits* getUnitsJHRecordAt(int index) noexcept { return units_.records.at(index); }
  const DexJobHistoryUnits* getUnitsJHRecordAt(int index) const noexcept { return units_.records.at(index); }
  int getNumberOfBackSightJHRecords() const noexcept { return backSights_.records.count(); }
  DexBackSightJobHistoryRecord* getBackSightJHRecordAt(int index) noexcept {
    return backSights_.records.at(index);
  }
  const DexBackSightJobHistoryRecord* getBackSightJHRecordAt(int index) const noexcept {
    return backSights_.records.at(index);
  }
  int getNumberOfOccupationJHRecords() const noexcept { return occupations_.records.count(); }
  DexStation* getOccupationJHRecordAt(int index) noexcept { return occupations_.records.at(index); }
  const DexStation* getOccupationJHRecordAt(int index) const noexcept {
    return occupations_.records.at(index);
  }
  const vyn_vector<DexJobHistoryTable>& getJHTables() const noexcept { return tables_; }

  // Each add... appends and takes ownership; a null argument is ignored. An added record does not
  // become current.
  void addJHElement(DexJobHistoryInterface* element) { elements_.add(element); }
  void addCommonJHRecord(DexCommonJobHistoryRecord* record) { commons_.records.add(record); }
  void addUnitsJHRecord(DexJobHistoryUnits* record) { units_.records.add(record); }
  void addBackSightJHRecord(DexBackSightJobHistoryRecord* record) { backSights_.records.add(record); }
  void addOccupationJHRecord(DexStation* record) { occupations_.records.add(record); }

  // Each delete... deletes every entry and empties its list (the current record of a list goes too).
  void deleteJHElements() noexcept { elements_.clear(); }
  void deleteCommonJHRecords() noexcept { commons_.clear(); }
  void deleteUnitsJHRecords() noexcept { units_.clear(); }
  void deleteBackSightJHRecords() noexcept { backSights_.clear(); }
  void deleteOccupationJHRecords() noexcept { occupations_.clear(); }

  DexDataDictionary* getCodeLibrary() const noexcept { return codeLibrary_; }

 private:
  // An owned list of records and the one of them in force.
  template <class Record>
  struct RecordList {
    DexOwningList<Record> records;
    Record* current = nullptr;

    void clear() noexcept {
      records.clear();
      current = nullptr;
    }
    void addCurrent(Record* record) {
      if (records.add(record)) current = record;
    }
  };

  // Points element at the records now current.
  void pointAtCurrent(DexJobHistoryInterface& element) const;
  // Deletes every element and record.
  void deleteAll() noexcept;
  DexDataDictionary* codeLibraryForCodes();

  DexOwningList<DexJobHistoryInterface> elements_;
  vyn_vector<DexJobHistoryTable> tables_;
  RecordList<DexCommonJobHistoryRecord> commons_;
  RecordList<DexJobHistoryUnits> units_;
  RecordList<DexBackSightJobHistoryRecord> backSights_;
  RecordList<DexStation> occupations_;
  DexDataDictionary* codeLibrary_;
  std::shared_ptr<DexDataDictionary> ownCodeLibrary_;  // the library made for codes, when none was given
};

}  // namespace vyn::ie
