// The process-wide registry: the built-in table, its lookups and its filters.
#include "ieDefinitions/IEFormatsData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/PrintString.h"
#include "support/TempDir.h"

namespace {

using namespace vyn::ie;
using Modes = DexFlags<DexCommonType::EUsingModes>;
using Names = std::vector<std::wstring>;

const std::wstring kSource = L"ieDefinitions\\IEFormatsData";
constexpr const wchar_t* kDrawingGuid = L"{E1EE3440-4E57-491c-B580-2CC94DFDCD82}";
constexpr const wchar_t* kLandXmlGuid = L"{11246CDA-812F-45dc-81D4-35173C9A9FE8}";
constexpr const wchar_t* kUnknownGuid = L"{00000000-1111-2222-3333-444444444444}";

// No test of this program names a formats data file before the first getIEFormatsData().
const DexFormatsData& registry() {
  return getIEFormatsData();
}

// Collects each kind's name in the order given, for comparing filtered lists by name.
Names namesOf(const vyn_vector<const DexDataType*>& types) {
  Names names;
  for (const DexDataType* type : types)
    names.emplace_back(type->getName().view());
  return names;
}

TEST(BuiltInFormats, HoldTwentyOneDataKindsAndOneHundredFiftyFourFormatsOnlyTwoOfWhichShareAGuid) {
  const DexFormatsData& first = registry();
  // Every call returns the same object.
  EXPECT_EQ(&first, &registry());
  ASSERT_EQ(154u, first.getNumberOfFormats());
  EXPECT_EQ(21u, first.getNumberOfDataTypes());
  std::map<std::wstring, std::vector<const DexFormat*>> byGuid;
  for (unsigned int i = 0; i < first.getNumberOfFormats(); ++i) {
    const DexFormat* format = first.getFormatByIndex(i);
    GUID parsed;
    // Each format's GUID text parses back to its GUID, which is never all zero.
    ASSERT_EQ(S_OK, CLSIDFromString(format->getGuidAsString(), &parsed));
    EXPECT_TRUE(format->getGuid() == parsed && format->getGuid() != GUID{});
    byGuid[std::wstring(format->getGuidAsString().view())].push_back(format);
  }
  // 154 rows map to 153 texts, so exactly one GUID is shared, by two rows.
  EXPECT_EQ(153u, byGuid.size());
  // A wordless parameter the file cannot hold (its golden copy is checked by FormatsDataFile tests).
  EXPECT_TRUE(first.getFormatById(kLandXmlGuid)->isParameterSupported(DexFormat::BUILT_IN_PARAMETER_51));
  for (const auto& [guid, rows] : byGuid) {
    if (rows.size() == 1) continue;
    // The two 12d rows: lookups answer the import row, the first in the table.
    EXPECT_TRUE(rows[0]->getName() == L"12d ASCII (*.12da)" &&
                rows[0]->getDataDirections() == DexCommonType::IMPORT_ONLY);
    EXPECT_TRUE(rows[0] == first.getFormatById(guid.c_str()) &&
                rows[0] == first.getFormatByGuid(rows[1]->getGuid()));
    EXPECT_EQ(rows[0], first.getFormatByIndex(first.getIndexFormatById(guid.c_str())));
  }
  // Once the registry exists, naming a file changes nothing and creates no file.
  const dex_test::TempDir folder;
  const std::wstring fileName = folder.wfile("IEFormatsData.xml");
  // Called after the registry exists, naming a file neither replaces the table nor writes the
  // file.
  intializeIEformatsDataFromFile(fileName.c_str());
  EXPECT_EQ(&first, &registry());
  EXPECT_FALSE(PathFileExistsW(fileName.c_str()));
}

TEST(DexFormatsData, FindsFormatsByIndexGuidAndExtensionAndLogsBadIndexesAndUnregisteredKinds) {
  const dex_test::LogCapture log;
  const DexFormat* drawing = registry().getFormatById(kDrawingGuid);
  ASSERT_NE(nullptr, drawing);
  EXPECT_EQ(L"AutoCAD Drawing (*.dwg)", drawing->getName());
  // The GUID text is matched with its case ignored.
  EXPECT_EQ(drawing, registry().getFormatById(L"{e1ee3440-4e57-491c-b580-2cc94dfdcd82}"));
  EXPECT_EQ(drawing, registry().getFormatByIndex(registry().getIndexFormatById(kDrawingGuid)));
  GUID unknown;
  ASSERT_EQ(S_OK, CLSIDFromString(kUnknownGuid, &unknown));
  // Unknown GUIDs, a bare first group and a null id all give null.
  EXPECT_TRUE(
      registry().getFormatByGuid(unknown) == nullptr && registry().getFormatById(kUnknownGuid) == nullptr &&
      registry().getFormatById(L"E1EE3440") == nullptr && registry().getFormatById(nullptr) == nullptr);
  // An unknown GUID has index zero like the first format.
  EXPECT_EQ(0u, registry().getIndexFormatById(kUnknownGuid) + registry().getIndexFormatById(nullptr));
  const DexFormat* dxf = registry().getFormatByExtension(L"DXF", false);  // the first dxf row, case ignored
  ASSERT_NE(nullptr, dxf);
  EXPECT_EQ(L"AutoCAD DXF (*.dxf)", dxf->getName());
  // With true the extension must carry its leading dot, with false it must not.
  EXPECT_TRUE(dxf == registry().getFormatByExtension(L".DxF", true) &&
              registry().getFormatByExtension(L"dxf", true) == nullptr);
  EXPECT_TRUE(registry().getFormatByExtension(L".dxf", false) == nullptr &&
              registry().getFormatByExtension(L"nosuch", false) == nullptr);
  // Several rows may use xml; the first in the table, LandXML, is answered.
  EXPECT_EQ(L"LandXML (*.xml)", registry().getFormatByExtension(L"XML", false)->getName());
  EXPECT_NE(nullptr, registry().getFormatByIndex(153));
  EXPECT_NE(nullptr, registry().getDataTypeById(POINTS));
  // Successful lookups log nothing.
  EXPECT_EQ(0u, log.size());
  // Index 154 is one past the end; each bad index gives null and one record.
  EXPECT_TRUE(registry().getFormatByIndex(154) == nullptr && registry().getFormatByIndex(~0u) == nullptr);
  EXPECT_EQ(2, log.count(kSource, 1988));
  // These kinds are not among the registry's 21, and each miss is logged once.
  EXPECT_TRUE(registry().getDataTypeById(ROAD_STRINGS) == nullptr &&
              registry().getDataTypeById(STA_EQUATION_SETS) == nullptr &&
              registry().getDataTypeById(static_cast<EDexDataType>(40)) == nullptr);
  EXPECT_EQ(3, log.count(kSource, 2039));
  EXPECT_EQ(5u, log.size());
  // The records carry an empty message; only their number is counted.
  EXPECT_TRUE(log.records().front().message.empty());
}

TEST(DexFormatsData, DataKindFiltersLeaveOutTheModeBoundKindsAndAppend) {
  // The leading null shows that getDataTypes appends rather than clears.
  vyn_vector<const DexDataType*> plain{nullptr};
  registry().getDataTypes(plain, DexCommonType::EXPORT_ONLY, {}, {});
  EXPECT_EQ(nullptr, plain.front());
  const Names names = namesOf(vyn_vector<const DexDataType*>(plain.begin() + 1, plain.end()));
  // With no using mode, five of the 21 kinds are left out as bound to modes.
  EXPECT_EQ(16u, names.size());
  for (const wchar_t* left : {L"Lines", L"Areas", L"Point Lists", L"Scanning Data", L"Parcels"})
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), left)) << dex_test::narrow(left);
  vyn_vector<const DexDataType*> japanese;
  // The Japan export mode brings those kinds back; its first four names are checked in order.
  registry().getDataTypes(japanese, DexCommonType::EXPORT_ONLY, {}, DexCommonType::EXPORT_IN_JAPAN);
  const Names japaneseNames = namesOf(japanese);
  EXPECT_EQ((Names{L"Points", L"Lines", L"Areas", L"Point Lists"}),
            Names(japaneseNames.begin(), japaneseNames.begin() + 4));
  vyn_vector<const DexDataType*> japan;
  registry().getDataTypes(japan, DexCommonType::IMPORT_ONLY, DexCommonType::JAPAN, {});
  EXPECT_EQ((Names{L"Points", L"Code Library", L"Raw Data", L"Surfaces"}), namesOf(japan));
  // A query of no known direction passes every kind's direction, leaving a record for each.
  vyn_vector<const DexDataType*> all;
  const dex_test::LogCapture log;
  // Direction 3 is none of the known ones, so each of the 21 kinds logs once and passes.
  registry().getDataTypes(all, static_cast<DexCommonType::EDataDirections>(3), {},
                          Modes{DexCommonType::EXPORT_IN_JAPAN, DexCommonType::ONBOARD_WITH_SCANNING});
  EXPECT_EQ(21, log.count(L"ieDefinitions\\IEFormats", 62));
  EXPECT_EQ(21u, all.size());
}

TEST(DexFormatsData, FormatFiltersGiveTheIndexesThatPassInOrderAndAppend) {
  for (const auto direction :
       {DexCommonType::IMPORT_ONLY, DexCommonType::EXPORT_ONLY, DexCommonType::IMPORT_AND_EXPORT}) {
    for (const Modes modes : {Modes{}, Modes{DexCommonType::EXPORT_IN_JAPAN}}) {
      // The -5 entry shows the indexes are appended behind existing content.
      vyn_vector<int> found{-5};
      // The result must equal the indexes, in table order, whose compareCommonData passes.
      registry().getSupportedFormats(found, direction, DexCommonType::REGULAR, modes);
      vyn_vector<int> expected{-5};
      for (unsigned int i = 0; i < registry().getNumberOfFormats(); ++i)
        if (registry().getFormatByIndex(i)->compareCommonData(direction, DexCommonType::REGULAR, modes))
          expected.push_back(static_cast<int>(i));
      EXPECT_EQ(expected, found);
      EXPECT_GT(found.size(), 1u);
    }
  }
  vyn_vector<int> twoWay;
  registry().getSupportedFormats(twoWay, DexCommonType::IMPORT_AND_EXPORT, {},
                                 DexCommonType::EXPORT_IN_JAPAN);
  // 98 formats both import and export in the Japan export mode.
  EXPECT_EQ(98u, twoWay.size());
  vyn_vector<int> points{-7};
  registry().getSupportedFormatsByDataType(points, POINTS, DexCommonType::EXPORT_ONLY, {}, {});
  vyn_vector<int> exports;
  registry().getSupportedFormats(exports, DexCommonType::EXPORT_ONLY, {}, {});
  EXPECT_EQ(-7, points.front());
  // Filtering by POINTS keeps a strict subset of all exports, each also in the unfiltered list.
  EXPECT_LT(points.size(), exports.size());
  for (auto index = points.begin() + 1; index != points.end(); ++index) {
    EXPECT_TRUE(registry().getFormatByIndex(static_cast<unsigned int>(*index))->isDataTypeSupported(POINTS));
    EXPECT_NE(exports.end(), std::find(exports.begin(), exports.end(), *index));
  }
  // The kind's own direction is not consulted: Parcels is an import-only kind, yet exports carry it.
  vyn_vector<int> parcels;
  registry().getSupportedFormatsByDataType(parcels, PARCELS, DexCommonType::EXPORT_ONLY, {},
                                           DexCommonType::EXPORT_IN_JAPAN);
  EXPECT_FALSE(parcels.empty());
  // An unregistered kind has no formats although formats carry it.
  const dex_test::LogCapture log;
  vyn_vector<int> roadStrings;
  registry().getSupportedFormatsByDataType(roadStrings, ROAD_STRINGS, DexCommonType::IMPORT_ONLY, {},
                                           DexCommonType::EXPORT_IN_JAPAN);
  EXPECT_TRUE(roadStrings.empty());
  EXPECT_EQ(1, log.count(kSource, 2039));
  // LandXML does carry ROAD_STRINGS, so the empty result comes from the kind lookup.
  EXPECT_TRUE(registry().getFormatById(kLandXmlGuid)->isDataTypeSupported(ROAD_STRINGS));
}

TEST(DexFormatsData, IsReadFromManyThreadsAtOnce) {
  std::vector<std::thread> readers;
  std::vector<unsigned int> counts(4, 0);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Each thread writes only its own slot of counts, so the vector needs no lock.
    readers.emplace_back([&counts, i] {
      for (int round = 0; round < 50; ++round) {
        vyn_vector<int> found;
        registry().getSupportedFormatsByDataType(found, POINTS, DexCommonType::EXPORT_ONLY, {}, {});
        counts[i] = static_cast<unsigned int>(found.size());
      }
    });
  }
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_GT(counts[0], 0u);
  // All four threads must see the same non-zero count.
  EXPECT_TRUE(
      std::all_of(counts.begin(), counts.end(), [&counts](unsigned int n) { return n == counts[0]; }));
}

}  // namespace
