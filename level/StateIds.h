#pragma once

// Even ids are running states; the odd id N + 1 requests the setup of state N at the start
// of the next frame.
enum : int {
    STATE_INTRO = 0,
    STATE_MAIN_MENU = 2,
    STATE_OPTIONS = 4,
    STATE_CONTROLS = 6,
    STATE_CONTROLS_MULTI = 8,
    STATE_TUTORIAL_PROMPT = 10,
    STATE_FILE_SELECT = 12,
    STATE_CREDITS = 14,
    STATE_SCORE_TALLY = 16,
    STATE_WIN = 18,
    STATE_LOSE = 20,
    STATE_MULTIPLAYER = 22,
    STATE_TUTORIAL = 24,
    STATE_LEVEL_1_2 = 26,
    STATE_LEVEL_2_2 = 28,
    STATE_LEVEL_2_1 = 30,
    STATE_LEVEL_3_2 = 32,
    STATE_LEVEL_3_1 = 34,
    STATE_LEVEL_1_1 = 36,
    STATE_OVERWORLD = 38,
};

inline constexpr int FIRST_LEVEL_STATE = STATE_MULTIPLAYER;
inline constexpr int LAST_LEVEL_STATE = STATE_OVERWORLD;
inline constexpr int LAST_REQUEST = STATE_OVERWORLD + 1;

// The request id that sets up a running state.
constexpr int requestFor(int state)
{
    return state + 1;
}

constexpr bool isRequest(int id)
{
    return id >= 1 && id <= LAST_REQUEST && id % 2 == 1;
}

constexpr bool isLevelState(int id)
{
    return id >= FIRST_LEVEL_STATE && id <= LAST_LEVEL_STATE && id % 2 == 0;
}

// Level indexes number the beaten flags and best scores and are the overworld positions.
enum : int {
    LEVEL_INDEX_1_1 = 0,
    LEVEL_INDEX_1_2 = 1,
    LEVEL_INDEX_2_1 = 2,
    LEVEL_INDEX_3_1 = 3,
    LEVEL_INDEX_2_2 = 4,
    LEVEL_INDEX_3_2 = 5,
    LEVEL_COUNT = 6,
    MAP_POSITION_NONE = 50,
};
