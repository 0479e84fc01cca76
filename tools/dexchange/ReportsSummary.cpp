#include "ReportsSummary.h"

#include <string>

#include "ToolText.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEOrientationJob.h"
#include "ieObjects/IEScanningSession.h"
#include "ieObjects/IEStakeoutReports.h"

namespace dexchange_tool {
namespace {

using vyn::ie::DexDataset;

struct Totals {
  int stakeoutReports = 0;
  int stakeoutRecords = 0;
  int fieldReports = 0;
  int scanningSessions = 0;
  int scanningPoints = 0;
  int controlPoints = 0;
  int orientationJobs = 0;
  int orientationSessions = 0;
  int orientationPoints = 0;
  int stereoPairs = 0;

  void add(const DexDataset& dataset) {
    stakeoutReports += dataset.getNumberOfStakeoutReports();
    for (int i = 0; i < dataset.getNumberOfStakeoutReports(); ++i)
      stakeoutRecords += dataset.getStakeoutReportAt(i)->getNumberOfRecords();
    fieldReports += dataset.getNumberOfFieldReports();
    scanningSessions += dataset.getNumberOfScanningSessions();
    for (int i = 0; i < dataset.getNumberOfScanningSessions(); ++i) {
      scanningPoints += dataset.getScanningSessionAt(i)->getNumberOfScanningPoints();
      controlPoints += dataset.getScanningSessionAt(i)->getNumberOfControlPoints();
    }
    orientationJobs += dataset.getNumberOfOrientationJobs();
    for (int i = 0; i < dataset.getNumberOfOrientationJobs(); ++i)
      add(*dataset.getOrientationJobAt(i));
  }

  void add(const vyn::ie::DexOrientationJob& job) {
    orientationSessions += job.getNumberOfOrientationSessions();
    for (int s = 0; s < job.getNumberOfOrientationSessions(); ++s)
      orientationPoints += job.getOrientationSessionAt(s)->getNumberOfOrientationPoints();
    stereoPairs += job.getNumberOfStereoPairs();
  }
};

}  // namespace

void printReportsAndImaging(std::ostream& out, const vyn::ie::DexData& data) {
  Totals totals;
  for (int d = 0; d < data.getNumberOfDatasets(); ++d)
    totals.add(*data.getDatasetAt(d));
  if (totals.stakeoutReports > 0)
    out << "stakeout reports: " << totals.stakeoutReports << " (" << counted(totals.stakeoutRecords, "record")
        << ")\n";
  if (totals.fieldReports > 0) out << "field reports: " << totals.fieldReports << '\n';
  if (totals.scanningSessions > 0)
    out << "scanning sessions: " << totals.scanningSessions << " ("
        << counted(totals.scanningPoints, "scanned point") << ", "
        << counted(totals.controlPoints, "control point") << ")\n";
  if (totals.orientationJobs > 0)
    out << "orientation jobs: " << totals.orientationJobs << " ("
        << counted(totals.orientationSessions, "session") << ", "
        << counted(totals.orientationPoints, "point") << ", " << counted(totals.stereoPairs, "stereo pair")
        << ")\n";
}

}  // namespace dexchange_tool
