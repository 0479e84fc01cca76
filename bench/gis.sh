#!/usr/bin/env bash
# A million coded points written to a shapefile and read back through the tool and the GIS plug-ins,
# against GDAL's ogr2ogr converting the same points from CSV to a shapefile and back, in the same run.
# Each measurement runs in a process of its own; on a shared machine the CPU time is the figure to
# compare.
#
#   bench/gis.sh          (BUILD_DIR=build-rel: a build with the tool and the plug-ins; POINTS=1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-rel}
points=${POINTS:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $build/tools/dexchange/dexchange ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDEXCHANGE_WERROR=OFF >/dev/null
  cmake --build "$build" -j"${JOBS:-2}" --target dexchange_tool dexchange_plugins >/dev/null
fi
tool=$build/tools/dexchange/dexchange

# One code for all, so that the shapefile row's one file per code writes one file.
awk -v n="$points" 'BEGIN {
  print "Name,Northing,Easting,Ht,Code"
  for (i = 1; i <= n; ++i)
    printf "P%d,%.3f,%.3f,%.3f,CP\n", i, 6700000 + (i % 1000) * 0.5, 500000 + int(i / 1000) * 0.5, 100 + (i % 97) * 0.01
}' >"$work/points.csv"

measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || { echo "failed"; return; }
  read -r seconds user system kilobytes <"$work/time"
  echo "$seconds s wall, $(echo "$user + $system" | bc) s CPU, $((kilobytes / 1024)) MB peak"
}

echo "== $points coded points"
echo -n "dexchange: CSV to shapefile   "; measure "$tool" convert "$work/points.csv" "$work/ours.shp" --force
echo -n "dexchange: shapefile read     "; measure "$tool" info "$work/ours.shp/CP.shp"
echo -n "ogr2ogr:   CSV to shapefile   "
measure ogr2ogr -f "ESRI Shapefile" "$work/theirs.shp" "$work/points.csv" -oo X_POSSIBLE_NAMES=Easting \
  -oo Y_POSSIBLE_NAMES=Northing -oo Z_POSSIBLE_NAMES=Ht -lco ENCODING=UTF-8
echo -n "ogr2ogr:   shapefile to CSV   "; measure ogr2ogr -f CSV "$work/back.csv" "$work/theirs.shp"
