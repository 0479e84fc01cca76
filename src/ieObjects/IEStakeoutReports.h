#pragma once

#include <cstdint>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynArray.h"
#include "hostlibs/VynString.h"
#include "hostlibs/VynTime.h"
#include "ieObjects/IEOwningList.h"
#include "ieObjects/IEStation.h"
#include "ieUtils/IEUtilsUnits.h"

// Stakeout and field reports of a dataset: records that importers fill and exporters read. The
// library computes nothing from them except the date and time texts of a field report.
namespace vyn::ie {

// One text field of a stakeout report record and the kind of value it holds.
struct DEX_API DexStakeoutField {
  VYN_CLASS_ALLOCATOR

  // The kind of a field's value: a number agreed between the plug-ins; the library only stores it.
  enum Type : std::int32_t {
    FIELD_TYPE_DEFAULT = 0,
  };

  CVynStringT<wchar_t> value;
  Type type = FIELD_TYPE_DEFAULT;
};

// One row of a stakeout report: its fields in the order they were added and the row's date and time
// as text. A value type.
class DEX_API DexStakeoutReportRecord {
 public:
  VYN_CLASS_ALLOCATOR

  DexStakeoutReportRecord() = default;
  DexStakeoutReportRecord(const DexStakeoutReportRecord&) = default;
  DexStakeoutReportRecord& operator=(const DexStakeoutReportRecord&) = default;
  virtual ~DexStakeoutReportRecord();

  // ---- Fields -----------------------------------------------------------------------------------
  // Appends a field; type is a DexStakeoutField::Type value or its number.
  void addField(const CVynStringT<wchar_t>& value, int type);
  int getNumberOfFields() const noexcept { return static_cast<int>(fields_.size()); }
  // The value of the field at index; an empty text and an error-log record for an index outside the
  // fields.
  CVynStringT<wchar_t> getFieldAt(int index) const;
  // The type of the field at index; 0 and an error-log record for an index outside the fields.
  int getFieldType(int index) const;

  // ---- Date and time ----------------------------------------------------------------------------
  // Replaces the date and time text (it does not append to it).
  void addDateTime(const CVynStringT<wchar_t>& dateTime) { dateTime_ = dateTime; }
  CVynStringT<wchar_t> getDateTime() const { return dateTime_; }

 private:
  vyn_vector<DexStakeoutField> fields_;
  CVynStringT<wchar_t> dateTime_;
};

// A table of text fields per staked point: its records (rows) and the column titles. A dataset owns
// its reports; a report owns its records and deletes them with itself.
//
// Not copyable: a plug-in may hand it records of its own classes, which a copy would cut down.
class DEX_API DexStakeoutReport {
 public:
  VYN_CLASS_ALLOCATOR

  // The kind of report: a number agreed between the plug-ins; the library only stores it.
  enum EStkReportType : std::int32_t {
    STAKEOUT_REPORT_DEFAULT = 0,
  };

  // reportType: an EStkReportType value or its number; it has no setter.
  explicit DexStakeoutReport(int reportType);
  DexStakeoutReport(const DexStakeoutReport&) = delete;
  DexStakeoutReport& operator=(const DexStakeoutReport&) = delete;
  virtual ~DexStakeoutReport();

  EStkReportType getReportType() const noexcept { return reportType_; }

  // ---- Records ----------------------------------------------------------------------------------
  // Appends record and takes ownership; a null record is ignored.
  void addRecord(DexStakeoutReportRecord* record) { records_.add(record); }
  int getNumberOfRecords() const noexcept { return records_.count(); }
  // The record at index (the report keeps it), or null and an error-log record for an index outside
  // the records.
  DexStakeoutReportRecord* getRecordAt(int index);
  const DexStakeoutReportRecord* getRecordAt(int index) const;

  // ---- Column titles ----------------------------------------------------------------------------
  void addHeaderField(const CVynStringT<wchar_t>& title) { headerFields_.push_back(title); }
  int getNumberOfHeaderFields() const noexcept { return static_cast<int>(headerFields_.size()); }
  // The title at index; an empty text and an error-log record for an index outside the titles.
  CVynStringT<wchar_t> getHeaderFieldAt(int index) const;

 private:
  EStkReportType reportType_;
  DexOwningList<DexStakeoutReportRecord> records_;
  vyn_vector<CVynStringT<wchar_t>> headerFields_;
};

// A page about one place of the field work: who, when, where, a picture and labels. A dataset owns its
// reports. A value type: copies take the picture's bytes as well.
class DEX_API DexFieldReport {
 public:
  VYN_CLASS_ALLOCATOR

  // nez: the report's coordinates are in the order north, east, height. Empty texts and picture, the
  // empty time, a station at the origin, no labels, meters.
  explicit DexFieldReport(bool nez);
  DexFieldReport(const DexFieldReport&) = default;
  DexFieldReport& operator=(const DexFieldReport&) = default;
  virtual ~DexFieldReport();

  // ---- Texts (the getters answer copies) --------------------------------------------------------
  CVynStringT<wchar_t> getName() const { return name_; }
  void setName(const CVynStringT<wchar_t>& name) { name_ = name; }
  CVynStringT<wchar_t> getAuthorName() const { return authorName_; }
  void setAuthorName(const CVynStringT<wchar_t>& authorName) { authorName_ = authorName; }
  CVynStringT<wchar_t> getJobName() const { return jobName_; }
  void setJobName(const CVynStringT<wchar_t>& jobName) { jobName_ = jobName; }
  CVynStringT<wchar_t> getProjectName() const { return projectName_; }
  void setProjectName(const CVynStringT<wchar_t>& projectName) { projectName_ = projectName; }
  CVynStringT<wchar_t> getNote() const { return note_; }
  void setNote(const CVynStringT<wchar_t>& note) { note_ = note; }

  // ---- Date and time ----------------------------------------------------------------------------
  const base::CTime& getReportDateTime() const noexcept { return reportDateTime_; }
  void setReportDateTime(const base::CTime& dateTime) noexcept { reportDateTime_ = dateTime; }
  // The local date as "%Y-%m-%d" (2024-03-05) and the local time as "%H:%M:%S" (07:08:09), through
  // the time's Format.
  CVynStringT<wchar_t> getReportDate() const;
  CVynStringT<wchar_t> getReportTime() const;

  // ---- Picture ----------------------------------------------------------------------------------
  // The bytes of the picture file (empty when there is none).
  const vyn_vector<unsigned char>& getImage() const noexcept { return image_; }
  // Exchanges contents with bytes: the report takes the caller's bytes without copying them and bytes
  // receives the previous picture.
  void setImage(vyn_vector<unsigned char>& bytes) noexcept { image_.swap(bytes); }

  // ---- Place --------------------------------------------------------------------------------------
  const DexStation& getStation() const noexcept { return station_; }
  void setStation(const DexStation& station) { station_ = station; }
  bool isNez() const noexcept { return nez_; }
  void setNez(bool nez) noexcept { nez_ = nez; }
  const vyn_vector<CVynStringT<wchar_t>>& getLocationLabels() const noexcept { return locationLabels_; }
  void setLocationLabels(const vyn_vector<CVynStringT<wchar_t>>& labels) { locationLabels_ = labels; }
  EDistUnits getDistUnits() const noexcept { return distUnits_; }
  void setDistUnits(EDistUnits units) noexcept { distUnits_ = units; }

 private:
  CVynStringT<wchar_t> name_;
  CVynStringT<wchar_t> authorName_;
  CVynStringT<wchar_t> jobName_;
  CVynStringT<wchar_t> projectName_;
  CVynStringT<wchar_t> note_;
  base::CTime reportDateTime_;
  vyn_vector<unsigned char> image_;
  DexStation station_{2, CS_LOCAL};
  bool nez_;
  vyn_vector<CVynStringT<wchar_t>> locationLabels_;
  EDistUnits distUnits_ = METERS;
};

}  // namespace vyn::ie
