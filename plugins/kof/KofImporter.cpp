/*
 * doImport passes each line of the file, with its number, through readRecord to a KofBuilder,
 * which carries the line state from record to record: whether a line is open, the vertices
 * gathered for it, the line a 09_92 goes on with and the line ended last. A point record outside a
 * line becomes a design point at once. The vertices of a line become a polyline or area when its
 * closing control arrives. finish has to run after the last line: it ends a line still open and
 * writes the notes. The builder's counts then choose the result.
 */
#include "KofImporter.h"

#include <memory>
#include <string>
#include <vector>

#include "KofReader.h"
#include "KofWords.h"
#include "TextLines.h"
#include "hostlibs/VynLogging.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "ieObjects/IEPoints.h"
#include "ieObjects/IEPolyLines.h"
#include "pointfiles/CodeText.h"

namespace vyn::ie::kof {

namespace {

CVynStringT<wchar_t> text(std::wstring_view value) {
  return CVynStringT<wchar_t>(value);
}

// Turns records into objects and keeps the notes of the run.
class KofBuilder {
 public:
  // The data types asked for are read once. A record of a type not asked for is still counted as
  // read, but no object is made for it.
  KofBuilder(DexData& data, const CVynStringT<wchar_t>& fileName)
      : dataset_(*data.getCurDataset()),
        codes_(&data),
        file_(fileName.GetString()),
        readPoints_(data.getSettings().hasDataType(POINTS) || data.getSettings().hasDataType(POINT_LISTS)),
        readLines_(data.getSettings().hasDataType(LINES)) {}

  // A faulty record changes nothing else. It does not count as a point, and a faulty control
  // neither opens nor ends a line.
  void add(const KofRecord& record, int line) {
    if (!record.fault.empty()) {
      problem(line, record.fault + L"; left out");
      return;
    }
    if (record.kind == KofRecord::EKind::POINT) {
      ++points_;
      // Inside a line a point record is always a vertex, never a design point of its own.
      inLine_ ? vertex(record) : point(record);
    } else if (record.kind == KofRecord::EKind::CONTROL) {
      control(record.control, line);
    }
  }

  // line is the number of the last line read, so a line left open is reported there.
  void finish(int line) {
    if (inLine_) {
      problem(line, L"a line that does not end; it ends with the file");
      endLine(false);
    }
    // Only the first kTracedProblems problems are kept with their line numbers; problems_ counts
    // them all.
    for (const auto& [number, reason] : traced_)
      VYN_TRACE_ALWAYS(L"%ls(%d): %ls", file_, number, reason.c_str());
    if (problems_ > 0) VYN_TRACE_ALWAYS(L"%ls: %d records left out or lines ended early", file_, problems_);
    // made_ counts objects made: [0] design points, [1] open polylines, [2] areas.
    VYN_TRACE_ALWAYS(L"%ls: %d points, %d lines, %d areas read", file_, made_[0], made_[1], made_[2]);
  }

  int points() const noexcept { return points_; }
  int problems() const noexcept { return problems_; }

 private:
  void point(const KofRecord& record) {
    if (!readPoints_) return;
    auto point = std::make_unique<DexDesignPoint>();
    point->setName(text(record.name));
    // The model takes the northing first. A point without height gets kNoValue.
    point->setCoords(record.north, record.east, record.height ? *record.height : kNoValue);
    std::wstring rejected;
    // The rejected text is local and is not used after the call.
    codes_.read(record.code, *point, rejected);
    dataset_.add(point.release());
    ++made_[0];
  }

  void vertex(const KofRecord& record) {
    if (!readLines_) return;
    DexStation station;
    station.setPosition(record.north, record.east, record.height ? *record.height : kNoValue);
    station.setName(text(record.name));
    // Vertices after a 09_92 go straight onto the line already in the dataset. stations_ and code_
    // stay untouched.
    if (goingOn_ != nullptr) {
      goingOn_->addStation(station);
      return;
    }
    // Only the first vertex's code is kept for the line; the codes of later vertices are not used.
    if (stations_.empty()) code_ = record.code;
    stations_.push_back(station);
  }

  // 09_92 goes on with the line ended last (which the dataset holds already); 09_91 begins a new one,
  // which joins the dataset when it ends, as an area when it ends closed.
  void control(int code, int line) {
    // Both a begin and a go-on end an open line first, unclosed.
    if (code == control::kBegin || code == control::kGoOn) {
      if (inLine_) {
        problem(line, L"a line begins before the line before ends; that line ends there");
        endLine(false);
      }
      inLine_ = true;
      // last_ is null until some line has ended. A 09_92 before that gathers a new line, as a
      // 09_91 would.
      goingOn_ = code == control::kGoOn ? last_ : nullptr;
    } else if (!inLine_) {
      // Only kClose or kEnd get here, because a control of any other code carries a fault and
      // never reaches control().
      problem(line, L"a line ends that did not begin; left out");
    } else {
      endLine(code == control::kClose);
    }
  }

  void endLine(bool closed) {
    inLine_ = false;
    // A continued line is only marked closed. It stays the polyline it was and is not turned into
    // an area.
    if (goingOn_ != nullptr) {
      if (closed) goingOn_->setCloseStatus(true);
      goingOn_ = nullptr;
      return;
    }
    // A line with no vertices (09_91 right before 09_99, or LINES not asked for) makes no object
    // and leaves last_ as it was.
    if (stations_.empty()) return;
    std::unique_ptr<DexPolyLine> line;
    if (closed) {
      line = std::make_unique<DexArea>();
    } else {
      line = std::make_unique<DexPolyLine>(false);
    }
    for (const DexStation& station : stations_)
      line->addStation(station);
    stations_.clear();
    line->setCloseStatus(closed);
    codes_.read(code_, *line, rejected_);
    // last_ points into the dataset's object after the release below.
    last_ = line.get();
    dataset_.add(line.release());
    ++made_[closed ? 2 : 1];
  }

  void problem(int line, const std::wstring& reason) {
    // The count rises past the limit, so the summary still counts every problem.
    if (++problems_ <= kTracedProblems) traced_.emplace_back(line, reason);
  }

  DexDataset& dataset_;
  point_files::CodeReader codes_;
  const wchar_t* file_;
  bool readPoints_, readLines_;
  bool inLine_ = false;
  std::vector<DexStation> stations_;  // of the line begun
  std::wstring code_;                 // its first vertex's code
  DexPolyLine* goingOn_ = nullptr;    // the line a 09_92 goes on with
  DexPolyLine* last_ = nullptr;       // the line ended last
  std::wstring rejected_;
  std::vector<std::pair<int, std::wstring>> traced_;
  int problems_ = 0;
  int points_ = 0;
  int made_[3] = {0, 0, 0};
};

}  // namespace

KofImporter::KofImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
    : DexImporterImpl(data, fileName, format) {}

KofImporter::~KofImporter() = default;

EDexResult KofImporter::doImport() {
  // No container: nothing can be read.
  if (data == nullptr) return DEX_RESULT_FAILED;
  KofBuilder builder(*data, fileName);
  int lines = 0;
  // lines ends up as the number of the last line delivered.
  const EDexResult read = families::readLines(*data, fileName, [&](std::wstring_view line, int number) {
    builder.add(readRecord(line), number);
    lines = number;
  });
  // A file that could not be read returns before finish, so no notes are written.
  if (read == DEX_RESULT_FILE_ERROR) return read;
  // finish runs before the stop check, so a stopped import still ends its open line and writes its
  // notes.
  builder.finish(lines);
  if (read == DEX_RESULT_STOPPED) return read;
  // points counts every point record read without fault, even those inside lines or of a type not
  // asked for.
  if (builder.points() == 0) {
    VYN_TRACE_ALWAYS(L"%ls: no point record in the file", fileName.GetString());
    return DEX_RESULT_WRONG_FORMAT;
  }
  return builder.problems() > 0 ? kResultSkipped : DEX_RESULT_OK;
}

}  // namespace vyn::ie::kof
