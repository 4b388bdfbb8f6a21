#pragma once

// The game draws one fixed 800 × 600 image; the window scales it, and the cursor, the
// camera and the screens all measure in its pixels.
inline constexpr int SCREEN_WIDTH = 800;
inline constexpr int SCREEN_HEIGHT = 600;
