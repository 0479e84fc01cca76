#pragma once

// Lists written as calls, so that a table of cases keeps each case on as few rows as its values need.

#include <string>
#include <vector>

namespace dex_test {

template <class... Values>
std::vector<double> numbers(Values... values) {
  return {static_cast<double>(values)...};
}

template <class... Values>
std::vector<std::string> texts(Values... values) {
  return {std::string(values)...};
}

}  // namespace dex_test
