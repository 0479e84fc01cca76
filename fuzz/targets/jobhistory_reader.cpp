// The job-history reader on raw bytes in UTF-8 and UTF-16. The first byte chooses how the rest reaches
// the file (bits 0 to 2: 0 as it is, 1 behind a UTF-8 mark, 2 to 5 re-encoded from lenient UTF-8 into
// UTF-16 little- or big-endian, with or without a mark) and whether the history is given a code
// library (bit 3). The file is read with parseAndLoadJHData; the result must be a success or
// DEX_RESULT_WRONG_FORMAT, a failure must leave no element or record, and every element must be of a
// kind the reader makes and point only at records of its history. A copy of the history must hold as
// much and point at its own records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ieObjects/IEData.h"
#include "ieObjects/IEDataDictionary.h"
#include "ieObjects/IEJobHistory.h"
#include "ieObjects/IETSRawRecords.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"
#include "support/FuzzText.h"
#include "support/ScratchFile.h"

namespace {

using namespace vyn::ie;

std::string fileBytes(int layout, std::string_view rest) {
  const auto utf16 = [rest](bool littleEndian) {
    return dex_fuzz::encodeUtf16(dex_fuzz::decodeLenientUtf8(rest), littleEndian);
  };
  switch (layout) {
    case 1:
      return "\xEF\xBB\xBF" + std::string(rest);
    case 2:
      return "\xFF\xFE" + utf16(true);
    case 3:
      return "\xFE\xFF" + utf16(false);
    case 4:
      return utf16(true);
    case 5:
      return utf16(false);
    default:
      return std::string(rest);
  }
}

template <class Record>
bool holds(int count, Record* (DexJobHistory::*at)(int), DexJobHistory& history, const Record* record) {
  if (record == nullptr) return true;
  for (int i = 0; i < count; ++i) {
    if ((history.*at)(i) == record) return true;
  }
  return false;
}

bool isReaderKind(const DexJobHistoryInterface& element) {
  switch (element.getJHDataType()) {
    case JH_DATA_OCCUPATION:
      return dynamic_cast<const DexTSRawStn*>(&element) != nullptr;
    case JH_DATA_POINT_STAKEOUT:
    case JH_DATA_LINE_STAKEOUT:
      return dynamic_cast<const DexTSRawStakeout*>(&element) != nullptr &&
             element.getCommonJHRecord() != nullptr && element.getJHUnits() != nullptr &&
             element.getJHOccupation() != nullptr;
    case JH_DATA_SURVEYED_POINT:
      return dynamic_cast<const DexTSRawFS*>(&element) != nullptr;
    default:
      return false;
  }
}

void checkHistory(DexJobHistory& history) {
  for (int i = 0; i < history.getNumberOfJHElements(); ++i) {
    const DexJobHistoryInterface* element = history.getJHElementAt(i);
    DEX_FUZZ_CHECK(element != nullptr && isReaderKind(*element));
    DEX_FUZZ_CHECK(holds(history.getNumberOfCommonJHRecords(), &DexJobHistory::getCommonJHRecordAt, history,
                         element->getCommonJHRecord()));
    DEX_FUZZ_CHECK(holds(history.getNumberOfUnitsJHRecords(), &DexJobHistory::getUnitsJHRecordAt, history,
                         element->getJHUnits()));
    DEX_FUZZ_CHECK(holds(history.getNumberOfBackSightJHRecords(), &DexJobHistory::getBackSightJHRecordAt,
                         history, element->getJHBackSight()));
    DEX_FUZZ_CHECK(holds(history.getNumberOfOccupationJHRecords(), &DexJobHistory::getOccupationJHRecordAt,
                         history, element->getJHOccupation()));
  }
}

int recordCount(const DexJobHistory& history) {
  return history.getNumberOfCommonJHRecords() + history.getNumberOfUnitsJHRecords() +
         history.getNumberOfBackSightJHRecords() + history.getNumberOfOccupationJHRecords();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dex_fuzz::silenceLogs();
  static const dex_fuzz::ScratchFile input("jobhistory-in");
  DexData::stopProcess_ = false;
  dex_fuzz::FuzzInput bytes(data, size);
  const std::uint8_t choice = bytes.takeByte();
  if (!input.write(fileBytes(choice & 0x7, bytes.takeRest()))) return 0;

  DexDataDictionary library;
  DexJobHistory history((choice & 0x8) != 0 ? &library : nullptr);
  const EDexResult result = history.parseAndLoadJHData(CVynStringT<wchar_t>(input.wpath().c_str()));
  DEX_FUZZ_CHECK(isDexResultSuccess(result) || result == DEX_RESULT_WRONG_FORMAT);
  if (!isDexResultSuccess(result)) {
    DEX_FUZZ_CHECK(history.getNumberOfJHElements() == 0 && recordCount(history) == 0);
    return 0;
  }
  checkHistory(history);

  DexJobHistory copy(history);
  DEX_FUZZ_CHECK(copy.getNumberOfJHElements() == history.getNumberOfJHElements());
  DEX_FUZZ_CHECK(recordCount(copy) == recordCount(history));
  DEX_FUZZ_CHECK(copy.getJHTables().size() == history.getJHTables().size());
  checkHistory(copy);
  return 0;
}
