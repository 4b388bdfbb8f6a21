#pragma once

// A volume slider's value, 0 to 1. The caller hands the new value to the bound sound group.
class cVolumeControl {
public:
    void adjust(float delta);

    float value = 1.0f;
};
