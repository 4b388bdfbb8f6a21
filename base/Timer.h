#pragma once
#include <cstdint>

// Every time measurement in the game. Seconds come out as 32-bit floats; pause and resume
// are how the level pause freezes the level's clocks.
class cTimer {
public:
    cTimer();
    virtual ~cTimer();
    virtual void reset();

    void resume();
    void pause();
    bool isStopped() const { return stopped; }
    void stopAndClear();
    float elapsed() const;
    float lap();
    // Runs from counter reading `tick` on, as if restarted then, with nothing banked; a
    // restart since that reading is kept, so the later of the two counts.
    void restartFrom(int64_t tick);

protected:
    int64_t frequency;
    int64_t start;
    int64_t accumulated;
    bool stopped;

private:
    int64_t elapsedTicks() const;
};

// The argument of resetWithDuration that keeps the current duration.
inline constexpr float KEEP_DURATION = 751.0f;

// A timer with a duration, for count-downs: remaining time is duration - elapsed().
class cTimerEx : public cTimer {
public:
    cTimerEx();
    ~cTimerEx() override;
    virtual void resetWithDuration(float d);

    float duration;
};
