#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading one line of a KOF file into its record (KofWords.h tells the records).
namespace vyn::ie::kof {

struct KofRecord {
  enum class EKind { BLANK, COMMENT, HEADER, POINT, CONTROL, UNKNOWN };
  EKind kind = EKind::BLANK;
  // A point.
  std::wstring name;
  std::wstring code;
  double north = 0.0;
  double east = 0.0;
  std::optional<double> height;
  // A line control record's code (91, 92, 96, 99); 0 for another.
  int control = 0;
  // Why a point or control record could not be read; empty when it was.
  std::wstring fault;
};

// The record of line. A point record whose coordinates are not numbers, or a control record of
// another code, is read with its fault set.
KofRecord readRecord(std::wstring_view line);

}  // namespace vyn::ie::kof
