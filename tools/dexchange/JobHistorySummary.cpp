#include "JobHistorySummary.h"

#include <array>
#include <string>

#include "hostlibs/VynString.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEJobHistory.h"

namespace dexchange_tool {
namespace {

using vyn::ie::DexJobHistory;

std::string quoted(const CVynStringT<wchar_t>& text) {
  return "\"" + vyn_text::toUtf8(text.view()) + "\"";
}

std::string counted(int count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

void printOperations(std::ostream& out, const DexJobHistory& history) {
  struct Operation {
    const char* singular;
    const char* plural;
  };
  // By EDexJobHistoryDataType, 0 to 3.
  static constexpr std::array<Operation, 4> kOperations = {{{"resection", "resections"},
                                                            {"point stakeout", "point stakeouts"},
                                                            {"line stakeout", "line stakeouts"},
                                                            {"surveyed point", "surveyed points"}}};
  std::array<int, kOperations.size()> counts{};
  for (int i = 0; i < history.getNumberOfJHElements(); ++i) {
    const int type = history.getJHElementAt(i)->getJHDataType();
    if (type >= 0 && type < static_cast<int>(counts.size())) ++counts[static_cast<std::size_t>(type)];
  }
  std::string text;
  for (const std::size_t type : {3u, 0u, 1u, 2u}) {
    if (counts[type] == 0) continue;
    text += (text.empty() ? "  " : ", ") +
            counted(counts[type], kOperations[type].singular, kOperations[type].plural);
  }
  if (!text.empty()) out << text << '\n';
}

void printSettings(std::ostream& out, const DexJobHistory& history) {
  if (const auto* first = history.getCommonJHRecordAt(0)) {
    out << "  job " << quoted(first->getJobName()) << ", surveyor " << quoted(first->getSurveyorName())
        << ", "
        << "software " << vyn_text::toUtf8(first->getApplicationName().view()) << ' '
        << vyn_text::toUtf8(first->getVersionName().view()) << '\n';
  }
  out << "  " << counted(history.getNumberOfCommonJHRecords(), "settings record", "settings records") << ", "
      << counted(history.getNumberOfUnitsJHRecords(), "units record", "units records") << ", "
      << counted(history.getNumberOfBackSightJHRecords(), "backsight", "backsights") << ", "
      << counted(history.getNumberOfOccupationJHRecords(), "occupied station", "occupied stations");
  for (int i = 0; i < history.getNumberOfOccupationJHRecords(); ++i)
    out << (i == 0 ? ": " : ", ") << quoted(history.getOccupationJHRecordAt(i)->getName());
  out << '\n';
}

void printTimeSpan(std::ostream& out, const DexJobHistory& history) {
  base::CTime first, last;
  for (int i = 0; i < history.getNumberOfJHElements(); ++i) {
    const base::CTime& time = history.getJHElementAt(i)->getTime();
    if (time.GetTime() == 0) continue;
    if (first.GetTime() == 0 || time < first) first = time;
    if (time > last) last = time;
  }
  if (first.GetTime() == 0) return;
  const wchar_t* const format = L"%Y-%m-%d %H:%M:%S";
  out << "  from " << vyn_text::toUtf8(first.FormatGmt(format).view()) << " to "
      << vyn_text::toUtf8(last.FormatGmt(format).view()) << " UTC\n";
}

}  // namespace

void printJobHistories(std::ostream& out, const vyn::ie::DexData& data) {
  for (int d = 0; d < data.getNumberOfDatasets(); ++d) {
    const vyn::ie::DexDataset& dataset = *data.getDatasetAt(d);
    if (dataset.getJobHistory() == nullptr) continue;
    const DexJobHistory& history = *dataset.getJobHistory();
    out << "job history of dataset " << quoted(dataset.getName()) << ": "
        << counted(static_cast<int>(history.getJHTables().size()), "table", "tables") << ", "
        << counted(history.getNumberOfJHElements(), "record", "records") << '\n';
    printOperations(out, history);
    printSettings(out, history);
    printTimeSpan(out, history);
  }
}

}  // namespace dexchange_tool
