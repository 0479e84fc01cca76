/*
 * Compares, copies and hands over ownership of the job-history records that raw records link to.
 * The common record counts as equal when its texts match ignoring case and its numbers match to 4
 * decimals. copyJHData gives a target new heap copies through its setters, which only store
 * pointers. A DexJobHistoryCopies holder then adopts those copies so the target's owner deletes
 * them. After a holder has been copied, redirect moves the new record's links from the source
 * holder's records to the copy's own, while links to records owned elsewhere stay as they are.
 */
#include "ieObjects/IEJobHistoryRecords.h"

#include "hostlibs/VynFormats.h"

namespace vyn::ie {
namespace {

// Numbers are compared only after rounding to this many decimals; for example, 20.00001 and
// 20.00004 both become 20.0000 and compare equal.
constexpr int kComparedDecimals = 4;

bool equalRounded(double a, double b) {
  return vyn::math::round_prec(a, kComparedDecimals) == vyn::math::round_prec(b, kComparedDecimals);
}

// Used for the four texts of the common record, so "Job1" and "JOB1" compare equal.
bool equalNoCase(const CVynStringT<wchar_t>& a, const CVynStringT<wchar_t>& b) {
  return a.CompareNoCase(b) == 0;
}

// A new copy of *record for a target's setter, or null for none.
template <class T>
T* copyOf(const T* record) {
  // The caller takes the new object; a null source gives null rather than a copy.
  return record != nullptr ? new T(*record) : nullptr;
}

// Takes the record held by a link into owned, unless it is owned already.
template <class T>
void adoptInto(DexOwnedPointer<T>& owned, T* linked) {
  // A null link leaves the holder alone, and a link to the record held already is not passed to
  // reset again, so repeated adoption keeps the same record.
  if (linked != nullptr && linked != owned.get()) owned.reset(linked);
}

// The record a copied link should point at: own copy where it pointed at the source's.
template <class T>
T* redirected(T* linked, const DexOwnedPointer<T>& sourceOwned, const DexOwnedPointer<T>& ownCopy) {
  // Only a link to the record the source holder owns is moved; a link to a record owned elsewhere,
  // such as by the job history, is kept. For example, a link to source.common_ becomes this
  // holder's common_.
  return linked != nullptr && linked == sourceOwned.get() ? ownCopy.get() : linked;
}

}  // namespace

// ---- Records --------------------------------------------------------------------------------------

DexCommonJobHistoryRecord::~DexCommonJobHistoryRecord() = default;

bool DexCommonJobHistoryRecord::operator==(const DexCommonJobHistoryRecord& other) const {
  return equalNoCase(jobName_, other.jobName_) && equalNoCase(applicationName_, other.applicationName_) &&
         equalNoCase(versionName_, other.versionName_) && equalNoCase(surveyorName_, other.surveyorName_) &&
         equalRounded(temperature_, other.temperature_) && equalRounded(pressure_, other.pressure_) &&
         equalRounded(instrHeight_, other.instrHeight_);
}

DexJobHistoryUnits::~DexJobHistoryUnits() = default;

DexBackSightJobHistoryRecord::~DexBackSightJobHistoryRecord() = default;

// ---- DexJobHistoryInterface -----------------------------------------------------------------------

DexJobHistoryInterface::DexJobHistoryInterface(int dataType)
    : dataType_(static_cast<EDexJobHistoryDataType>(dataType)) {}

DexJobHistoryInterface::~DexJobHistoryInterface() = default;

void DexJobHistoryInterface::copyJHData(DexJobHistoryInterface* target) const {
  if (target == nullptr) return;
  // Each setter receives a new heap copy and only stores it, so the target's owner must adopt
  // these copies or nothing deletes them.
  if (common_ != nullptr) target->setCommonJHRecord(copyOf(common_));
  if (units_ != nullptr) target->setJHUnits(copyOf(units_));
  if (backSight_ != nullptr) target->setJHBackSight(copyOf(backSight_));
  if (occupation_ != nullptr) target->setJHOccupation(copyOf(occupation_));
}

// ---- DexJobHistoryCopies --------------------------------------------------------------------------

DexJobHistoryCopies::~DexJobHistoryCopies() = default;

void DexJobHistoryCopies::adopt(DexJobHistoryInterface& links) {
  // Run after copyJHData into a new record, so that every copy it was given gets an owner.
  adoptInto(common_, links.common_);
  adoptInto(units_, links.units_);
  adoptInto(backSight_, links.backSight_);
  adoptInto(occupation_, links.occupation_);
}

void DexJobHistoryCopies::redirect(const DexJobHistoryCopies& source, DexJobHistoryInterface& links) const {
  // Each of the four links is checked on its own, so a record can own some of its records and link
  // to others owned elsewhere.
  links.common_ = redirected(links.common_, source.common_, common_);
  links.units_ = redirected(links.units_, source.units_, units_);
  links.backSight_ = redirected(links.backSight_, source.backSight_, backSight_);
  links.occupation_ = redirected(links.occupation_, source.occupation_, occupation_);
}

}  // namespace vyn::ie
