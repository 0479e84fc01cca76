#include "FormatChoice.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>
#include <vector>

#include "ToolText.h"
#include "ieDefinitions/IEFormatsData.h"

namespace dexchange_tool {

using vyn::ie::DexFormat;
using WideString = CVynStringT<wchar_t>;

vyn::ie::DexParserQueries& parserQueries() {
  static vyn::ie::DexParserQueries queries;
  return queries;
}

bool toolReads(const DexFormat& format) {
  return parserQueries().serves(format, false);
}

bool toolWrites(const DexFormat& format) {
  return parserQueries().serves(format, true);
}

std::string plainName(const DexFormat& format) {
  std::string name = utf8(format.getName());
  const std::size_t open = name.rfind('(');
  if (open == std::string::npos || name.back() != ')') return name;
  const std::string group = name.substr(open);
  if (group.find("*.") == std::string::npos && group.rfind("(.", 0) != 0) return name;
  const std::size_t end = name.find_last_not_of(' ', open == 0 ? 0 : open - 1);
  return open == 0 || end == std::string::npos ? name : name.substr(0, end + 1);
}

namespace {

constexpr std::size_t kShownCandidates = 6;

struct Match {
  unsigned int index = 0;
  const DexFormat* format = nullptr;
};
using Matches = std::vector<Match>;

Matches formatsWhere(const std::function<bool(const DexFormat&)>& fits) {
  const vyn::ie::DexFormatsData& registry = vyn::ie::getIEFormatsData();
  Matches matches;
  for (unsigned int i = 0; i < registry.getNumberOfFormats(); ++i) {
    const DexFormat* format = registry.getFormatByIndex(i);
    if (format != nullptr && fits(*format)) matches.push_back({i, format});
  }
  return matches;
}

// 1 when a plug-in serves the format in the direction, else 0.
int service(const DexFormat& format, bool forExport) {
  return (forExport ? toolWrites(format) : toolReads(format)) ? 1 : 0;
}

Matches bestServed(Matches matches, bool forExport) {
  int best = 0;
  for (const Match& match : matches)
    best = std::max(best, service(*match.format, forExport));
  matches.erase(std::remove_if(matches.begin(), matches.end(),
                               [&](const Match& match) { return service(*match.format, forExport) < best; }),
                matches.end());
  return matches;
}

std::string extensionOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

// Whether the format names the extension (lower case, no dot) as its own (2) or in its dialog filter (1).
int extensionMatch(const DexFormat& format, const std::string& extension) {
  if (lowerCase(utf8(format.getExtension(false))) == extension) return 2;
  const std::string filter = lowerCase(utf8(format.getFilterExtension()));
  const std::string pattern = "*." + extension;
  for (std::size_t at = filter.find(pattern); at != std::string::npos; at = filter.find(pattern, at + 1)) {
    const std::size_t end = at + pattern.size();
    if (end == filter.size() || filter[end] == ';' || filter[end] == ')' || filter[end] == '|') return 1;
  }
  return 0;
}

// 1 for a row the registry lists for one direction alone: the plain format of its extension, before the
// two-way rows that are its special layouts ("CSV (Comma delimited)" before "NEZ (*.csv)", "Leica GSI
// Files", which reads both variants, before "GSI8 (*.gsi)").
int oneDirectionRow(const DexFormat& format) {
  return format.getDataDirections() != DexFormat::IMPORT_AND_EXPORT ? 1 : 0;
}

// The formats of the extension, best first: those the tool serves in the direction (only those with
// servedOnly), then the own extension before a filter's, then the rows of one direction, then the
// registry's order.
Matches byExtension(const std::string& extension, bool forExport, bool servedOnly = false) {
  Matches matches =
      formatsWhere([&](const DexFormat& format) { return extensionMatch(format, extension) > 0; });
  const auto rank = [&](const Match& match) {
    return service(*match.format, forExport) * 8 + extensionMatch(*match.format, extension) * 2 +
           oneDirectionRow(*match.format);
  };
  std::stable_sort(matches.begin(), matches.end(),
                   [&](const Match& a, const Match& b) { return rank(a) > rank(b); });
  if (servedOnly) {
    matches.erase(std::remove_if(matches.begin(), matches.end(),
                                 [&](const Match& match) { return service(*match.format, forExport) == 0; }),
                  matches.end());
  }
  return matches;
}

Matches bestByExtension(const std::string& extension, bool forExport) {
  Matches matches = byExtension(extension, forExport);
  if (matches.size() > 1) matches.resize(1);
  return matches;
}

// Of several formats a name fits that the tool serves alike, the rows of one direction, as by extension
// (the title "CSV" names "CSV (Comma delimited)" before the two-way "CSV (*.csv)").
Matches byName(const std::string& wanted, bool forExport) {
  Matches matches = bestServed(formatsWhere([&wanted](const DexFormat& format) {
                                 return lowerCase(utf8(format.getName())) == wanted ||
                                        lowerCase(plainName(format)) == wanted ||
                                        lowerCase(utf8(format.getTitle())) == wanted;
                               }),
                               forExport);
  const auto twoWay = [](const Match& match) { return oneDirectionRow(*match.format) == 0; };
  if (!std::all_of(matches.begin(), matches.end(), twoWay))
    matches.erase(std::remove_if(matches.begin(), matches.end(), twoWay), matches.end());
  return matches;
}

Matches byPrefix(const std::string& wanted) {
  return formatsWhere([&wanted](const DexFormat& format) {
    return lowerCase(plainName(format)).rfind(wanted, 0) == 0 ||
           lowerCase(utf8(format.getTitle())).rfind(wanted, 0) == 0;
  });
}

Matches byIndex(const std::string& digits) {
  const unsigned int count = vyn::ie::getIEFormatsData().getNumberOfFormats();
  if (digits.size() > 6) return {};
  const auto index = static_cast<unsigned int>(std::stoul(digits));
  return index < count ? Matches{{index, vyn::ie::getIEFormatsData().getFormatByIndex(index)}} : Matches{};
}

Matches byGuid(const std::string& guid) {
  const DexFormat* format = vyn::ie::getIEFormatsData().getFormatById(wide(guid).GetString());
  if (format == nullptr) return {};
  return formatsWhere([format](const DexFormat& candidate) { return &candidate == format; });
}

std::string candidatesText(const std::string& named, const Matches& matches) {
  std::string text = "\"" + named + "\" fits " + std::to_string(matches.size()) + " formats: ";
  for (std::size_t i = 0; i < matches.size() && i < kShownCandidates; ++i)
    text +=
        (i == 0 ? "" : ", ") + std::to_string(matches[i].index) + " " + utf8(matches[i].format->getName());
  if (matches.size() > kShownCandidates)
    text += " and " + std::to_string(matches.size() - kShownCandidates) + " more";
  return text + "; give more of its name, its index or its GUID";
}

// The note of a format taken by content.
std::string contentNote(const std::string& path, const DexFormat& taken, const std::string& extension,
                        const Matches& suggested) {
  const std::string read = path + " read as " + utf8(taken.getName()) + " by its content";
  if (extension.empty()) return read + " (it has no extension)";
  if (suggested.empty()) return read + " (its extension ." + extension + " fits no format the tool reads)";
  const bool amongSuggested = std::any_of(suggested.begin(), suggested.end(),
                                          [&taken](const Match& match) { return match.format == &taken; });
  if (amongSuggested) {
    return read + " (its extension ." + extension + " fits " + std::to_string(suggested.size()) +
           " formats the tool reads)";
  }
  return read + ", not as " + utf8(suggested.front().format->getName()) + " as its extension ." + extension +
         " suggests";
}

// Why a file to read has no format: no extension, or one no format names, and no content that fits.
std::string unreadableText(const std::string& path, const std::string& extension, const std::string& option) {
  const std::string content = "its content fits no format the tool reads; name it with " + option;
  if (extension.empty()) return "cannot tell the format of " + path + " (no extension): " + content;
  return "no format for the extension ." + extension + " of " + path + ", and " + content;
}

// The format of a file to read that no format is named for: by its extension and its content (see
// FormatChoice::find); none with error.
Matches byFile(const std::string& path, const std::string& option, std::string& note, std::string& error) {
  const std::string extension = lowerCase(extensionOf(path));
  Matches suggested = extension.empty() ? Matches{} : byExtension(extension, false, true);
  const std::string head = vyn::ie::readContentHead(wide(path));
  const auto fitOf = [&head](const Match& match) {
    return parserQueries().contentFit(*match.format, head.data(), head.size());
  };
  if (suggested.size() == 1 && fitOf(suggested.front()) != 0) return suggested;

  // Every format the tool reads, each once, the extension's first so that they win a tie.
  Matches candidates = formatsWhere([](const DexFormat& format) { return toolReads(format); });
  std::stable_partition(candidates.begin(), candidates.end(), [&suggested](const Match& candidate) {
    return std::any_of(suggested.begin(), suggested.end(),
                       [&candidate](const Match& match) { return match.format == candidate.format; });
  });
  Match best;
  int bestFit = 0;
  for (const Match& match : candidates) {
    if (const int fit = fitOf(match); fit > bestFit) std::tie(best, bestFit) = std::tie(match, fit);
  }
  if (bestFit > 0) {
    note = contentNote(path, *best.format, extension, suggested);
    return {best};
  }
  // Where the content fits nothing, the extension decides: a format the tool reads, or else the
  // registry's, whose run then says that no plug-in reads it.
  Matches byExtensionAlone =
      suggested.empty() && !extension.empty() ? bestByExtension(extension, false) : std::move(suggested);
  if (!byExtensionAlone.empty()) {
    note = path + ": its content fits no format the tool reads; taken as " +
           utf8(byExtensionAlone.front().format->getName()) + " by its extension ." + extension;
    byExtensionAlone.resize(1);
    return byExtensionAlone;
  }
  error = unreadableText(path, extension, option);
  return {};
}

// The one format named; none with error.
Matches lookUp(const std::string& named, const std::string& path, bool forExport, const std::string& option,
               std::string& note, std::string& error) {
  if (named.empty() && !forExport) return byFile(path, option, note, error);
  if (named.empty()) {
    const std::string extension = lowerCase(extensionOf(path));
    if (extension.empty()) {
      error = "cannot tell the format of " + path + " (no extension): name it with " + option;
      return {};
    }
    Matches found = bestByExtension(extension, forExport);
    if (found.empty()) error = "no format for the extension ." + extension + " of " + path;
    return found;
  }
  if (named.front() == '{') {
    Matches found = byGuid(named);
    if (found.empty()) error = "no format with the GUID " + named;
    return found;
  }
  if (std::all_of(named.begin(), named.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; })) {
    Matches found = byIndex(named);
    if (found.empty()) {
      error = "no format with the index " + named + " (see dexchange formats: 0 to " +
              std::to_string(vyn::ie::getIEFormatsData().getNumberOfFormats() - 1) + ")";
    }
    return found;
  }
  const std::string wanted = lowerCase(named);
  Matches found = byName(wanted, forExport);
  if (found.empty()) found = bestByExtension(wanted.front() == '.' ? wanted.substr(1) : wanted, forExport);
  if (found.empty()) found = byPrefix(wanted);
  if (found.empty()) error = "no format named " + named;
  if (found.size() > 1) {
    error = candidatesText(named, found);
    return {};
  }
  return found;
}

// A copy of the format that names library for the direction the registry lacks.
std::unique_ptr<DexFormat> completedFormat(const DexFormat& format, const WideString& library,
                                           bool forExport) {
  return std::make_unique<DexFormat>(
      format.getGuid(), format.getName(), DexFormat::IMPORT_AND_EXPORT,
      forExport ? library : format.getDllName(true), forExport ? format.getDllName(false) : library,
      format.getTitle(), format.getExtension(false), format.getFilterExtension(), format.getConfigurations(),
      format.getUsingModes(), format.getDataTypes(), format.getDistanceUnits(), format.getAngleUnits(),
      format.getParameters());
}

}  // namespace

std::unique_ptr<FormatChoice> FormatChoice::find(const std::string& named, const std::string& path,
                                                 bool forExport, std::string& error,
                                                 const std::string& option) {
  std::string note;
  const std::string optionName = option.empty() ? (forExport ? "--to" : "--from") : option;
  const Matches found = lookUp(named, path, forExport, optionName, note, error);
  if (found.empty()) return nullptr;
  const DexFormat& format = *found.front().format;
  std::unique_ptr<FormatChoice> choice(new FormatChoice(&format, found.front().index));
  choice->note_ = note;
  if (format.getDllName(forExport).IsEmpty()) {
    const WideString library = parserQueries().servingLibrary(format, forExport);
    if (library.IsEmpty()) {
      error = "the format " + utf8(format.getName()) + " cannot be " + (forExport ? "exported" : "imported");
      return nullptr;
    }
    choice->completed_ = completedFormat(format, library, forExport);
    choice->format_ = choice->completed_.get();
  }
  return choice;
}

std::string FormatChoice::name() const {
  return utf8(format_->getName());
}

}  // namespace dexchange_tool
