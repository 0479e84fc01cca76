/*
 * Reads a job-history file in two passes. The first is a token pass that splits the file into
 * tables of raw content tokens. The second hands each table to its loader by its Type text, in
 * file order. Word tables map the file's words to enum numbers, and a small reader enforces each
 * table's Date, Type and Content layout. The copy constructor duplicates the records and elements,
 * then repoints each copied element, by index, at the copy's own records. The stop flag
 * DexData::stopProcess_ is tested only between tokens outside table contents.
 */
#include "ieObjects/IEJobHistory.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <utility>

#include "hostlibs/VynFormats.h"
#include "hostlibs/VynLogging.h"
#include "hostlibs/XmlParser.h"
#include "hostlibs/detail/CLocale.h"
#include "hostlibs/winport.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IETSRawRecords.h"
#include "ieObjects/detail/JobHistoryWords.h"
#include "ieUtils/IEFileReaders.h"
#include "ieUtils/IEUtilsUnitWords.h"

namespace vyn::ie {
namespace {

// One word of the file and the number it stands for. Tables of these are searched in order, so the
// first matching word wins.
struct WordValue {
  const wchar_t* word;
  int value;
};

// Compares the word against each entry in turn. Any word missing from the table, the empty word
// included, gives unknown.
template <std::size_t N>
int valueOfWord(const WordValue (&table)[N], const CVynStringT<wchar_t>& word, int unknown) {
  for (const WordValue& entry : table) {
    if (word == entry.word) return entry.value;
  }
  return unknown;
}

// Side shot and foresight both give 0, so the number cannot tell them apart. Each offset kind has
// its own number, from 1 to 8.
constexpr WordValue kMeasTypes[] = {
    {L"ERawMeasShotTsSideShot", 0},
    {L"ERawMeasShotTsForeSight", 0},
    {L"ERawMeasShotTsPtmOffset", 1},
    {L"ERawMeasShotTsPtlOffset", 2},
    {L"ERawMeasShotTs2PtHaDOffset", 3},
    {L"ERawMeasShotTsHaVaOffset", 4},
    {L"ERawMeasShotTsHiddenPtOffset", 5},
    {L"ERawMeasShotTs2LinesOffset", 6},
    {L"ERawMeasShotTsLineAndCornerOffset", 7},
    {L"ERawMeasShotTsPlaneAndCornerOffset", 8},
};
// The shot words give the contents kinds 0 to 5, in table order.
constexpr WordValue kShotTypes[] = {
    {L"e_HVS", 0}, {L"e_HVD", 1}, {L"e_HV", 2}, {L"e_Offset", 3}, {L"e_NEU", 4}, {L"e_BRGAZ", 5},
};
// Each word marks by position which of H, V and SD were used, with a dash for each part not used.
// "HVSD" gives 0 and "----" gives 7.
constexpr WordValue kUsedData[] = {
    {L"HVSD", 0}, {L"H---", 1}, {L"-V--", 2}, {L"--SD", 3},
    {L"HV--", 4}, {L"H-SD", 5}, {L"-VSD", 6}, {L"----", 7},
};
// The numbers do not follow word order: 3D gives 2, 2D gives 1 and 1D gives 3.
constexpr WordValue kDimensions[] = {{L"3D", 2}, {L"2D", 1}, {L"1D", 3}};
// Any other role word gives kUnknownWord.
constexpr WordValue kStakeRoles[] = {{L"Design", 0}, {L"Stk", 1}, {L"End", 2}};

// No table uses -1 as a value, so -1 always means the word was not found.
constexpr int kUnknownWord = -1;

// ---- The token pass -------------------------------------------------------------------------------

constexpr const wchar_t* kRootTag = L"OrvexJobHistory";
// End tags arrive as token names starting with a slash, so the root's end is matched as this text.
constexpr const wchar_t* kRootEndTag = L"/OrvexJobHistory";

// The three strings that ReadToken fills for one token. A single Token is reused across the reads
// of a pass.
struct Token {
  CVynStringT<wchar_t> name;
  CVynStringT<wchar_t> attributes;
  CVynStringT<wchar_t> value;
};

// The reader of one pass: the next token, and the stop flag tested outside table contents.
class TableReader {
 public:
  // Holds the parser by reference, so the reader must not outlive it.
  explicit TableReader(DexXmlParser& parser) : parser_(parser) {}

  bool next(Token& token) { return parser_.ReadToken(token.name, token.attributes, token.value); }
  // The flag is checked before the read, so a stop ends the pass just as the end of the file
  // would, returning false.
  bool nextUnlessStopped(Token& token) { return !DexData::stopProcess_ && next(token); }

  // How a table read ended: complete (its "/Content" met), cut off by the end of the file or a stop,
  // or out of layout.
  enum class Outcome { complete, ended, broken };

  // From the opening token "Table" on.
  Outcome readTable(DexJobHistoryTable& table) {
    // The layout is fixed: Date, then Type, then Content. The outcome of Date is passed on
    // unchanged, so an ended or broken Date stops before Type is read.
    if (const Outcome date = readHeaderField(L"Date", L"/Date", table.date); date != Outcome::complete)
      return date;
    if (const Outcome type = readHeaderField(L"Type", L"/Type", table.type); type != Outcome::complete)
      return type;
    Token token;
    // A stop or the end of the file between Type and Content counts as ended. The caller then
    // keeps the tables already read.
    if (!nextUnlessStopped(token)) return Outcome::ended;
    if (token.name != L"Content") return Outcome::broken;
    // Content tokens are read with next alone, so a stop does not cut a table short. Only the end
    // of the file does, and the caller then drops this partial table.
    while (next(token)) {
      if (token.name == L"/Content") return Outcome::complete;
      // Every token up to "/Content" is kept raw, nested start and end tags included, for the
      // loaders to interpret.
      table.content.emplace_back(token.name, token.attributes, token.value);
    }
    return Outcome::ended;
  }

 private:
  // <Name>text</Name>, or an empty <Name/>.
  Outcome readHeaderField(const wchar_t* name, const wchar_t* endName, CVynStringT<wchar_t>& text) {
    Token token;
    if (!nextUnlessStopped(token)) return Outcome::ended;
    // The start tag must be the expected one. For example, a Type where Date is due gives broken.
    if (token.name != name) return Outcome::broken;
    if (!nextUnlessStopped(token)) return Outcome::ended;
    if (token.name == endName) return Outcome::complete;
    // The text is the value of the token that follows the start tag.
    text = token.value;
    return nextUnlessStopped(token) ? Outcome::complete : Outcome::ended;
  }

  DexXmlParser& parser_;
};

template <class Record>
int indexIn(const DexOwningList<Record>& list, const Record* record) {
  // A null record gives -1 without asking the list.
  return record != nullptr ? list.indexOf(record) : -1;
}

// The record of copy at the place record has in source; record itself when source does not hold it.
template <class Record>
Record* counterpart(const DexOwningList<Record>& source, DexOwningList<Record>& copy, Record* record) {
  const int index = indexIn(source, record);
  // Matching is by position. copy is expected to hold the counterparts in source's order, so index
  // 3 in source is index 3 in copy. A record not in source, or null, passes through unchanged.
  return index >= 0 ? copy.at(index) : record;
}

// A copy of an element that keeps its kind and its job-history kind; null for a kind no copy can
// be made of.
DexJobHistoryInterface* copyOfElement(const DexJobHistoryInterface& element) {
  // The first cast that succeeds decides which copy constructor is used.
  if (const auto* sideshot = dynamic_cast<const DexTSRawSS*>(&element)) return new DexTSRawSS(*sideshot);
  if (const auto* foresight = dynamic_cast<const DexTSRawFS*>(&element)) return new DexTSRawFS(*foresight);
  if (const auto* station = dynamic_cast<const DexTSRawStn*>(&element)) return new DexTSRawStn(*station);
  if (const auto* stakeout = dynamic_cast<const DexTSRawStakeout*>(&element))
    return new DexTSRawStakeout(*stakeout);
  // Any other raw record is cloned. The clone is kept only if it also carries job-history links;
  // otherwise it is deleted and null returned, and the copy constructor then skips the element.
  if (const auto* record = dynamic_cast<const IDexTSRawDataInterface*>(&element)) {
    IDexTSRawDataInterface* const cloned = record->clone();
    if (auto* const links = dynamic_cast<DexJobHistoryInterface*>(cloned)) return links;
    delete cloned;
  }
  return nullptr;
}

}  // namespace

// ---- Words of the reader ----------------------------------------------------------------------------

namespace detail {

int usedDataFromWord(const CVynStringT<wchar_t>& word) {
  // Unknown words log an error and fall back to USED_NONE rather than -1, so the result is always
  // one of the table's values.
  const int used = valueOfWord(kUsedData, word, kUnknownWord);
  if (used != kUnknownWord) return used;
  vyn_logging::vyn_err_log(kJobHistoryLogSource, kJobHistoryUnknownUsedDataLine);
  return DexTSRawResShot::USED_NONE;
}

int dimensionFromWord(const CVynStringT<wchar_t>& word) {
  return valueOfWord(kDimensions, word, 0);
}

int stakeRoleFromWord(const CVynStringT<wchar_t>& word) {
  return valueOfWord(kStakeRoles, word, kUnknownWord);
}

CVynStringT<wchar_t> DexJobHistoryNamedValues::text(const wchar_t* name) const {
  return CXmlParserBase::ReadAttrib(attributes, name);
}

bool DexJobHistoryNamedValues::text(const wchar_t* name, CVynStringT<wchar_t>& value) const {
  CVynStringT<wchar_t> read = text(name);
  // An empty attribute counts the same as a missing one: the result is false and value is left
  // untouched.
  if (read.IsEmpty()) return false;
  value = read;
  return true;
}

bool DexJobHistoryNamedValues::number(const wchar_t* name, double& value) const {
  const CVynStringT<wchar_t> read = text(name);
  if (read.IsEmpty()) return false;
  const vyn_text::detail::CLocaleScope numericLocale;
  // wcstod reads as much of the text as parses, so "12m" gives 12 and "abc" gives 0.0. A
  // non-finite result such as "inf" is stored as 0.0. Any non-empty text returns true.
  const double number = std::wcstod(read.GetString(), nullptr);
  value = std::isfinite(number) ? number : 0.0;
  return true;
}

bool DexJobHistoryNamedValues::angle(const wchar_t* name, double& value) const {
  const CVynStringT<wchar_t> read = text(name);
  // Empty text fails without calling StringToDegree. Otherwise the result is whatever
  // StringToDegree reports.
  return !read.IsEmpty() && vyn_formats::StringToDegree(read.GetString(), value);
}

}  // namespace detail

int DexJobHistory::convertMeasType(const CVynStringT<wchar_t>& word) {
  return valueOfWord(kMeasTypes, word, kUnknownWord);
}

int DexJobHistory::convertShotType(const CVynStringT<wchar_t>& word) {
  return valueOfWord(kShotTypes, word, kUnknownWord);
}

EDistUnits DexJobHistory::distanceUnitsFromStringToEnum(const CVynStringT<wchar_t>& word) {
  // These forward to the shared unit-word readers so that callers can reach them as statics of the
  // history.
  return utils::distanceUnitsFromStringToEnum(word);
}

EAngleUnits DexJobHistory::angleUnitsFromStringToEnum(const CVynStringT<wchar_t>& word) {
  return utils::angleUnitsFromStringToEnum(word);
}

EPressureUnits DexJobHistory::pressureUnitsFromStringToEnum(const CVynStringT<wchar_t>& word) {
  return utils::pressureUnitsFromStringToEnum(word);
}

ETemperatureUnits DexJobHistory::temperatureUnitsFromStringToEnum(const CVynStringT<wchar_t>& word) {
  return utils::temperatureUnitsFromStringToEnum(word);
}

base::CTime DexJobHistory::getLocalTimeFromString(const CVynStringT<wchar_t>& date) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  // The fields are month first: "12/31/2015 23:30:00" gives month 12, day 31, year 2015 and
  // 23:30:00. If fewer than six fields are read, the result is the empty time.
  if (std::swscanf(date.GetString(), L"%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second) != 6)
    return {};
  const auto field = [](int value) {
    // A value that does not fit a WORD becomes 0. A year that does not fit is caught by the
    // comparison below.
    return value >= 0 && value <= 0xFFFF ? static_cast<WORD>(value) : WORD{0};
  };
  SYSTEMTIME utc{};
  utc.wYear = field(year);
  utc.wMonth = field(month);
  utc.wDay = field(day);
  utc.wHour = field(hour);
  utc.wMinute = field(minute);
  utc.wSecond = field(second);
  // The instant itself, so that an hour that the clock goes through twice is never mistaken.
  FILETIME instant{};
  // The fields go straight from SYSTEMTIME to FILETIME with no local-time step, so they are taken
  // as UTC. SystemTimeToFileTime returns 0 for invalid members such as month 13.
  if (field(year) != year || SystemTimeToFileTime(&utc, &instant) == 0) return {};
  return base::CTime(instant);
}

// ---- Construction -----------------------------------------------------------------------------------

DexJobHistory::DexJobHistory(DexDataDictionary* codeLibrary) : codeLibrary_(codeLibrary) {}

DexJobHistory::DexJobHistory(const DexJobHistory& other)
    : tables_(other.tables_), codeLibrary_(other.codeLibrary_), ownCodeLibrary_(other.ownCodeLibrary_) {
  // Each current record is remapped to the record at the same index in the copy. A current that is
  // not in its own list keeps the same pointer.
  const auto copyRecords = [](const auto& source, auto& copy) {
    copy.records = source.records;
    copy.current = counterpart(source.records, copy.records, source.current);
  };
  copyRecords(other.commons_, commons_);
  copyRecords(other.units_, units_);
  copyRecords(other.backSights_, backSights_);
  copyRecords(other.occupations_, occupations_);
  // An element that copyOfElement cannot copy is left out, so the copy's element indices can
  // shift.
  for (const DexJobHistoryInterface* element : other.elements_) {
    DexJobHistoryInterface* const copy = copyOfElement(*element);
    if (copy == nullptr) continue;
    // The getters return const pointers while the setters take non-const ones. Each pointer is
    // only looked up, or passed on when no counterpart is found.
    copy->setCommonJHRecord(
        counterpart(other.commons_.records, commons_.records,
                    const_cast<DexCommonJobHistoryRecord*>(element->getCommonJHRecord())));
    copy->setJHUnits(counterpart(other.units_.records, units_.records,
                                 const_cast<DexJobHistoryUnits*>(element->getJHUnits())));
    copy->setJHBackSight(counterpart(other.backSights_.records, backSights_.records,
                                     const_cast<DexBackSightJobHistoryRecord*>(element->getJHBackSight())));
    copy->setJHOccupation(counterpart(other.occupations_.records, occupations_.records,
                                      const_cast<DexStation*>(element->getJHOccupation())));
    elements_.add(copy);
  }
}

DexJobHistory& DexJobHistory::operator=(const DexJobHistory& other) {
  if (&other != this) {
    // Copy-and-swap: the full copy is built before any swap, so if it throws, this history is
    // unchanged. The old contents are destroyed with copy.
    DexJobHistory copy(other);
    std::swap(elements_, copy.elements_);
    std::swap(tables_, copy.tables_);
    std::swap(commons_, copy.commons_);
    std::swap(units_, copy.units_);
    std::swap(backSights_, copy.backSights_);
    std::swap(occupations_, copy.occupations_);
    std::swap(codeLibrary_, copy.codeLibrary_);
    std::swap(ownCodeLibrary_, copy.ownCodeLibrary_);
  }
  return *this;
}

// elements_ is declared first, so without this clear it would be destroyed after the record lists
// its elements point into.
DexJobHistory::~DexJobHistory() {
  // Elements first: they point at the records.
  elements_.clear();
}

void DexJobHistory::deleteAll() noexcept {
  // Elements go before the records they point at. The tables and the code library are kept.
  deleteJHElements();
  deleteCommonJHRecords();
  deleteUnitsJHRecords();
  deleteBackSightJHRecords();
  deleteOccupationJHRecords();
}

void DexJobHistory::pointAtCurrent(DexJobHistoryInterface& element) const {
  // A list with no current record gives the element a null link.
  element.setCommonJHRecord(commons_.current);
  element.setJHUnits(units_.current);
  element.setJHBackSight(backSights_.current);
  element.setJHOccupation(occupations_.current);
}

DexDataDictionary* DexJobHistory::codeLibraryForCodes() {
  // The library is made on first use, and only when neither the constructor nor an earlier call
  // set codeLibrary_. The shared_ptr keeps it alive, and copies made afterwards share it.
  if (codeLibrary_ == nullptr) {
    ownCodeLibrary_ = std::make_shared<DexDataDictionary>();
    codeLibrary_ = ownCodeLibrary_.get();
  }
  return codeLibrary_;
}

// ---- Reading ------------------------------------------------------------------------------------------

EDexResult DexJobHistory::parseJHDataToTables(DexXmlParser* parser) {
  if (parser == nullptr) return DEX_RESULT_FAILED;
  TableReader reader(*parser);
  Token token;
  bool inRoot = false;
  // Tokens before the root tag are skipped. The root tag itself is consumed by the continue.
  while (reader.nextUnlessStopped(token)) {
    if (!inRoot) {
      inRoot = token.name == kRootTag;
      continue;
    }
    // An empty token name ends the pass the same way the root's end tag does. Tokens other than
    // Table inside the root are skipped.
    if (token.name.IsEmpty() || token.name == kRootEndTag) break;
    if (token.name != L"Table") continue;
    DexJobHistoryTable table;
    const TableReader::Outcome outcome = reader.readTable(table);
    // The pass returns at once, and the tables already appended stay.
    if (outcome == TableReader::Outcome::broken) return DEX_RESULT_WRONG_FORMAT;
    // The partial table is dropped, and the pass still returns OK because the root was met.
    if (outcome == TableReader::Outcome::ended) break;
    tables_.push_back(std::move(table));
  }
  // A file whose root is never met gives WRONG_FORMAT, even when a stop came first.
  return inRoot ? DEX_RESULT_OK : DEX_RESULT_WRONG_FORMAT;
}

EDexResult DexJobHistory::parseAndLoadJHData(const CVynStringT<wchar_t>& fileName) {
  deleteAll();
  // tables_ is cleared here because parseJHDataToTables only appends.
  tables_.clear();
  DexXmlParser* opened = nullptr;
  const EDexResult opening = DexXmlParser::initialize(fileName, opened);
  // A file error on opening is reported as not found. Any other failure is passed through as it
  // is.
  if (opening == DEX_RESULT_FILE_ERROR) return DEX_RESULT_FILE_NOT_FOUND;
  if (!isDexResultSuccess(opening)) return opening;
  if (opened == nullptr) return DEX_RESULT_FAILED;
  // The parser is owned from here, so every return below frees it.
  const std::unique_ptr<DexXmlParser> parser(opened);

  EDexResult result = parseJHDataToTables(parser.get());
  if (!isDexResultSuccess(result)) return result;

  // Holds the index of the latest PointAdded table seen so far in file order. A shot or resection
  // table that comes before any gets -1.
  int pointTable = -1;
  for (std::size_t index = 0; index < tables_.size(); ++index) {
    const DexJobHistoryTable& table = tables_[index];
    if (table.type == L"JobInfo") {
      loadJobInfo(parser.get(), table);
    } else if (table.type == L"JobUnits") {
      loadJobUnits(parser.get(), table);
    } else if (table.type == L"PointAdded") {
      pointTable = static_cast<int>(index);
    } else if (table.type == L"InstrumentParams") {
      loadInstrumentParams(parser.get(), table);
    } else if (table.type == L"BackSightChanged") {
      loadBackSightInfo(parser.get(), table);
    } else if (table.type == L"OccupationChanged") {
      loadOccupationInfo(parser.get(), table);
    } else if (table.type == L"ResectionAdded") {
      // The loop does not stop on a failing table. result holds the outcome of the latest
      // resection or shot table.
      result = loadResection(parser.get(), table, pointTable);
    } else if (table.type == L"StakeoutAdded") {
      loadStakeout(parser.get(), table);
    } else if (table.type == L"RawTSAdded") {
      result = loadTsSurvey(parser.get(), table, pointTable);
    }
  }
  // On failure, every element and record is deleted, while tables_ keeps what the token pass read.
  if (!isDexResultSuccess(result)) deleteAll();
  return result;
}

}  // namespace vyn::ie
