#pragma once

// The little crayon arrow at the edge of the screen that points to the open exit while the
// exit is off screen. It only shows the way: it changes no rule of play.

// Where the arrow stands: its centre in screen pixels and the angle it is turned by
// (radians, counter-clockwise on screen, 0 pointing right).
struct cExitArrowPlacement {
    bool shown = false;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float angle = 0.0f;
};

// Below the HUD band the screen shows the level; the exit counts as in view there.
constexpr int EXIT_ARROW_VIEW_TOP = 48;
// Half the arrow's picture plus a little paper round it, kept clear of the screen's edges.
constexpr float EXIT_ARROW_INSET = 36.0f;

// The arrow for an exit at (exitX, exitY) on screen: hidden while that point is in view,
// otherwise on the view's border where the line from the view's centre to the exit
// crosses it, pointing along that line.
cExitArrowPlacement placeExitArrow(float exitX, float exitY);
