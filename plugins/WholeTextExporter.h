#pragma once

#include <map>
#include <string>

#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieObjects/IEData.h"
#include "ieUtils/IExporter.h"

// An exporter of a text format whose file is made whole before it is written: the first step composes
// the text (and may refuse, writing no file), the second opens the file after the overwrite question,
// writes and closes it. Suits formats whose documents are small next to the model they come from.
namespace vyn::ie::families {

class WholeTextExporter : public DexExporterImpl {
 public:
  VYN_CLASS_ALLOCATOR

 protected:
  WholeTextExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format);

  int getNumberOfSteps() override { return 2; }
  bool singleStep() override;

  // The file's bytes, appended to text. Answers DEX_RESULT_OK, a remark above it (something was left
  // out, and traced), or a failure, after which no file is written.
  virtual EDexResult compose(std::string& text) = 0;

 private:
  bool write() const;

  std::string text_;
};

// The remark of an export that counted objects its format does not carry (and traced them).
inline constexpr EDexResult kResultNotWritten = static_cast<EDexResult>(23);

// Traces what a writer left out, by kind, and answers DEX_RESULT_OK or kResultNotWritten.
EDexResult traceLeftOut(const CVynStringT<wchar_t>& fileName, const std::map<std::wstring, int>& leftOut);

// The exporter of a format whose Writer writes a dataset as wide text: Writer(const DexSettings&),
// write(const DexDataset&, std::wstring&) and leftOut() (counts by kind). The text is written as UTF-8.
template <class Writer>
class DatasetTextExporter final : public WholeTextExporter {
 public:
  DatasetTextExporter(DexData* data, const CVynStringT<wchar_t>& fileName, const DexFormat* format)
      : WholeTextExporter(data, fileName, format) {}

 protected:
  EDexResult compose(std::string& text) override {
    Writer writer(data->getSettings());
    std::wstring wide;
    if (data->getNumberOfDatasets() > 0) writer.write(*data->getCurDataset(), wide);
    vyn_text::appendUtf8(text, wide);
    return traceLeftOut(fileName, writer.leftOut());
  }
};

}  // namespace vyn::ie::families
