#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "hostlibs/DexApi.h"
#include "hostlibs/VynAlloc.h"
#include "hostlibs/VynString.h"
#include "ieDefinitions/IEFormats.h"

// What the parser plug-ins serve, asked of the plug-in libraries themselves: whether a library makes
// an importer or an exporter of a format, and how well the beginning of a file fits a format.
//
// Besides "MakeImporter" and "MakeExporter", a plug-in library may export two optional entry points
// (defined with the macros at the end of this header):
//
//   "ServesFormat"      whether the library makes an importer (direction IMPORT_ONLY), an exporter
//                       (EXPORT_ONLY) or both (IMPORT_AND_EXPORT) of the format; it answers without
//                       reading any file.
//   "FormatContentFit"  how well the first bytes of a file fit the format, from 0 (not at all) to 100
//                       (surely): a file's format is found by its content where its extension fits
//                       several formats or none. The head is at most kContentHeadSize bytes, as the
//                       file holds them (no decoding); it may end in the middle of a line.
//
// A library without "ServesFormat" is asked through its "MakeImporter" ("MakeExporter") on a scratch
// container: what it makes is deleted at once. Its constructor must therefore not read or write the
// file. A library without "FormatContentFit" has no say in finding a file's format.
namespace vyn::ie {

// The bytes of a file's beginning that content tests are given.
inline constexpr std::size_t kContentHeadSize = 8192;

// The content fit of a library that has no content test.
inline constexpr int kNoContentTest = -1;

using ServesFormatFunction = bool (*)(const DexFormat* format, DexCommonType::EDataDirections direction);
using FormatContentFitFunction = int (*)(const DexFormat* format, const char* head, std::size_t size);

inline constexpr const char* kServesFormatEntryPoint = "ServesFormat";
inline constexpr const char* kFormatContentFitEntryPoint = "FormatContentFit";

// Asks the plug-in libraries the registry's formats name. Each library is loaded once, on the first
// question about it, and kept until the object is destroyed; a library that cannot be loaded, or
// exports neither "MakeImporter" nor "MakeExporter", serves nothing. Not for use from several threads
// at once; independent of the loader (DexParsersLoader), whose held library it neither uses nor
// releases.
class DEX_API DexParserQueries {
 public:
  VYN_CLASS_ALLOCATOR

  DexParserQueries();
  // Releases every library it loaded.
  ~DexParserQueries();
  DexParserQueries(const DexParserQueries&) = delete;
  DexParserQueries& operator=(const DexParserQueries&) = delete;

  // ---- Serving --------------------------------------------------------------------------------------
  // Whether the named library makes an importer (exporter) of the format: its "ServesFormat", else its
  // "MakeImporter" ("MakeExporter") asked on a scratch container. False for an empty name or a library
  // that is not there.
  bool libraryServes(const CVynStringT<wchar_t>& library, const DexFormat& format, bool forExport);

  // The library that serves the format in the direction: the one the format names for it, or, for a
  // format the registry lists without a library for that direction, the library it names for the
  // other direction when that one serves this direction as well. Empty when none does.
  CVynStringT<wchar_t> servingLibrary(const DexFormat& format, bool forExport);

  bool serves(const DexFormat& format, bool forExport) {
    return !servingLibrary(format, forExport).IsEmpty();
  }

  // ---- Content --------------------------------------------------------------------------------------
  // How well head (the first size bytes of a file) fits the format, as the library that imports it
  // answers: 0 to 100, or kNoContentTest when no library imports the format or the one that does has no
  // "FormatContentFit". Answers outside 0 to 100 are clamped.
  int contentFit(const DexFormat& format, const char* head, std::size_t size);

 private:
  struct Library;
  Library& library(const CVynStringT<wchar_t>& name);

  std::map<std::wstring, std::unique_ptr<Library>> libraries_;
};

// The first bytes of a file, at most kContentHeadSize: empty when it cannot be read or is no regular
// file (a pipe, a device), whose bytes would be lost to its reader.
DEX_API std::string readContentHead(const CVynStringT<wchar_t>& fileName);

}  // namespace vyn::ie

// Define a plug-in's optional entry points with C linkage, exported, with the exact parameter types
// DexParserQueries calls them with; the arguments name the parameters:
//
//   DEX_SERVES_FORMAT(format, direction) {
//     return format != nullptr && format->isIdEqual(kMyFormatId);
//   }
//   DEX_FORMAT_CONTENT_FIT(format, head, size) {
//     return std::string_view(head, size).rfind("MYFORMAT", 0) == 0 ? 90 : 0;
//   }
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are parameter names
#define DEX_SERVES_FORMAT(format, direction)                               \
  extern "C" DEX_API bool ServesFormat(const ::vyn::ie::DexFormat* format, \
                                       ::vyn::ie::DexCommonType::EDataDirections direction)
#define DEX_FORMAT_CONTENT_FIT(format, head, size)                                              \
  extern "C" DEX_API int FormatContentFit(const ::vyn::ie::DexFormat* format, const char* head, \
                                          std::size_t size)
// NOLINTEND(bugprone-macro-parentheses)
