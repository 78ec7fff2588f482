#pragma once
// What the MMI results window draws, as data: the caption, the legend, the
// grid and the 256 cells with their texts and colours at the positions of a
// 377 x 387 image. The window only paints these items; tests read them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/MmiState.h"

namespace zelvo {

inline constexpr int kMmiImageWidth = 377;
inline constexpr int kMmiImageHeight = 387;

enum class MmiColour { Black, Silver, Grey, Red, Blue };
// 0xRRGGBB of each colour.
std::uint32_t MmiColourRgb(MmiColour c);

// A text at (X, Y), its top edge at Y; right-aligned texts end at X.
struct MmiText {
  int X = 0;
  int Y = 0;
  std::string Text;
  MmiColour Colour = MmiColour::Black;
  bool RightAligned = false;
};

struct MmiLine {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  MmiColour Colour = MmiColour::Black;
};

struct MmiDrawing {
  std::string Caption;         // the window caption
  std::vector<MmiLine> Lines;  // frame, separators, grid
  std::vector<MmiText> Texts;  // legend and labels
  std::array<MmiText, 256> Cells{};
};

// The window's own state: what it shows and the EEPROM/RAM bytes.
struct MmiView {
  MmiView() = default;
  MmiView(int kind, int parameter, std::string extraData = {})
      : Kind(kind), FParameter(parameter), FExtraData(std::move(extraData)) {}

  int Kind = kMmiNone;     // the MMIType shown
  int FParameter = 0;      // application (types 2, 3) or unit address (4, 5)
  std::string FExtraData;  // the unit type of an EEPROM or RAM view
  std::array<int, 256> UnitData{};
  std::array<int, 256> PrevUnitData{};
  bool EnableDiffhighlight = false;
};

// Before a refresh or a store: remember the bytes and mark what changes.
void DiffHighlight(MmiView& view);

// The layout of `Draw` for the view's kind; `results` are the MMI results.
MmiDrawing LayoutMmiResults(const MmiView& view, const std::array<int, 256>& results, bool hexNumbers);

// The EEPROM location under a click on the image, if the click is on a cell.
std::optional<int> MemoryLocationAt(int x, int y);

}  // namespace zelvo
