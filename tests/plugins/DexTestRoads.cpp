// A scripted road plug-in for the tests of the multi-file road bases: it reads and writes a road kept
// in three small text files (".thal" horizontal, ".tval" vertical, ".txs" cross sections).
//
// Each file holds one line "NAME COUNT [STATION]": a part named NAME with COUNT items (line elements,
// long sections or cross sections) that starts at STATION (horizontal only). An empty file holds no
// part (so does a blank line); the line "bad", or a reader whose file did not open, is a file that cannot be
// read. The exporter writes the same line for every part it is given.
//
// Exporters also read the script <export folder>.script, one command a line:
//   stop-after-step N   sets DexData::stopProcess_ after step N, as a user would

#include <fstream>
#include <sstream>
#include <string>

#include "RoadTestParts.h"
#include "hostlibs/VynString.h"
#include "ieObjects/IEData.h"
#include "ieUtils/IEMultipleFilesRoadExporter.h"
#include "ieUtils/IEMultipleFilesRoadImporter.h"

namespace {

using vyn::ie::DexCrossSectionSet;
using vyn::ie::DexData;
using vyn::ie::DexFormat;
using vyn::ie::DexHorizontalAlignment;
using vyn::ie::DexVerticalAlignment;

struct PartLine {
  CVynStringT<wchar_t> name;
  int count = 0;
  double station = 0.0;
};

enum class LineRead { PART, EMPTY, UNREADABLE };

LineRead readPartLine(CTextFile& reader, PartLine& part) {
  if (!reader.IsOpen()) return LineRead::UNREADABLE;
  CVynStringT<wchar_t> line;
  if (!reader.ReadString(line)) return LineRead::EMPTY;
  std::istringstream words(vyn_text::toUtf8(line.view()));
  std::string name;
  if (!(words >> name)) return LineRead::EMPTY;
  if (!(words >> part.count)) return LineRead::UNREADABLE;
  words >> part.station;
  part.name = CVynStringT<wchar_t>(name.c_str(), vyn_text::CP_UTF8);
  return LineRead::PART;
}

// Reads one part; a horizontal one starts at the line's station.
template <class Part>
bool readPart(CTextFile& reader, Part*& out) {
  PartLine line;
  const LineRead read = readPartLine(reader, line);
  out = read == LineRead::PART ? dex_test_roads::makePart<Part>(line.name, line.count) : nullptr;
  if constexpr (std::is_same_v<Part, DexHorizontalAlignment>) {
    if (out != nullptr) out->setStaStart(line.station);
  }
  return read != LineRead::UNREADABLE;
}

class RoadImporter : public vyn::ie::IDexMultipleFilesRoadImporter {
 public:
  RoadImporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
      : IDexMultipleFilesRoadImporter(data, fileName, format) {}

 protected:
  CVynStringT<wchar_t> getHAlExtension() override { return L".thal"; }
  CVynStringT<wchar_t> getVAlExtension() override { return L".tval"; }
  CVynStringT<wchar_t> getXSectExtension() override { return L".txs"; }
  bool readHAl(DexHorizontalAlignment*& out) override { return readPart(hAlFile, out); }
  bool readVAl(DexVerticalAlignment*& out) override { return readPart(vAlFile, out); }
  bool readXSect(DexCrossSectionSet*& out) override { return readPart(xSectFile, out); }
};

template <class Part>
bool writePart(FILE* stream, const Part& part) {
  const std::string line =
      vyn_text::toUtf8(part.getName().view()) + " " + std::to_string(dex_test_roads::itemsOf(part)) + "\n";
  std::fputs(line.c_str(), stream);
  return true;
}

int stopStepOf(const CVynStringT<wchar_t>& folder) {
  std::ifstream script(vyn_text::toUtf8(folder.view()) + ".script");
  std::string command;
  int step = -1;
  while (script >> command) {
    if (command == "stop-after-step") script >> step;
  }
  return step;
}

class RoadExporter : public vyn::ie::IDexMultipleFilesRoadExporter {
 public:
  RoadExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
      : IDexMultipleFilesRoadExporter(data, fileName, format), stopStep_(stopStepOf(fileName)) {}

 protected:
  bool singleStep() override {
    const bool more = IDexMultipleFilesRoadExporter::singleStep();
    if (currentStep == stopStep_) DexData::stopProcess_ = true;
    return more;
  }
  bool writeHAl(const DexHorizontalAlignment* part) override {
    return openHAlFile(part, L".thal") && writePart(hAlFile, *part);
  }
  bool writeVAl(const DexVerticalAlignment* part) override {
    return openVAlFile(part, L".tval") && writePart(vAlFile, *part);
  }
  bool writeXSect(const DexCrossSectionSet* part, const DexVerticalAlignment* /*vertical*/) override {
    return openXSectFile(part, L".txs") && writePart(xSectFile, *part);
  }

 private:
  int stopStep_;
};

}  // namespace

DEX_MAKE_IMPORTER(data, fileName, format) {
  return new RoadImporter(data, fileName, format);
}

DEX_MAKE_EXPORTER(data, fileName, format) {
  return new RoadExporter(data, fileName, format);
}
