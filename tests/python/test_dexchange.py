"""Tests of the Python module dexchange (run by ctest with PYTHONPATH at the build tree's module)."""

import csv
import gc
import json
import math
import os
import pathlib
import signal
import subprocess
import threading

import numpy as np
import pytest

import dexchange

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
DATA = os.path.join(ROOT, "tests", "data")
CODES = dexchange.RESULT_CODES

# One file of every family the plug-ins read, and the shipped samples.
READABLE = [
    "../../samples/survey.csv", "../../samples/site.dxf", "pointfiles/coded_points.csv",
    "pointfiles/geodepy_Site01-152.txt", "dxf/ezdxf_POLI-ALL210_12.DXF", "landxml/crews_subdivision.xml",
    "landxml/mac999_landxml_road_cl_sample.xml", "gsi/closed_traverse_gon.gsi", "kof/roads.kof",
    "nikon/closed_traverse_dms_nez_metres.raw", "rw5/rw5lib_ss.test.rw5", "fbk/geodepy_fbksample.fbk",
    "twelved/design.12da",
]


def built_data():
    data = dexchange.Data()
    dataset = data.add_dataset("site")
    dataset.add_point("1", 5000.0, 1000.0, 100.5, code="EP:1", layer="EDGE")
    dataset.add_point("2", 5010.25, 1002.0, None, code="EP:1")
    dataset.add_point("3", 5020.0, 1004.125, 101.0, code="TREE;Species=Oak")
    dataset.add_line("L1", [[5000, 1000, 100], [5010, 1002, np.nan], [5020, 1004, 101]], layer="EDGE", code="EP")
    return data


def big_point_file(path, count):
    with open(path, "w", encoding="ascii") as out:
        out.writelines(f"{i},{5000 + i * 0.001:.3f},{2000 + i * 0.002:.3f},100.000,EP:1\n" for i in range(count))
    return path


@pytest.mark.parametrize("name", READABLE)
def test_every_family_and_sample_reads(name):
    data = dexchange.read(os.path.join(DATA, name))
    objects = sum(len(d.points) + len(d.lines) + len(d.surfaces) + len(d.alignments) + len(d.raw)
                  for d in data.datasets)
    assert objects > 0


def test_formats_are_what_the_tool_lists():
    tool = os.path.join(os.environ["DEXCHANGE_BUILD_DIR"], "tools", "dexchange", "dexchange")
    rows = json.loads(subprocess.run([tool, "formats", "--json"], check=True, capture_output=True).stdout)
    mine = [(f.index, f.guid, f.name, f.direction, f.can_read, f.can_write, f.data_types) for f in dexchange.formats()]
    assert mine == [(r["index"], r["guid"], r["name"], r["direction"], r["toolReads"], r["toolWrites"], r["dataTypes"])
                    for r in rows]


def test_model_values_reach_python_exactly():
    path = os.path.join(DATA, "pointfiles", "coded_points.csv")
    points = dexchange.read(path).datasets[0].points
    with open(path, newline="", encoding="utf-8") as source:
        rows = list(csv.reader(source))[1:]
    assert [(p.name, p.north, p.east, p.height, p.code) for p in points] == [
        (r[0], float(r[1]), float(r[2]), float(r[3]) if r[3] else None, r[4]) for r in rows]
    expected = np.array([[float(r[1]), float(r[2]), float(r[3]) if r[3] else math.nan] for r in rows])
    np.testing.assert_array_equal(points.coords, expected)


def test_surfaces_and_alignments_reach_python():
    road = dexchange.read(os.path.join(DATA, "landxml", "mac999_landxml_road_cl_sample.xml")).datasets[0]
    assert [(a.name, a.start_station, a.length) for a in road.alignments] == [("Main Road CL", 0.0, 960.0)]
    ground = dexchange.read(os.path.join(DATA, "landxml", "crews_subdivision.xml")).datasets[0].surfaces[0]
    # The file's first face "69 30 29" numbers its points from 1, and its first point is given in feet.
    assert ground.name == "EG" and ground.triangles[0].tolist() == [68, 29, 28]
    np.testing.assert_allclose(ground.vertices[0], np.array([1417.438924, 357.767690, 230.0]) * 0.3048)


def test_a_built_dataset_keeps_its_values():
    dataset = built_data().datasets[0]
    assert [(p.name, p.height, p.code, p.layer) for p in dataset.points] == [
        ("1", 100.5, "EP:1", "EDGE"), ("2", None, "EP:1", ""), ("3", 101.0, "TREE;Species=Oak", "")]
    line = dataset.lines[0]
    assert (line.name, line.layer, line.code, line.closed) == ("L1", "EDGE", "EP", False)
    np.testing.assert_array_equal(line.vertices, [[5000, 1000, 100], [5010, 1002, np.nan], [5020, 1004, 101]])


@pytest.mark.parametrize("fmt", [f for f in dexchange.formats() if f.can_write], ids=lambda f: str(f.index))
def test_a_built_dataset_is_written_in_every_format_the_tool_writes(tmp_path, fmt):
    extension = f".{fmt.extension.lower() or 'txt'}"
    path = str(tmp_path / f"out{extension}")
    built_data().write(path, fmt.index)
    # Formats of one file per code write a folder of that name.
    written = [os.path.join(path, name) for name in sorted(os.listdir(path))] if os.path.isdir(path) else [path]
    assert written and all(os.path.getsize(file) > 0 for file in written)
    if fmt.can_read:
        read = {p.name: (p.north, p.east) for file in written if file.lower().endswith(extension)
                for p in dexchange.read(file, fmt.index).datasets[0].points}
        assert sorted(read) == ["1", "2", "3"]
        expected = built_data().datasets[0].points
        np.testing.assert_allclose([read[p.name] for p in expected], expected.coords[:, :2], atol=1e-3)


def test_convert_reads_and_writes_path_objects(tmp_path):
    target = tmp_path / "out.kof"
    data = dexchange.convert(pathlib.Path(DATA, "pointfiles", "coded_points.csv"), target)
    assert len(dexchange.read(target).datasets[0].points) == len(data.datasets[0].points)


FAILURES = [  # what is read, the format, the code of the error
    ("missing.csv", None, "FILE_NOT_FOUND"),
    ("", None, "FILE_ERROR"),  # the folder itself
    ("pointfiles/coded_points.csv", "no such format", "NO_PARSER"),
    ("pointfiles/coded_points.csv", 100000, "NO_PARSER"),
    ("kof/roads.kof", "LandXML", "WRONG_FORMAT"),
]


@pytest.mark.parametrize("name,fmt,code", FAILURES)
def test_failed_reads_raise_their_codes(name, fmt, code):
    with pytest.raises(dexchange.Error) as raised:
        dexchange.read(os.path.join(DATA, name), fmt)
    assert raised.value.code == CODES[code]
    assert isinstance(raised.value.notes, list)


@pytest.mark.parametrize("call", [
    lambda: dexchange.read(os.path.join(DATA, "kof/roads.kof"), types="POINTS,NOTHING"),
    lambda: dexchange.read(os.path.join(DATA, "kof/roads.kof"), units="CUBITS"),
    lambda: dexchange.read(os.path.join(DATA, "kof/roads.kof"), fields="Name", order="PNEZ"),
    lambda: dexchange.Data().add_dataset("d").add_point("1", 0.0, 0.0, code="EP;=x"),
    lambda: dexchange.Data().add_dataset("d").add_line("L", [1.0, 2.0]),
    lambda: dexchange.Data().add_dataset("d").add_line("L", [[1.0, 2.0], [np.inf, 3.0]]),
    lambda: dexchange.Data().add_dataset("d").add_point("1", math.nan, 0.0),
])
def test_bad_arguments_raise_value_error(call):
    with pytest.raises(ValueError):
        call()


def test_an_existing_file_is_overwritten_only_with_force(tmp_path):
    path = tmp_path / "out.csv"
    path.write_text("keep")
    with pytest.raises(dexchange.Error) as raised:
        built_data().write(str(path))
    assert raised.value.code == CODES["FILE_ERROR"] and path.read_text() == "keep"
    built_data().write(str(path), force=True)
    assert path.read_text() != "keep"


def test_objects_stay_valid_when_their_data_is_discarded():
    dataset = built_data().datasets[0]
    points, line = dataset.points, dataset.lines[0]
    gc.collect()
    assert [p.name for p in points] == ["1", "2", "3"] and line.vertices.shape == (3, 3)
    assert dataset.add_point("4", 1.0, 2.0).name == "4" and len(dataset.points) == 4


def test_reads_in_threads_run_one_at_a_time_and_each_completes():
    path = os.path.join(DATA, "kof", "roads.kof")
    expected = len(dexchange.read(path).datasets[0].points)
    counts = []
    threads = [threading.Thread(target=lambda: counts.append(len(dexchange.read(path).datasets[0].points)))
               for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert counts == [expected] * 4


def interrupted_soon():
    # A timer thread runs only while the run has released the GIL.
    timer = threading.Timer(0.05, lambda: os.kill(os.getpid(), signal.SIGINT))
    timer.start()
    return timer


def test_ctrl_c_stops_a_read_and_the_next_run_goes_on(tmp_path):
    path = big_point_file(str(tmp_path / "big.csv"), 300_000)
    timer = interrupted_soon()
    with pytest.raises(KeyboardInterrupt):
        dexchange.read(path)
    timer.join()
    assert len(dexchange.read(os.path.join(DATA, "kof/roads.kof")).datasets[0].points) > 0


def test_ctrl_c_stops_an_export_and_leaves_no_file(tmp_path):
    data = dexchange.read(big_point_file(str(tmp_path / "big.csv"), 300_000))
    target = tmp_path / "out.xml"
    timer = interrupted_soon()
    with pytest.raises(KeyboardInterrupt):
        data.write(str(target), "LandXML")
    timer.join()
    assert not target.exists()
