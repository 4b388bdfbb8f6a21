#include "level/ExitArrow.h"

#include "engine/platform/ScreenSize.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SCREEN_W = float(SCREEN_WIDTH);
constexpr float SCREEN_H = float(SCREEN_HEIGHT);

} // namespace

cExitArrowPlacement placeExitArrow(float exitX, float exitY)
{
    cExitArrowPlacement arrow;
    const float top = float(EXIT_ARROW_VIEW_TOP);
    if (exitX >= 0.0f && exitX < SCREEN_W && exitY >= top && exitY < SCREEN_H)
        return arrow;

    const float centreX = SCREEN_W / 2.0f;
    const float centreY = (top + SCREEN_H) / 2.0f;
    const float dx = exitX - centreX;
    const float dy = exitY - centreY;
    // The largest step along the line that keeps the arrow inside the inset border.
    const float halfW = centreX - EXIT_ARROW_INSET;
    const float halfH = (SCREEN_H - top) / 2.0f - EXIT_ARROW_INSET;
    float reach = 1.0f;
    if (dx != 0.0f)
        reach = std::min(reach, halfW / std::fabs(dx));
    if (dy != 0.0f)
        reach = std::min(reach, halfH / std::fabs(dy));
    arrow.shown = true;
    arrow.centreX = centreX + dx * reach;
    arrow.centreY = centreY + dy * reach;
    // Screen y runs down, and the quad turns counter-clockwise for a positive angle.
    arrow.angle = std::atan2(-dy, dx);
    return arrow;
}
