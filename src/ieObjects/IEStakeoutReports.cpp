#include "ieObjects/IEStakeoutReports.h"

#include "ieObjects/detail/ReportsLog.h"

namespace vyn::ie {

// ---- DexStakeoutReportRecord ---------------------------------------------------------------------

DexStakeoutReportRecord::~DexStakeoutReportRecord() = default;

void DexStakeoutReportRecord::addField(const CVynStringT<wchar_t>& value, int type) {
  fields_.push_back(DexStakeoutField{value, static_cast<DexStakeoutField::Type>(type)});
}

CVynStringT<wchar_t> DexStakeoutReportRecord::getFieldAt(int index) const {
  return detail::entryOrEmpty(fields_, index, detail::kStakeoutFieldValueIndex).value;
}

int DexStakeoutReportRecord::getFieldType(int index) const {
  return detail::entryOrEmpty(fields_, index, detail::kStakeoutFieldTypeIndex).type;
}

// ---- DexStakeoutReport ---------------------------------------------------------------------------

DexStakeoutReport::DexStakeoutReport(int reportType) : reportType_(static_cast<EStkReportType>(reportType)) {}

DexStakeoutReport::~DexStakeoutReport() = default;

DexStakeoutReportRecord* DexStakeoutReport::getRecordAt(int index) {
  return detail::itemOrNull(records_, index, detail::kStakeoutRecordIndex);
}

const DexStakeoutReportRecord* DexStakeoutReport::getRecordAt(int index) const {
  return detail::itemOrNull(records_, index, detail::kStakeoutRecordIndex);
}

CVynStringT<wchar_t> DexStakeoutReport::getHeaderFieldAt(int index) const {
  return detail::entryOrEmpty(headerFields_, index, detail::kStakeoutHeaderFieldIndex);
}

// ---- DexFieldReport ------------------------------------------------------------------------------

DexFieldReport::DexFieldReport(bool nez) : nez_(nez) {}

DexFieldReport::~DexFieldReport() = default;

CVynStringT<wchar_t> DexFieldReport::getReportDate() const {
  return reportDateTime_.Format(L"%Y-%m-%d");
}

CVynStringT<wchar_t> DexFieldReport::getReportTime() const {
  return reportDateTime_.Format(L"%H:%M:%S");
}

}  // namespace vyn::ie
