#include "RunSettings.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "ToolText.h"
#include "hostlibs/winport.h"
#include "ieDefinitions/IEFormatWords.h"
#include "ieUtils/IEAsciiFields.h"
#include "ieUtils/IEUtilsUnitWords.h"
#include "pointfiles/LayoutFinding.h"
#include "pointfiles/PointLayout.h"

namespace dexchange_tool {

using vyn::ie::DexFormat;
using vyn::ie::EDexResult;
using WideString = CVynStringT<wchar_t>;

namespace {

class QuietNotifier final : public vyn::ie::IDexFinishNotifier {
 public:
  IDexFinishNotifier* clone() const override { return new QuietNotifier(); }
  void onFinished(EDexResult) override {}
};

// Answers the overwrite question as the command line decided before the run.
class DecidedMessageBox final : public vyn::ie::IDexMessageBox {
 public:
  explicit DecidedMessageBox(bool allow) : allow_(allow) {}
  IDexMessageBox* clone() const override { return new DecidedMessageBox(allow_); }
  int confirmOverwrite(HWND, const wchar_t*) override { return allow_ ? IDYES : IDNO; }

 private:
  bool allow_;
};

bool parseTypes(const std::string& list, vyn::ie::DexSettings& settings, std::string& error) {
  settings.removeAllDataTypes();
  for (const std::string& word : commaItems(list)) {
    vyn::ie::EDexDataType type{};
    if (!vyn::ie::dataTypeFromKeyword(wide(word), type)) {
      error = "--types: unknown data kind \"" + word + "\"";
      return false;
    }
    settings.addDataType(type);
  }
  return true;
}

// "Name,Northing:12,..." : point field names, each with an optional column width after a colon.
bool parseFields(const std::string& list, vyn::ie::DexUserAsciiSettingsData& ascii, std::string& error) {
  ascii.fields.clear();
  for (std::string item : commaItems(list)) {
    int width = 0;
    if (const std::size_t colon = item.rfind(':'); colon != std::string::npos) {
      const std::string digits = item.substr(colon + 1);
      if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit) || digits.size() > 4) {
        error = "--fields: bad width in \"" + item + "\"";
        return false;
      }
      width = std::stoi(digits);
      item.resize(colon);
    }
    vyn::ie::ascii_fields::FieldList one;
    if (!vyn::ie::ascii_fields::stringToFields(wide(item), one, vyn::ie::ascii_fields::OWNER_POINTS)) {
      error = "--fields: unknown point field \"" + item + "\"";
      return false;
    }
    one.front().width = width;
    one.front().alignment = 1;
    ascii.fields.push_back(one.front());
  }
  return true;
}

bool parseDelimiter(const std::string& text, wchar_t& delimiter, std::string& error) {
  static const std::pair<const char*, wchar_t> kWords[] = {
      {"tab", L'\t'}, {"space", L' '}, {"comma", L','}, {"semicolon", L';'}, {"pipe", L'|'}};
  for (const auto& [word, ch] : kWords) {
    if (lowerCase(text) == word) {
      delimiter = ch;
      return true;
    }
  }
  const WideString wideText = wide(text);
  if (wideText.GetLength() != 1 || wideText[0] == L'"') {
    error = "--delimiter: give one character or tab, space, comma, semicolon, pipe";
    return false;
  }
  delimiter = wideText[0];
  return true;
}

// The point columns of the fields or the order into ascii; false with error for a bad list or both.
bool parseColumns(const RunOptions& options, vyn::ie::DexUserAsciiSettingsData& ascii, std::string& error) {
  if (options.fields && options.order) {
    error = "give --fields or --order, not both";
    return false;
  }
  if (options.fields) return parseFields(*options.fields, ascii, error);
  if (!options.order || vyn::ie::point_files::fieldsFromOrder(wide(*options.order).view(), ascii.fields))
    return true;
  error = "--order: \"" + *options.order +
          "\" is no order of the letters P, N, E, Z, D (N and E required, each once), e.g. PNEZD";
  return false;
}

}  // namespace

bool makeRunSettings(const RunOptions& options, const DexFormat& format, bool allowOverwrite,
                     vyn::ie::DexSettings& settings, std::string& error) {
  settings.dataTypes = format.getDataTypes();
  if (options.types && !parseTypes(*options.types, settings, error)) return false;
  if (options.units) {
    vyn::ie::EDistUnits units{};
    if (!vyn::ie::utils::distUnitsFromKeyword(wide(*options.units), units)) {
      error = "--units: unknown distance unit \"" + *options.units + "\"";
      return false;
    }
    settings.distUnits = units;
  }
  auto ascii = std::make_unique<vyn::ie::DexUserAsciiSettingsData>();
  ascii->delimiter = vyn::ie::point_files::kDelimiterToFind;
  if (!parseColumns(options, *ascii, error)) return false;
  if (options.delimiter && !parseDelimiter(*options.delimiter, ascii->delimiter, error)) return false;
  delete settings.userAsciiSettings;
  settings.userAsciiSettings = ascii.release();
  settings.importNotifier = new QuietNotifier();
  settings.exportNotifier = new QuietNotifier();
  settings.messageBox = new DecidedMessageBox(allowOverwrite);
  return true;
}

}  // namespace dexchange_tool
