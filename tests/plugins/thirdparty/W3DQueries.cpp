// The optional entry points of a third-party plug-in, added to the scripted parsers as the library
// "W3DParser": it serves the registry's "3D Viewer Files (*.w3d)" both ways and nothing else, and takes
// a file whose first line is a script's "point" command for one of its own.

#include <string_view>

#include "ieUtils/IEParserQueries.h"

namespace {
constexpr const wchar_t* kW3dFormatId = L"{4C8FE8CC-2762-4B9B-BDB0-713F05995EFB}";
}

DEX_SERVES_FORMAT(format, direction) {
  static_cast<void>(direction);
  return format != nullptr && format->isIdEqual(kW3dFormatId);
}

DEX_FORMAT_CONTENT_FIT(format, head, size) {
  const bool ours = format != nullptr && format->isIdEqual(kW3dFormatId);
  return ours && std::string_view(head, size).rfind("point ", 0) == 0 ? 80 : 0;
}
