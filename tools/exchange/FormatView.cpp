#include "FormatView.h"

#include <functional>

#include "FormatChoice.h"
#include "ToolText.h"
#include "ieDefinitions/IEFormatWords.h"
#include "ieDefinitions/IEFormatsData.h"
#include "ieUtils/IEUtilsUnitWords.h"

namespace dexchange_tool {
namespace {

using vyn::ie::DexCommonType;
using vyn::ie::DexFlags;
using vyn::ie::DexFormat;
using WideString = CVynStringT<wchar_t>;

// The words of a set's members in value order; a member without a word is shown as "#<value>".
template <class E>
std::vector<std::string> wordsOf(DexFlags<E> set, const std::function<WideString(E)>& wordOf) {
  std::vector<std::string> words;
  for (int value = 0; value < DexFlags<E>::kCapacity; ++value) {
    if (!set.has(static_cast<E>(value))) continue;
    const WideString word = wordOf(static_cast<E>(value));
    words.push_back(word.IsEmpty() ? "#" + std::to_string(value) : utf8(word));
  }
  return words;
}

std::string directionText(DexCommonType::EDataDirections direction) {
  switch (direction) {
    case DexCommonType::IMPORT_ONLY:
      return "import";
    case DexCommonType::EXPORT_ONLY:
      return "export";
    default:
      return "both";
  }
}

}  // namespace

FormatView viewOf(unsigned int index, const DexFormat& format) {
  FormatView view;
  view.index = index;
  view.guid = utf8(format.getGuidAsString());
  view.name = utf8(format.getName());
  view.direction = directionText(format.getDataDirections());
  view.reads = toolReads(format);
  view.writes = toolWrites(format);
  view.tool = view.reads ? (view.writes ? "read, write" : "read") : view.writes ? "write" : "";
  view.title = utf8(format.getTitle());
  view.extension = utf8(format.getExtension(false));
  view.filter = utf8(format.getFilterExtension());
  view.importLibrary = utf8(format.getDllName(false));
  view.exportLibrary = utf8(format.getDllName(true));
  view.configurations = wordsOf<DexCommonType::ESupportedConfigurations>(format.getConfigurations(),
                                                                         vyn::ie::keywordFromConfiguration);
  view.usingModes =
      wordsOf<DexCommonType::EUsingModes>(format.getUsingModes(), vyn::ie::keywordFromUsingMode);
  view.dataKinds = wordsOf<vyn::ie::EDexDataType>(format.getDataTypes(), vyn::ie::keywordFromDataType);
  view.distanceUnits =
      wordsOf<vyn::ie::EDistUnits>(format.getDistanceUnits(), vyn::ie::utils::keywordFromDistUnits);
  view.angleUnits =
      wordsOf<vyn::ie::EAngleUnits>(format.getAngleUnits(), vyn::ie::utils::keywordFromAngleUnits);
  view.parameters = wordsOf<DexFormat::EParameterName>(format.getParameters(), vyn::ie::keywordFromParameter);
  view.hasUnitsToSelect = format.hasUnitsToSelect();
  return view;
}

std::vector<FormatView> allFormatViews() {
  const vyn::ie::DexFormatsData& registry = vyn::ie::getIEFormatsData();
  std::vector<FormatView> views;
  for (unsigned int i = 0; i < registry.getNumberOfFormats(); ++i) {
    if (const DexFormat* format = registry.getFormatByIndex(i)) views.push_back(viewOf(i, *format));
  }
  return views;
}

}  // namespace dexchange_tool
