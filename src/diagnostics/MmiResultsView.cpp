/*
 * Turns an MmiView and a set of MMI results into an MmiDrawing: frame, caption, legend, grid lines
 * and 256 cells placed in pixel coordinates. The installation and application views draw a 23 x 17
 * pixel table of addresses coloured by their 2-bit state. The level view uses the 22 x 18 grid
 * with each address's level or an XX mark. The EEPROM and RAM views show the view's own bytes, red
 * where they differ from the copy DiffHighlight saved. MemoryLocationAt maps a click back to a
 * cell index on that same grid.
 */
#include "diagnostics/MmiResultsView.h"

#include "link/Codec.h"

namespace zelvo {

namespace {

struct LegendLine {
  const char* Text;
  MmiColour Colour;
};

// Each legend's colours match what StateColour gives for states 0 to 3 of its kind.
constexpr LegendLine kInstallationLegend[] = {
    {"XX = Unit Address Not Present", MmiColour::Silver},
    {"XX = Unit Address Present", MmiColour::Black},
    {"XX = Unit Address Conflict", MmiColour::Red},
};
constexpr LegendLine kApplicationLegend[] = {
    {"XX = Group Address Not Present", MmiColour::Silver},
    {"XX = Group Address On", MmiColour::Blue},
    {"XX = Group Address Off", MmiColour::Black},
    {"XX = Group Address Error", MmiColour::Red},
};
constexpr LegendLine kLevelLegend[] = {
    {"XX = Group Address Not Present", MmiColour::Silver},
    {"XX = Group Address Level", MmiColour::Black},
    {"XX = Group Address Conflict", MmiColour::Red},
};

// The 2-bit states: installation 1 and 2 present, application 1 on, 2 off;
// 3 a conflict or error; 0 nobody answered for the address.
MmiColour StateColour(int kind, int state) {
  // Only the low two bits count, so the default branch is state 3.
  switch (state & 3) {
    case 0: return MmiColour::Silver;
    // State 1 is blue only for an application MMI; for the installation MMI, states 1 and 2 are
    // both black.
    case 1: return kind == kMmiApplication ? MmiColour::Blue : MmiColour::Black;
    case 2: return MmiColour::Black;
    default: return MmiColour::Red;
  }
}

template <std::size_t N>
void Legend(MmiDrawing& d, const LegendLine (&lines)[N]) {
  d.Texts.push_back({10, 10, "LEGEND", MmiColour::Black, false});
  // Legend lines start at y 25 and go down in 15-pixel steps, so the three-line level legend ends
  // at 55, above the grid's top at 75.
  int y = 25;
  for (const LegendLine& l : lines) {
    d.Texts.push_back({20, y, l.Text, l.Colour, false});
    y += 15;
  }
}

void Grid(MmiDrawing& d, bool hexNumbers) {
  // Seventeen horizontal lines run from y 75 to 363 every 18 pixels, and vertical lines run at x
  // 22 to 352 every 22 pixels.
  constexpr int kTop = 75;
  constexpr int kBottom = kTop + 18 * 16;
  d.Lines.push_back({0, kTop, kMmiImageWidth, kTop, MmiColour::Silver});
  for (int k = 1; k <= 16; ++k) {
    d.Lines.push_back({0, kTop + 18 * k, kMmiImageWidth, kTop + 18 * k, MmiColour::Silver});
    d.Lines.push_back({22 * k, kTop, 22 * k, kBottom, MmiColour::Silver});
  }
  for (int k = 1; k <= 16; ++k) {
    // Only the last character of the two-digit hex byte is kept, so the column headings read 0 to
    // F; decimal mode shows no column headings.
    if (hexNumbers) d.Texts.push_back({22 * k + 8, 77, HexOfSize(k - 1, 1).substr(1), MmiColour::Blue, false});
    d.Texts.push_back({2, 18 * k + 79, NumberString(16 * (k - 1), hexNumbers), MmiColour::Blue, false});
  }
}

// Cell i sits in column i % 16 and row i / 16, right-aligned 11 pixels past its column's left
// line. Cell 17 lands at (55, 115).
MmiText GridCell(int i, std::string text, MmiColour colour) {
  return {22 * (i % 16) + 33, 18 * (i / 16) + 97, std::move(text), colour, true};
}

}  // namespace

std::uint32_t MmiColourRgb(MmiColour c) {
  switch (c) {
    case MmiColour::Black: return 0x000000;
    case MmiColour::Silver: return 0xC0C0C0;
    case MmiColour::Grey: return 0x808080;
    case MmiColour::Red: return 0xFF0000;
    case MmiColour::Blue: return 0x0000FF;
  }
  // Reached only by a value outside the enumerators; it gives black.
  return 0;
}

void DiffHighlight(MmiView& view) {
  // The current bytes are saved before they change, so cells that differ after the refresh or
  // store are drawn red.
  view.PrevUnitData = view.UnitData;
  view.EnableDiffhighlight = true;
}

MmiDrawing LayoutMmiResults(const MmiView& view, const std::array<int, 256>& results, bool hexNumbers) {
  MmiDrawing d;
  const int w = kMmiImageWidth - 1, h = kMmiImageHeight - 1;
  // The frame runs one pixel inside the image, so its right and bottom edges stay within 377 x
  // 387.
  d.Lines = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}};
  const std::string param = NumberString(view.FParameter, hexNumbers);
  switch (view.Kind) {
    case kMmiInstallation:
    case kMmiApplication: {
      const bool installation = view.Kind == kMmiInstallation;
      if (installation) {
        d.Caption = "Installation MMI Results";
        Legend(d, kInstallationLegend);
      } else {
        d.Caption = "Application " + param + " MMI Results";
        Legend(d, kApplicationLegend);
      }
      d.Lines.push_back({0, 90, kMmiImageWidth, 90, MmiColour::Black});
      // These views do not use Grid: cell 255 falls at (360, 355), below the separator at y 90.
      for (int i = 0; i < 256; ++i)
        d.Cells[static_cast<std::size_t>(i)] = {23 * (i % 16) + 15, 17 * (i / 16) + 100, NumberString(i, hexNumbers),
                                                StateColour(view.Kind, results[static_cast<std::size_t>(i)]), true};
      break;
    }
    case kMmiLevel:
      d.Caption = "Level MMI Results for Application " + param;
      Legend(d, kLevelLegend);
      Grid(d, hexNumbers);
      for (int i = 0; i < 256; ++i) {
        const int v = results[static_cast<std::size_t>(i)];
        // -2 gives a grey XX, -1 a red XX, and any other value is shown as a black number.
        d.Cells[static_cast<std::size_t>(i)] = v == -2   ? GridCell(i, "XX", MmiColour::Grey)
                                               : v == -1 ? GridCell(i, "XX", MmiColour::Red)
                                                         : GridCell(i, NumberString(v, hexNumbers), MmiColour::Black);
      }
      break;
    case kMmiEeprom:
    case kMmiRam:
      d.Caption = (view.Kind == kMmiEeprom ? "EEPROM Data for Unit " : "RAM Data for Unit ") + param;
      d.Texts.push_back({4, 4, "Unit Type: " + view.FExtraData, MmiColour::Black, false});
      if (view.Kind == kMmiEeprom)
        d.Texts.push_back(
            {4, 24, "Click on a location to Store data starting at that address", MmiColour::Black, false});
      Grid(d, hexNumbers);
      for (int i = 0; i < 256; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Without highlighting, every byte is black.
        const bool changed = view.EnableDiffhighlight && view.PrevUnitData[at] != view.UnitData[at];
        d.Cells[at] =
            GridCell(i, NumberString(view.UnitData[at], hexNumbers), changed ? MmiColour::Red : MmiColour::Black);
      }
      break;
    // Any other kind gets only the frame.
    default: break;
  }
  return d;
}

std::optional<int> MemoryLocationAt(int x, int y) {
  // A click at (60, 120) is in column (60 - 22) / 22 = 1 and row (120 - 93) / 18 = 1, giving
  // location 17; results range from 0 to 255.
  if (x < 22 || x >= 22 + 16 * 22 || y < 93 || y >= 93 + 16 * 18) return std::nullopt;
  return 16 * ((y - 93) / 18) + (x - 22) / 22;
}

}  // namespace zelvo
