#include "TwelveDReader.h"

#include <algorithm>
#include <cmath>

#include "pointfiles/LineValues.h"

#include <utility>

namespace vyn::ie::twelved {

namespace {

bool isBlank(wchar_t ch) {
  return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n';
}
bool endsWord(wchar_t ch) {
  return isBlank(ch) || ch == L'{' || ch == L'}' || ch == L'"';
}

// The vertex values a line of each string type's "data" block holds.
int dimensionOf(const std::wstring& type) {
  if (type == word::k2d) return 2;
  if (type == word::k4d || type == word::kPoint) return 4;
  return 3;
}

// Far more points than a tin can hold; a corner above names none.
constexpr double kMostPoints = 1e15;

bool isYes(const std::wstring& text) {
  return text == L"1" || text == L"true" || text == L"yes";
}

}  // namespace

void ReadProblems::add(int line, std::wstring reason) {
  if (++count <= kTracedProblems) traced.emplace_back(line, std::move(reason));
}

// A statement is held until the next line that says something: a brace opening that line opens the
// statement's block ("string super" with "{" on the line below).
void TwelveDReader::read(std::wstring_view line, int number) {
  if (!tokens_.empty() && !inComment_) {
    const std::wstring_view rest = line.substr(std::min(line.size(), line.find_first_not_of(L" \t\r")));
    const bool silent = rest.empty() || rest.starts_with(L"//") || rest.starts_with(L"/*");
    if (!silent && rest.front() != L'{') flushHeld();
  }
  line_ = number;
  const bool held = !tokens_.empty();
  tokenize(line);
  if (!held && !tokens_.empty()) heldLine_ = number;
}

void TwelveDReader::flushHeld() {
  const int line = line_;
  line_ = heldLine_;
  statement(false);
  line_ = line;
}

// Splits the line into words, quoted texts and braces; a brace ends the statement before it.
void TwelveDReader::tokenize(std::wstring_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (inComment_) {
      const std::size_t end = line.find(L"*/", at);
      if (end == std::wstring_view::npos) return;
      inComment_ = false;
      at = end + 2;
      continue;
    }
    const wchar_t ch = line[at];
    if (isBlank(ch)) {
      ++at;
    } else if (line.compare(at, 2, L"//") == 0) {
      return;
    } else if (line.compare(at, 2, L"/*") == 0) {
      inComment_ = true;
      at += 2;
    } else if (ch == L'{') {
      statement(true);
      ++at;
    } else if (ch == L'}') {
      if (!tokens_.empty()) statement(false);
      close();
      ++at;
    } else if (ch == L'"') {
      Token token{std::wstring(), true};
      for (++at; at < line.size() && line[at] != L'"'; ++at) {
        if (line[at] == L'\\' && at + 1 < line.size()) ++at;
        token.text += line[at];
      }
      ++at;
      tokens_.push_back(std::move(token));
    } else {
      std::size_t end = at;
      while (end < line.size() && !endsWord(line[end]))
        ++end;
      tokens_.push_back({std::wstring(line.substr(at, end - at)), false});
      at = end;
    }
  }
}

void TwelveDReader::statement(bool opens) {
  const EFrame frame = current();
  if (frame == EFrame::DATA && !opens) {
    dataRow();
  } else if (frame == EFrame::SKIP) {
    if (opens) open(Frame(EFrame::SKIP));
  } else if (tokens_.empty() || tokens_.front().quoted) {
    problems_.add(line_, L"a statement without keyword; left out");
    if (opens) open(Frame(EFrame::SKIP));
  } else {
    const std::wstring keyword = tokens_.front().text;
    if (frame == EFrame::STRING) {
      stringStatement(keyword, opens);
    } else if (frame == EFrame::TIN) {
      tinStatement(keyword, opens);
    } else if (frame == EFrame::DATA) {
      unknown(keyword, opens);
    } else {
      topStatement(keyword, opens);
    }
  }
  tokens_.clear();
}

void TwelveDReader::topStatement(const std::wstring& keyword, bool opens) {
  const bool known = keyword == word::kModel || (keyword == word::kNull && !opens) ||
                     ((keyword == word::kString || keyword == word::kTin) && opens);
  known_ += known ? 1 : 0;
  if (keyword == word::kModel) {
    // A model block gives back the model before it when it closes.
    if (opens) {
      Frame frame(EFrame::MODEL);
      frame.model = model_;
      open(std::move(frame));
    }
    textAt(1, model_);
  } else if (keyword == word::kNull && !opens) {
    numberAt(1, null_);
  } else if (keyword == word::kString && opens) {
    string_ = StringElement();
    string_.type = tokens_.size() > 1 ? tokens_[1].text : std::wstring(word::kSuper);
    string_.model = model_;
    string_.line = line_;
    open(Frame(EFrame::STRING));
  } else if (keyword == word::kTin && opens) {
    tin_ = TinElement();
    tin_.model = model_;
    tin_.line = line_;
    open(Frame(EFrame::TIN));
  } else {
    unknown(keyword, opens);
  }
}

void TwelveDReader::stringStatement(const std::wstring& keyword, bool opens) {
  if (opens) {
    Frame data(EFrame::DATA, EData::VERTICES, dimensionOf(string_.type));
    if (keyword == word::kData2d) {
      data.dimension = 2;
    } else if (keyword == word::kData3d) {
      data.dimension = 3;
    } else if (keyword == word::kRadii) {
      data.data = EData::RADII;
    } else if (keyword == word::kMajors) {
      data.data = EData::MAJORS;
    } else if (keyword != word::kData) {
      unknown(keyword, opens);
      return;
    }
    open(data);
    return;
  }
  double number = 0.0;
  if (keyword == word::kName) {
    textAt(1, string_.name);
  } else if (keyword == word::kModel) {
    textAt(1, string_.model);
  } else if (keyword == word::kColour) {
    textAt(1, string_.colour);
  } else if (keyword == word::kStyle) {
    textAt(1, string_.style);
  } else if (keyword == word::kBreakline) {
    std::wstring kind;
    if (textAt(1, kind)) string_.breakline = kind == word::kLine;
  } else if (keyword == word::kClosed) {
    string_.closed = tokens_.size() < 2 || isYes(tokens_[1].text);
  } else if (keyword == word::kChainage) {
    if (numberAt(1, number)) string_.chainage = number;
  } else if (keyword == word::kLevel) {
    if (numberAt(1, number)) string_.level = number;
  } else {
    unknown(keyword, opens);
  }
}

void TwelveDReader::tinStatement(const std::wstring& keyword, bool opens) {
  if (opens && (keyword == word::kPoints || keyword == word::kTriangles)) {
    open(Frame(EFrame::DATA, keyword == word::kPoints ? EData::TIN_POINTS : EData::TRIANGLES));
  } else if (keyword == word::kName && !opens) {
    textAt(1, tin_.name);
  } else if (keyword == word::kModel && !opens) {
    textAt(1, tin_.model);
  } else if (keyword == word::kColour && !opens) {
    textAt(1, tin_.colour);
  } else {
    unknown(keyword, opens);
  }
}

void TwelveDReader::dataRow() {
  const Frame& frame = frames_.back();
  Vertex vertex;
  double number = 0.0;
  switch (frame.data) {
    case EData::VERTICES:
      if (vertexRow(frame.dimension, vertex)) string_.vertices.push_back(std::move(vertex));
      return;
    case EData::TIN_POINTS:
      if (vertexRow(3, vertex)) tin_.points.push_back(std::move(vertex));
      return;
    case EData::TRIANGLES: {
      std::array<long long, 3> corners{};
      for (std::size_t k = 0; k < corners.size(); ++k) {
        if (!numberAt(k, number)) return;
        // Checked before the cast: a number beyond the integers' range has no integer to be.
        if (!(number >= 1.0 && number <= kMostPoints) || number != std::floor(number)) {
          problems_.add(line_,
                        L"a triangle corner that is no point number: " + tokens_[k].text + L"; left out");
          return;
        }
        corners[k] = static_cast<long long>(number);
      }
      tin_.triangles.push_back(corners);
      return;
    }
    case EData::RADII:
    case EData::MAJORS:
      for (std::size_t k = 0; k < tokens_.size(); ++k) {
        if (!numberAt(k, number)) continue;
        if (frame.data == EData::RADII) {
          string_.radii.push_back(number);
        } else {
          string_.majors.push_back(number != 0.0 ? 1 : 0);
        }
      }
      return;
  }
}

// x y, then z (a number, "null" or the null value: no height), then the text of a 4d or point string.
bool TwelveDReader::vertexRow(int dimension, Vertex& vertex) {
  if (!numberAt(0, vertex.x) || !numberAt(1, vertex.y)) return false;
  if (dimension == 2) {
    vertex.z = string_.level;
    return true;
  }
  double z = 0.0;
  if (tokens_.size() > 2 && tokens_[2].text != word::kNull) {
    if (!numberAt(2, z)) return false;
    if (z != null_) vertex.z = z;
  }
  if (tokens_.size() > 3) vertex.text = tokens_[3].text;
  return true;
}

void TwelveDReader::open(Frame frame) {
  frame.line = line_;
  frames_.push_back(std::move(frame));
}

void TwelveDReader::close() {
  if (frames_.empty()) {
    problems_.add(line_, L"a closing brace without a block; left out");
    return;
  }
  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  if (frame.kind == EFrame::MODEL) {
    model_ = frame.model;
  } else if (frame.kind == EFrame::STRING) {
    sink_.string(string_);
  } else if (frame.kind == EFrame::TIN) {
    sink_.tin(tin_);
  }
}

void TwelveDReader::finish() {
  if (!tokens_.empty()) flushHeld();
  while (!frames_.empty()) {
    problems_.add(frames_.back().line, L"a block that is not closed; closed at the end of the file");
    close();
  }
}

void TwelveDReader::unknown(const std::wstring& keyword, bool opens) {
  ++problems_.unknown[keyword];
  problems_.add(line_, L"an unknown statement: " + keyword + L"; left out");
  if (opens) open(Frame(EFrame::SKIP));
}

bool TwelveDReader::textAt(std::size_t index, std::wstring& text) {
  if (index >= tokens_.size()) {
    problems_.add(line_, L"a value missing after " + tokens_.front().text + L"; left out");
    return false;
  }
  text = tokens_[index].text;
  return true;
}

bool TwelveDReader::numberAt(std::size_t index, double& value) {
  std::wstring text;
  if (!textAt(index, text)) return false;
  if (point_files::parseNumber(text, value)) return true;
  problems_.add(line_, L"not a number: " + text + L"; left out");
  return false;
}

}  // namespace vyn::ie::twelved
