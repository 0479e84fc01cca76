/*
 * write points out_ at the output and walks the dataset's objects once, in their order. Design
 * points go straight to pointRecord; polylines and areas go through writeLine, which wraps their
 * vertices in control records. pointRecord lays each record out in the reader's columns with
 * padded. leftOut_ counts, by reason, what could not be written as it stands. writeLine and
 * pointRecord use out_, so they work only after write has set it.
 */
#include "KofWriter.h"

#include "KofWords.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "ieUtils/IESettings.h"
#include "ieUtils/IEUtilsUnits.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::kof {

namespace {

constexpr int kDecimals = 3;
constexpr const wchar_t* kLineEnd = L"\r\n";

// Pads with blanks to width, before the value for numbers and after it for text: "P1" in 10 gets 8
// blanks after it. A longer value is written whole.
void padded(std::wstring& out, std::wstring_view value, int width, bool right) {
  const std::size_t fill = value.size() < static_cast<std::size_t>(width) ? width - value.size() : 0;
  if (right) out.append(fill, L' ');
  out += value;
  if (!right) out.append(fill, L' ');
}

// Code 91 gives " 09_91\r\n", the form readRecord splits at the underscore.
void controlRecord(std::wstring& out, int code) {
  ((out += L" 09_") += std::to_wstring(code)) += kLineEnd;
}

}  // namespace

void KofWriter::write(const DexDataset& dataset, std::wstring& out) {
  out_ = &out;
  (out += kRuler) += kLineEnd;
  // Points or lines not asked for are passed over without being counted in leftOut_.
  const bool points = settings_.hasDataType(POINTS) || settings_.hasDataType(POINT_LISTS);
  const bool lines = settings_.hasDataType(LINES);
  const int count = dataset.getNumberOfElements(OBJECT_TYPE_ALL, IDexStateInterface::ANY_STATE);
  std::wstring codes;
  for (int i = 0; i < count; ++i) {
    const DexObject* object = dataset.getObjectAt(i);
    // An area is caught by the DexPolyLine cast, which writeLine tells apart.
    if (const auto* point = dynamic_cast<const DexDesignPoint*>(object)) {
      if (!points) continue;
      codes.clear();
      point_files::appendCodesText(*point, false, false, codes);
      pointRecord(point->getName().view(), codes, point->getStation());
    } else if (const auto* line = dynamic_cast<const DexPolyLine*>(object)) {
      if (lines) writeLine(*line);
    } else if (object != nullptr) {
      ++leftOut_[L"objects of other kinds"];
    }
  }
}

void KofWriter::writeLine(const DexPolyLine& line) {
  const int nodes = line.getNumberOfNodes();
  if (nodes == 0) {
    ++leftOut_[L"lines without vertices"];
    return;
  }
  std::wstring codes;
  // Every vertex carries the line's codes, and the importer takes a line's code from its first
  // vertex.
  point_files::appendCodesText(line, false, false, codes);
  controlRecord(*out_, control::kBegin);
  bool arcs = false;
  for (int n = 0; n < nodes; ++n) {
    const DexStation& station = line.getNodeStation(n);
    pointRecord(station.getName().view(), codes, station);
    // Only the vertex positions are written, so a bulged segment comes out as its chord.
    arcs = arcs || line.getNodeBulge(n) != 0.0;
  }
  // A closed polyline is also written with 09_96, and the importer reads that back as an area.
  const bool closed = line.isClosed() || dynamic_cast<const DexArea*>(&line) != nullptr;
  controlRecord(*out_, closed ? control::kClose : control::kEnd);
  if (arcs) ++leftOut_[L"lines with arcs written as chords"];
}

void KofWriter::pointRecord(std::wstring_view name, std::wstring_view code, const DexStation& station) {
  std::wstring& out = *out_;
  // " 05 " is four characters, so the name starts at kName.start 4, and each blank put before a
  // field lands on the reader's column start: code 15, north 24, east 37, height 49.
  out += L" 05 ";
  padded(out, name, kName.width, false);
  out += L' ';
  padded(out, code, kCode.width, false);
  const auto value = [&](double meters, const Column& column) {
    number_.clear();
    utils::appendDistByStyle(number_, METERS, meters, kDecimals);
    out += L' ';
    padded(out, number_, column.width, true);
  };
  // X is written as the north and Y as the east, matching the model's northing-first order.
  value(station.getX(), kNorth);
  value(station.getY(), kEast);
  // A point without height is written as -500, which the reader reads as no height.
  value(station.isHeightDefined() ? station.getZ() : kNoHeight, kHeight);
  out += kLineEnd;
}

}  // namespace vyn::ie::kof
