#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AnimationState.h"

class cGraphics;

// A list of texture regions, each shown for its own time, played loopCount + 1 times
// (−1: forever).
class cAnimation {
public:
    std::vector<int> frames;
    std::vector<uint32_t> durations; // milliseconds, one per frame
    int8_t loopCount = -1;

    // Replace the frame's region or duration, or append one when the index is past the end.
    void setFrameRegion(uint32_t index, int regionId);
    void setFrameDuration(uint32_t index, uint32_t milliseconds);
    void setAllDurations(uint32_t milliseconds);
};

// The shared animations, by id. Animation 0 is built in: region 0 for 1 ms, forever.
class cAnimationManager {
public:
    explicit cAnimationManager(cGraphics* owner);

    int createAnimation(const std::vector<int>& regions, uint32_t milliseconds);
    int createAnimationTimed(const std::vector<int>& regions, const std::vector<uint32_t>& milliseconds);
    // A row of count equal frames of a sprite sheet, the first with its top-left at origin.
    int createFromSheet(int textureId, uint32_t count, uint32_t milliseconds, uint32_t frameWidth, uint32_t frameHeight,
        int16_t originX, int16_t originY);
    int loadSheet(const std::string& name, uint32_t count, uint32_t milliseconds, uint32_t frameWidth,
        uint32_t frameHeight, int16_t originX, int16_t originY);
    void clearAnimations();

    // Animation 0 when the id is absent; owners edit loopCount and frames through it.
    cAnimation& findAnimation(int id);

    // Playback of one drawable's state; each does nothing for an absent id.
    void update(cAnimationState& state, int id);
    void pause(cAnimationState& state, int id);
    void resume(cAnimationState& state, int id);
    void restart(cAnimationState& state, int id);
    void setFrame(cAnimationState& state, int id, uint32_t index);
    int currentRegion(const cAnimationState& state, int id);
    // The region the state shows now, its index clamped into the list; -1 for an absent id.
    int regionToDraw(cAnimationState& state, int id);
    void draw(cAnimationState& state, int id, int x, int y, uint32_t colour, float rotation, float scaleX, float scaleY,
        bool flipped);

private:
    cAnimation* lookup(int id);

    cGraphics* owner;
    std::map<int, cAnimation> animations;
};
