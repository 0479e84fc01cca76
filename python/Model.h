#pragma once

#include <pybind11/pybind11.h>

// The model's classes in Python: Data, Dataset, Points, Point, Line, Surface, Alignment, RawRecord.
// Every object holds the Data's container, so it stays valid for as long as it lives.
namespace dexchange_python {

void addModelTypes(pybind11::module_& module);

}  // namespace dexchange_python
