// The design layout of both scenes, drawn for 410 × 640 upright and
// 640 × 410 sideways. The live table starts as a copy; every row of the
// current orientation is scaled to the screen before any element reads it.
#include "core/document_class.h"

namespace korvane {

namespace {

constexpr int F = kFullWidth;

// Main scene, [orientation][row].
const layout_row kMainScene[2][10] = {
    {
        {0, 40, F, 150, 18},     // 0 entry display
        {5, 200, 75, 25, 18},    // 1 DEG/RAD indicator
        {5, 0, 140, 35, 16},     // 2 Settings key
        {365, 0, 45, 35, 20},    // 3 history key; fraction panel keys
        {160, 3, 35, 35, 22},    // 4 back key (forward beside it)
        {320, 0, 45, 35, 20},    // 5 undo key
        {0, 610, 89, 30, 24},    // 6 bottom bar keys
        {0, 50, F, 300, 30},     // 7 reserved
        {60, 10, 138, 40, 24},   // 8 fraction panel fields
        {365, 194, 45, 25, 24},  // 9 US/Metric key (convert circle beside it)
    },
    {
        {0, 35, F, 120, 18},
        {5, 160, 75, 25, 18},
        {5, 0, 135, 35, 16},
        {595, 0, 45, 35, 20},
        {150, 2, 35, 35, 22},
        {550, 0, 45, 35, 20},
        {0, 380, 89, 30, 24},
        {0, 40, F, 500, 18},
        {290, 50, 140, 40, 24},
        {595, 154, 45, 25, 24},
    },
};

// Settings scene, [orientation][row].
const layout_row kSettingsScene[2][21] = {
    {
        {5, 600, F, 50, 14},     // 0 legal notice and its band
        {50, 240, F, 40, 16},    // 1 Terms of Use
        {50, 180, F, 40, 16},    // 2 Help
        {-1, 0, 150, 35, 16},    // 3 OK (centred, placed from the bottom)
        {45, 65, 320, 32, 16},   // 4 Language
        {20, 520, 50, 50, 16},   // 5 colour swatches
        {0, 0, F, 35, 16},       // 6 toolbar with the tabs
        {50, 120, F, 40, 16},    // 7 Our Apps
        {45, 205, 320, 32, 16},  // 8 Decimal places drop-down
        {45, 135, 320, 32, 16},  // 9 Round fraction
        {45, 205, 320, 32, 16},  // 10 Decimal places label
        {0, 55, F, 50, 15},      // 11 version text
        {350, 95, 0, 0, 0},      // 12 indicator: Language
        {350, 235, 0, 0, 0},     // 13 indicator: Decimal places
        {350, 165, 0, 0, 0},     // 14 indicator: Round fraction
        {350, 305, 0, 0, 0},     // 15 indicator: Output format
        {350, 375, 0, 0, 0},     // 16 indicator: Show results
        {350, 445, 0, 0, 0},     // 17 indicator: symbols
        {45, 275, 320, 32, 16},  // 18 Output format
        {45, 345, 320, 32, 16},  // 19 Show results
        {45, 415, 320, 32, 16},  // 20 Feet and inches symbols
    },
    {
        {5, 370, F, 50, 16},     {195, 240, 250, 40, 16}, {195, 180, 250, 40, 16}, {-1, 0, 100, 40, 18},
        {10, 120, 290, 30, 16},  {20, 290, 60, 50, 16},   {0, 0, F, 35, 16},       {195, 120, 250, 40, 16},
        {10, 60, 290, 30, 16},   {340, 60, 290, 30, 16},  {0, 60, 320, 30, 16},    {0, 55, F, 50, 18},
        {285, 150, 0, 0, 0},     {285, 90, 0, 0, 0},      {615, 90, 0, 0, 0},      {615, 150, 0, 0, 0},
        {285, 210, 0, 0, 0},     {615, 210, 0, 0, 0},     {340, 120, 290, 30, 16}, {10, 180, 290, 30, 16},
        {340, 180, 290, 30, 16},
    },
};

template <size_t N>
std::vector<std::vector<layout_row>> orientations(const layout_row (&rows)[2][N]) {
  return {{std::begin(rows[0]), std::end(rows[0])}, {std::begin(rows[1]), std::end(rows[1])}};
}

}  // namespace

void document_class::fill_layout_tables() {
  mga_scene = {orientations(kMainScene), orientations(kSettingsScene)};
  mgla_scene = mga_scene;
}

}  // namespace korvane
