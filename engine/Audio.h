#pragma once

// The game's sound object: music and effects in the "music" and "sfx" groups under the
// master group.
class cAudio {
public:
    cAudio();
    ~cAudio();

    int init();
    void update();

    float masterVolume() const { return master; }
    float musicVolume() const { return music; }
    float sfxVolume() const { return sfx; }
    void setMasterVolume(float v) { master = v; }
    void setMusicVolume(float v) { music = v; }
    void setSfxVolume(float v) { sfx = v; }

private:
    float master = 1.0f;
    float music = 1.0f;
    float sfx = 1.0f;
};
