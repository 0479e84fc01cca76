#pragma once

#include <string_view>
#include <vector>

#include "ieUtils/IEUtilsUnits.h"
#include "rw5/CollectorImporter.h"
#include "rw5/CollectorValues.h"

namespace vyn::ie::fbk {

// The words of a command line; a double-quoted description is one word without its quotes.
class FbkLine {
 public:
  // False for a blank line.
  bool split(std::wstring_view line);

  std::size_t size() const noexcept { return words_.size(); }
  std::wstring_view operator[](std::size_t i) const noexcept {
    return i < words_.size() ? words_[i] : std::wstring_view();
  }
  // The quoted description, empty without one.
  std::wstring_view description() const noexcept { return description_; }
  bool isQuoted(std::size_t i) const noexcept { return i == quoted_; }

 private:
  std::vector<std::wstring_view> words_;
  std::wstring_view description_;
  std::size_t quoted_ = 0;
};

// Reads field-book commands into the model (CollectorRecords): NEZ a known point, STN a set-up (its
// coordinates come from the point of its name), BS a recorded backsight direction (its circle reading;
// AZ adds the azimuth), PRISM the target height of the sights after, F1/F2/AD a sight (a backsight when
// it names the backsight point, a sideshot otherwise), UNITS, HORIZ ANGLE and VERT ANGLE the units and
// the sense of the angles, "!" lines and NOTE notes. A slope distance of 0 is an angles-only sight.
// Unknown commands, commands without the words they need and values that are no numbers or angles are
// counted (the rest of the file read all the same).
class FbkReader final : public collector::CollectorLineReader {
 public:
  FbkReader(collector::CollectorRecords& records, collector::CollectorProblems& problems,
            EDistUnits runUnits);

  bool read(std::wstring_view line, int number) override;

 private:
  bool command();
  void units();
  void point();
  void station();
  void backsight();
  void azimuth();
  void sight();
  // The value of a word (kNoValue when absent or quoted; a bad one is counted).
  double number(std::size_t word);
  double distance(std::size_t word);
  double angle(std::size_t word);
  void problem(collector::Problem kind);

  collector::CollectorRecords& records_;
  collector::CollectorProblems& problems_;
  double feet_;
  double meters_ = 1.0;
  collector::AngleUnit angles_ = collector::AngleUnit::PACKED_DMS;
  bool anglesLeft_ = false;
  bool fromHorizon_ = false;
  FbkLine line_;
  std::wstring_view raw_;
  int number_ = 0;
};

}  // namespace vyn::ie::fbk
