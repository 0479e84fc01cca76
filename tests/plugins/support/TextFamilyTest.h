#pragma once

// What the tests of the text format families (12d ASCII, KOF) share: runs of one format through the
// loader, the model as text, and a table of bad input with the result, the objects read all the same
// and a note each case leaves.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "DxfTestModel.h"
#include "ieObjects/IEData.h"
#include "ieObjects/IEDataset.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace family_test {

struct BadCase {
  const char* what;
  std::string text;
  vyn::ie::EDexResult result;
  int objects;       // objects and surfaces read all the same
  const char* note;  // a trace the run leaves
};

class TextFamilyTest : public ::testing::Test {
 protected:
  // The registry row a run reads or writes.
  virtual const vyn::ie::DexFormat* formatFor(bool exporting) const = 0;

  vyn::ie::EDexResult run(const std::string& path, bool exporting) {
    const std::wstring file = dex_test::widen(path);
    return exporting ? loader_->exportInTheSameThread(file.c_str(), formatFor(true), nullptr)
                     : loader_->importInTheSameThread(file.c_str(), formatFor(false), nullptr);
  }
  vyn::ie::EDexResult readFile(const std::string& path) {
    loader_ = dxf_test::loaderWith();
    return run(path, false);
  }
  vyn::ie::EDexResult read(const std::string& text) { return readFile(dir_.write("in" + extension_, text)); }
  std::vector<std::string> objects() { return dxf_test::describe(*loader_->getIEData()); }

  // Reads the file, writes it and reads what was written: the model as text after each read.
  std::vector<std::string> roundTrip(const std::string& path) {
    EXPECT_EQ(vyn::ie::DEX_RESULT_OK, readFile(path));
    const std::string written = dir_.file("out" + extension_);
    EXPECT_EQ(vyn::ie::DEX_RESULT_OK, run(written, true));
    EXPECT_EQ(vyn::ie::DEX_RESULT_OK, readFile(written));
    return objects();
  }

  void expectBadCases(std::span<const BadCase> cases) {
    for (const BadCase& c : cases) {
      const dex_test::LogCapture log;
      EXPECT_EQ(c.result, read(c.text)) << c.what;
      const vyn::ie::DexData& data = *loader_->getIEData();
      const vyn::ie::DexDataset* dataset = data.getNumberOfDatasets() == 0 ? nullptr : data.getCurDataset();
      const int objects = dataset == nullptr
                              ? 0
                              : dataset->getNumberOfElements(vyn::ie::OBJECT_TYPE_ALL,
                                                             vyn::ie::IDexStateInterface::ANY_STATE) +
                                    dataset->getNumberOfSurfaces();
      EXPECT_EQ(c.objects, objects) << c.what;
      EXPECT_EQ(1, log.countMessage(dex_test::widen(c.note))) << c.what;
    }
  }

  explicit TextFamilyTest(std::string extension) : extension_(std::move(extension)) {}

  dex_test::TempDir dir_;
  std::unique_ptr<vyn::ie::DexParsersLoader> loader_;

 private:
  std::string extension_;
};

}  // namespace family_test
