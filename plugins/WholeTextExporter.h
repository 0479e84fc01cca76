#pragma once

#include <string>

#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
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

}  // namespace vyn::ie::families
