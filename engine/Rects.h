#pragma once

// A rectangle of a texture in texture coordinates (0..1 of the texture's full size).
struct cTexRect {
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;

    bool operator==(const cTexRect&) const = default;
};

// A rectangle of the screen in whole pixels; right and bottom are one past the last pixel.
struct cScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const cScreenRect&) const = default;
};
