#pragma once

// A game starts with STARTING_LIVES; every POINTS_PER_LIFE points of score buys one more,
// up to MAX_LIVES. Points given back (a restart, leaving a level) take those lives back.
inline constexpr int STARTING_LIVES = 3;
inline constexpr int MAX_LIVES = 5;
inline constexpr int POINTS_PER_LIFE = 1000;
