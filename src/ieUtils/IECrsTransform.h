#pragma once

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynArray.h"
#include "hostlibs/VynString.h"

// The transformation of a container's coordinates from the coordinate reference system its datasets
// name to another, with PROJ, shared by hosts, the tool and the bindings.
//
// What moves: design points (also those of GNSS and point-to-line records), the stations of polylines,
// areas and breaklines, arc and circle centres, text labels, surface positions, region outlines and the
// horizontal alignments of the alignment parts dictionary (parcels' boundaries among them) by their
// defining points. Heights are transformed when both sides carry heights (a compound or 3D CRS, or a
// vertical CRS in the record's kVerticalText); otherwise they stay as they are.
//
// Arcs. Where the transformation is conformal over an arc (its directional scales differ by less than
// 1 mm over the chord), the bulge is kept; otherwise the arc of a polyline, area, breakline or region is
// turned into vertices (sagitta 1 mm at most) and the report counts it. Arcs of polylines that refer to
// design points keep their bulges (their vertices are points of the dataset) and are counted as
// approximate, as are arc and circle objects, whose radius takes the local scale and whose angles turn
// with the local grid rotation. Alignment elements keep their kind: a straight takes the length and
// azimuth between its moved points; curves and spirals keep theirs scaled by the local scale and turned
// by the local grid rotation at their start; the largest scale change is reported.
//
// Safety. A transformation that PROJ can only do as a ballpark (no datum shift, or heights unchanged)
// is refused, naming the grid files whose absence causes it, unless allowBallpark; so is one where a
// missing grid makes PROJ fall back to an operation worse than a metre. Nothing is changed when a
// transformation is refused or a position cannot be transformed: a dry run over every position comes
// first.
namespace vyn::ie {
class DexData;
}

namespace vyn::ie::cs_utils {

struct DEX_API DexCrsTransformOptions {
  VYN_CLASS_ALLOCATOR

  // The CRS to transform to (horizontal or compound; forms as kHorizontalText) and its vertical CRS.
  CVynStringT<wchar_t> target;
  CVynStringT<wchar_t> targetVertical;
  // The CRS of datasets whose record names none (empty: such a dataset cannot be transformed).
  CVynStringT<wchar_t> source;
  CVynStringT<wchar_t> sourceVertical;
  // A folder of grid files searched before PROJ's own folders (empty: PROJ's only).
  CVynStringT<wchar_t> gridFolder;
  // Transforms where only a ballpark or a fallback is known, with a warning note.
  bool allowBallpark = false;
};

// What a transformation did.
struct DEX_API DexCrsTransformReport {
  VYN_CLASS_ALLOCATOR

  // An operation PROJ used, as sampled over the positions (at most one in every few hundred).
  struct DEX_API Operation {
    CVynStringT<wchar_t> name;
    double accuracy = -1.0;  // metres, as PROJ states it; -1 unknown
    bool ballpark = false;
  };

  vyn_vector<Operation> operations;
  vyn_vector<CVynStringT<wchar_t>> missingGrids;  // file names of grids that better operations need
  vyn_vector<CVynStringT<wchar_t>> notes;         // warnings and approximations, one sentence each
  CVynStringT<wchar_t> error;                     // why nothing was transformed; empty on success
  int positions = 0;                              // positions transformed
  int ballparkPositions = 0;                      // of them by a ballpark operation (allowBallpark only)
  int densifiedArcs = 0;                          // arcs turned into vertices
  int keptBulges = 0;                             // arcs kept as bulges (conformal)
  int approximateArcs = 0;                        // arcs kept approximately (see the header comment)
  bool heights = false;                           // heights were transformed
  double largestScaleChange = 0.0;                // |scale - 1| at alignment elements and arcs; 0 when none

  // The largest stated accuracy of the operations used, -1 when one is unknown or none was used.
  double worstAccuracy() const;
  // The report as lines of text: operations with their accuracy, counts, notes.
  vyn_vector<CVynStringT<wchar_t>> lines() const;
};

// Transforms every dataset of data (each from the CRS its record names, or options.source) to
// options.target, and the alignment parts dictionary with them; each record then names the target
// (assignCrs). True on success. False, with data unchanged, report.error set and an error-log record,
// when: no target is given or PROJ cannot read one; a dataset names no CRS and options.source is empty;
// datasets name different CRSs; PROJ finds no transformation; a position lies where the transformation
// fails; only a ballpark is known, or a missing grid forces a fallback worse than a metre, and
// allowBallpark is false (report.missingGrids names the grids).
DEX_API bool transformCoordinates(DexData& data, const DexCrsTransformOptions& options,
                                  DexCrsTransformReport& report);

}  // namespace vyn::ie::cs_utils
