#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TwelveDWords.h"

// Reading 12d ASCII text into its elements, line by line: the statements of each line are read as
// they come and every string or tin is handed over when its block closes (or when the file ends
// inside it). Nothing here knows the model; TwelveDBuilder turns the elements into objects.
namespace vyn::ie::twelved {

struct Vertex {
  double x = 0.0;  // easting
  double y = 0.0;  // northing
  std::optional<double> z;
  std::wstring text;  // a 4d or point string's text of the vertex
};

struct StringElement {
  std::wstring type;  // super, 2d, 3d, 4d, point
  std::wstring model;
  std::wstring name;
  std::wstring colour;
  std::wstring style;
  std::optional<double> chainage;
  std::optional<double> level;  // the one height of a 2d string
  bool breakline = false;       // "breakline line": its segments are breaklines
  bool closed = false;
  std::vector<Vertex> vertices;
  std::vector<double> radii;  // of the segments, 0 straight; positive turns clockwise
  std::vector<int> majors;    // 1 where the segment's arc is the longer of the two
  int line = 0;               // where its block opened
};

struct TinElement {
  std::wstring model;
  std::wstring name;
  std::wstring colour;
  std::vector<Vertex> points;
  std::vector<std::array<long long, 3>> triangles;  // corners, counted from 1
  int line = 0;
};

class ElementSink {
 public:
  virtual ~ElementSink() = default;
  virtual void string(StringElement& element) = 0;
  virtual void tin(TinElement& element) = 0;
};

// What a read left out: the first kTracedProblems with their line, and how many in all.
struct ReadProblems {
  std::vector<std::pair<int, std::wstring>> traced;
  int count = 0;
  std::map<std::wstring, int> unknown;  // statements of unknown keywords, by keyword

  void add(int line, std::wstring reason);
};

class TwelveDReader {
 public:
  explicit TwelveDReader(ElementSink& sink) : sink_(sink) {}

  void read(std::wstring_view line, int number);
  // Closes the blocks the file left open (each a problem), handing over what they hold.
  void finish();

  const ReadProblems& problems() const noexcept { return problems_; }
  // Models, strings, tins and null values read: a file of none is no 12d ASCII.
  int known() const noexcept { return known_; }

 private:
  enum class EFrame { MODEL, STRING, TIN, DATA, SKIP };
  enum class EData { VERTICES, RADII, MAJORS, TIN_POINTS, TRIANGLES };
  struct Frame {
    explicit Frame(EFrame frameKind, EData dataKind = EData::VERTICES, int values = 3)
        : kind(frameKind), data(dataKind), dimension(values) {}
    EFrame kind;
    EData data = EData::VERTICES;
    int dimension = 3;   // of a vertex block: 2, 3, or 4 (3 and a text)
    std::wstring model;  // the model before a model block, restored when it closes
    int line = 0;
  };
  struct Token {
    std::wstring text;
    bool quoted = false;
  };

  void tokenize(std::wstring_view line);
  void flushHeld();
  void statement(bool opens);
  void topStatement(const std::wstring& keyword, bool opens);
  void stringStatement(const std::wstring& keyword, bool opens);
  void tinStatement(const std::wstring& keyword, bool opens);
  void dataRow();
  bool vertexRow(int dimension, Vertex& vertex);
  void open(Frame frame);
  void close();
  void unknown(const std::wstring& keyword, bool opens);
  // The statement's value at index as text or number; a problem (and false) when it has none.
  bool textAt(std::size_t index, std::wstring& text);
  bool numberAt(std::size_t index, double& value);
  EFrame current() const { return frames_.empty() ? EFrame::MODEL : frames_.back().kind; }

  ElementSink& sink_;
  ReadProblems problems_;
  std::vector<Frame> frames_;
  std::vector<Token> tokens_;  // of the statement being read
  std::wstring model_;
  double null_ = kDefaultNull;
  StringElement string_;
  TinElement tin_;
  bool inComment_ = false;
  int line_ = 0;
  int heldLine_ = 0;  // the line of the statement held
  int known_ = 0;
};

}  // namespace vyn::ie::twelved
