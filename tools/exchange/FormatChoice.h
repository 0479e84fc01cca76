#pragma once

#include <memory>
#include <string>

#include "ieDefinitions/IEFormats.h"
#include "ieUtils/IEParserQueries.h"

// Finding the format a command line or a file names, and what the tool can do with it.
namespace dexchange_tool {

// What the plug-in libraries serve, asked once per library for the whole run of the tool (the
// shipped ones and any on DEXCHANGE_PLUGIN_PATH).
vyn::ie::DexParserQueries& parserQueries();

// Whether a plug-in reads (writes) the format, through the library the registry names for that
// direction or, for a row the registry lists one way only, through the one it names for the other.
bool toolReads(const vyn::ie::DexFormat& format);
bool toolWrites(const vyn::ie::DexFormat& format);

// A format's name without the trailing list of extensions: "Customizable ASCII Point Files".
std::string plainName(const vyn::ie::DexFormat& format);

// The format a command line names for one direction, or that a file to read shows by its content.
// For a format served in a direction the registry lacks, a copy completed with the library that
// serves it.
class FormatChoice {
 public:
  // named, case ignored, is: a braced GUID; a registry index (the "#" of "dexchange formats"); a
  // format's name, plain name or title; an extension (".txt" or "txt"; a number needs its dot); a
  // prefix of one format's plain name or title. Where several formats fit a name or an extension,
  // those the tool can run in that direction come first; several formats of one name, or a prefix of
  // several, are refused with the candidates.
  //
  // An empty name takes the format from path. For a file to write, from its extension. For a file to
  // read, from its extension where it fits one format the tool reads and the file's content does not
  // contradict it; otherwise from the content: the format the tool reads whose content test fits the
  // first bytes of the file best (the extension's formats first on a tie). When the content fits
  // nothing, the extension's format is taken (one the tool reads first; else the registry's, whose run
  // says that no plug-in reads it); with no extension, or one no format names, nothing. note() says
  // which format was taken and why.
  //
  // Null with error when nothing fits or the format cannot be used in that direction.
  // The errors tell to name the format with option ("--from" or "--to" when empty).
  static std::unique_ptr<FormatChoice> find(const std::string& named, const std::string& path, bool forExport,
                                            std::string& error, const std::string& option = {});

  const vyn::ie::DexFormat* format() const { return format_; }
  std::string name() const;
  unsigned int index() const { return index_; }
  // Why the format was taken, when its file's content decided; empty otherwise.
  const std::string& note() const { return note_; }

 private:
  FormatChoice(const vyn::ie::DexFormat* format, unsigned int index) : format_(format), index_(index) {}

  std::unique_ptr<vyn::ie::DexFormat> completed_;
  const vyn::ie::DexFormat* format_;
  unsigned int index_;
  std::string note_;
};

}  // namespace dexchange_tool
